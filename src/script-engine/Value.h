// How values are held. A Value is a handle on a Cell, and a Cell shares an object:
//
//   - a parameter, a capture and a list element hold the very cell they were given;
//   - a reference (`:=`) is a cell of its own that shares another's object;
//   - a declaration copies the object.
//
// No value points into another's storage, so none can dangle. But a script can rebind a cell and so free its object:
// code that calls back into the script must not keep the result of as<T>() across the call. See pin().
#pragma once

#include <chaiscript/chaiscript.hpp>
#include <map>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace chaiscript::inline kelm_engine::detail {

using Value = Boxed_Value;
using Arguments = std::span<const Value>;
using Vector = std::vector<Value>;
using Map = std::map<std::string, Value>;

struct Pair {
    Value first;
    Value second;
};

/// The elements from `begin` to before `end` of a string or a list, which may have changed since.
struct Range {
    Value sequence;
    std::size_t begin;
    std::size_t end;
};

struct Overload;

/// A lambda with its captures, or else every overload of a name.
struct Function {
    std::string name;
    std::shared_ptr<const Overload> lambda;
    Vector captures;
};

template <>
inline constexpr Kind kindOf<Pair> = Kind::Pair;
template <>
inline constexpr Kind kindOf<Range> = Kind::Range;
template <>
inline constexpr Kind kindOf<Function> = Kind::Function;

struct Binding {
    const Type* type = nullptr;
    std::shared_ptr<void> object;
    bool isConst = false;
    bool isReference = false;
    /// If not npos, `object` is a string and the value is this character of it.
    std::size_t character = std::string::npos;
};

struct Cell : Binding {
    Cell() = default;
    explicit Cell(Binding binding) : Binding(std::move(binding)) {}
    Cell(const Cell&) = delete;
    Cell& operator=(const Cell&) = delete;
    /// Frees nested values of any depth without recursion.
    ~Cell();

    static Cell& of(const Value& value) { return *value.cell; }
    static bool isShared(const Value& value) { return value.cell.use_count() != 1; }

    /// Fails for a character that its string no longer has.
    void* address() const;
};

inline Kind kind(const Value& value) {
    const Type* type = Cell::of(value).type;
    return type ? type->kind : Kind::Undefined;
}

inline bool isNumber(const Value& value) {
    return kind(value) <= Kind::LongDouble;
}

inline bool isConst(const Value& value) {
    return Cell::of(value).isConst;
}

/// Whether nothing but this handle reaches the object.
inline bool isTemporary(const Value& value) {
    return !Cell::isShared(value) && Cell::of(value).object.use_count() == 1;
}

/// The caller has checked the kind, and the constness if it makes a change.
template <class T>
T& as(const Value& value) {
    return *static_cast<T*>(Cell::of(value).address());
}

template <class T>
Value constant(T object) {
    return {typeOf<T>(), std::make_shared<T>(std::move(object)), true};
}

/// Makes `target` share the object of `source`.
void rebind(const Value& target, const Value& source);

/// The same object in a cell that no script can rebind.
Value pin(const Value& value);

constexpr bool holdsValues(Kind kind) {
    return kind >= Kind::Vector && kind <= Kind::Function;
}

/// Moves the values that `object` holds to the end of `parts`. The object is then fit only to be destroyed, unless
/// it is a Vector or a Map.
void takeParts(Kind kind, void* object, Vector& parts);

}  // namespace chaiscript::inline kelm_engine::detail
