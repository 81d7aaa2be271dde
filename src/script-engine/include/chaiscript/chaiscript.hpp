// The library's own interpreter of the ChaiScript language, behind the part of ChaiScript's C++ interface that a
// script host needs. The inline namespace keeps its symbols apart from those of ChaiScript in the same process.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "Core/Export.h"

namespace chaiscript::inline kelm_engine {

class Boxed_Value;

namespace detail {

struct Cell;
class Evaluator;

/// What the engine knows a type to be. The numbers are in the order of their promotion.
// clang-format off
enum class Kind : unsigned char {
    Char, SignedChar, UnsignedChar, Short, UnsignedShort, Int, Unsigned, Long, UnsignedLong, LongLong, UnsignedLongLong,
    Float, Double, LongDouble,
    Bool, String, Vector, Map, Pair, Range, Function, Exception, HostList, HostObject, Undefined
};
// clang-format on

/// The operations on a std::vector of the host's. The engine checks every index first.
struct ListOperations {
    Boxed_Value (*make)();
    std::size_t (*size)(const void* list);
    Boxed_Value (*at)(void* list, std::size_t index, bool isConst);
    void (*insert)(void* list, std::size_t index, const Boxed_Value& element);
    void (*erase)(void* list, std::size_t index);
    void (*resize)(void* list, std::size_t size);
    void (*assign)(void* list, const void* source);
};

/// Describes a C++ type. Each binary has its own descriptions, so their addresses say nothing: compare with ==.
struct Type {
    Kind kind;
    const std::type_info* bare;
    const std::type_info* owned;
    const std::type_info* ownedConst;
    const std::type_info* referred;
    const std::type_info* referredConst;
    const ListOperations* list;

    bool operator==(const Type& other) const {
        return kind == other.kind && (kind < Kind::HostList || *bare == *other.bare);
    }
};

template <class T>
const Type& typeOf();

/// The object inside a Boxed_Value.
class KELM_API Held {
public:
    explicit Held(std::shared_ptr<Cell> source) : cell(std::move(source)) {}

    /// std::shared_ptr<T> for an owned value, std::reference_wrapper<T> for a reference, void for none.
    const std::type_info& type() const;

    /// The object as a std::shared_ptr<T>. Throws std::bad_cast if it is no T, or is constant and T is not.
    template <class Pointer>
    Pointer cast() const {
        using T = typename Pointer::element_type;
        return std::static_pointer_cast<T>(share(typeOf<std::remove_const_t<T>>(), !std::is_const_v<T>));
    }

private:
    std::shared_ptr<void> share(const Type& wanted, bool toChange) const;

    std::shared_ptr<Cell> cell;
};

}  // namespace detail

class Type_Info {
public:
    explicit Type_Info(const std::type_info& type) : bare(&type) {}

    /// Whether the types are the same apart from const and reference.
    bool bare_equal(const Type_Info& other) const { return *bare == *other.bare; }

private:
    const std::type_info* bare;
};

template <class T>
Type_Info user_type() {
    return Type_Info(typeid(T));
}

/// A script's value. Copies share the value, and belong to its engine and that engine's thread. A value may outlive
/// its engine, but the engine empties its scripts' Vectors and Maps when it is destroyed.
class KELM_API Boxed_Value {
public:
    /// Holds nothing.
    Boxed_Value();
    Boxed_Value(const detail::Type& type, std::shared_ptr<void> object, bool isConst = false, bool isReference = false);

    Type_Info get_type_info() const;
    detail::Held get() const { return detail::Held(cell); }

private:
    friend struct detail::Cell;

    std::shared_ptr<detail::Cell> cell;
};

namespace detail {

template <class T>
inline constexpr bool isShared = false;
template <class T>
inline constexpr bool isShared<std::shared_ptr<T>> = true;

template <class T, class... Listed>
constexpr Kind kindByPosition() {
    unsigned char position = 0;
    const bool listed = ((std::is_same_v<T, Listed> || (++position, false)) || ...);
    return listed ? static_cast<Kind>(position) : Kind::HostObject;
}

template <class T>
inline constexpr Kind kindOf =
    kindByPosition<T, char, signed char, unsigned char, short, unsigned short, int, unsigned, long, unsigned long,
                   long long, unsigned long long, float, double, long double, bool, std::string,
                   std::vector<Boxed_Value>, std::map<std::string, Boxed_Value>>();
template <class T>
inline constexpr Kind kindOf<std::vector<T>> = std::is_same_v<T, Boxed_Value> ? Kind::Vector : Kind::HostList;
template <>
inline constexpr Kind kindOf<std::runtime_error> = Kind::Exception;

template <class T>
Boxed_Value box(T object) {
    if constexpr (std::is_same_v<T, Boxed_Value>) {
        return object;
    } else if constexpr (isShared<T>) {
        using Bare = std::remove_const_t<typename T::element_type>;
        if (!object) return {};
        return {typeOf<Bare>(), std::const_pointer_cast<Bare>(object), std::is_const_v<typename T::element_type>};
    } else {
        return {typeOf<T>(), std::make_shared<T>(std::move(object))};
    }
}

template <class T>
inline constexpr bool changesArgument = std::is_lvalue_reference_v<T> && !std::is_const_v<std::remove_reference_t<T>>;

template <class T>
decltype(auto) unbox(const Boxed_Value& value) {
    using Bare = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<Bare, Boxed_Value>) {
        return value;
    } else if constexpr (isShared<Bare>) {
        return value.get().cast<Bare>();
    } else {
        return *value.get().cast<std::shared_ptr<std::conditional_t<changesArgument<T>, Bare, const Bare>>>();
    }
}

template <class List>
struct HostList {
    using Element = typename List::value_type;

    static List& of(void* list) { return *static_cast<List*>(list); }
    static auto place(void* list, std::size_t index) { return of(list).begin() + static_cast<std::ptrdiff_t>(index); }

    /// A shared element is handed out itself and any other as a copy, so that neither dangles when the list changes.
    static Boxed_Value at(void* list, std::size_t index, bool isConst) {
        if constexpr (isShared<Element>) {
            using T = typename Element::element_type;
            Element element = of(list)[index] ? of(list)[index] : std::make_shared<T>();
            if (isConst) return box<std::shared_ptr<const T>>(element);
            return box(of(list)[index] = element);
        } else {
            return box(std::make_shared<const Element>(of(list)[index]));
        }
    }

    static constexpr ListOperations operations{
        [] { return box(List()); },
        [](const void* list) { return static_cast<const List*>(list)->size(); },
        at,
        [](void* list, std::size_t index, const Boxed_Value& element) {
            of(list).insert(place(list, index), unbox<Element>(element));
        },
        [](void* list, std::size_t index) { of(list).erase(place(list, index)); },
        [](void* list, std::size_t size) { of(list).resize(size); },
        [](void* list, const void* source) { of(list) = *static_cast<const List*>(source); }};
};

template <class T>
constexpr const ListOperations* listOperationsOf() {
    if constexpr (kindOf<T> == Kind::HostList) {
        return &HostList<T>::operations;
    } else {
        return nullptr;
    }
}

template <class T>
const Type& typeOf() {
    static const Type type{kindOf<T>,
                           &typeid(T),
                           &typeid(std::shared_ptr<T>),
                           &typeid(std::shared_ptr<const T>),
                           &typeid(std::reference_wrapper<T>),
                           &typeid(std::reference_wrapper<const T>),
                           listOperationsOf<T>()};
    return type;
}

struct NativeParameter {
    const Type* type;  ///< Null for a Boxed_Value, which takes anything.
    bool isChanged;
};

template <class T>
NativeParameter describeParameter() {
    using Bare = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<Bare, Boxed_Value>) {
        return {nullptr, false};
    } else if constexpr (isShared<Bare>) {
        return describeParameter<typename Bare::element_type&>();
    } else {
        return {&typeOf<Bare>(), changesArgument<T>};
    }
}

/// `call` is given arguments of exactly the types of `parameters`.
struct NativeFunction {
    std::vector<NativeParameter> parameters;
    std::function<Boxed_Value(std::span<const Boxed_Value>)> call;
};

template <class Signature>
struct Native;

template <class Result, class... Parameters>
struct Native<std::function<Result(Parameters...)>> {
    template <class Callable>
    static NativeFunction wrap(Callable callable) {
        return wrap(std::move(callable), std::index_sequence_for<Parameters...>());
    }

    template <class Callable, std::size_t... index>
    static NativeFunction wrap(Callable callable, std::index_sequence<index...>) {
        return {{describeParameter<Parameters>()...},
                [callable = std::move(callable)]([[maybe_unused]] std::span<const Boxed_Value> arguments) mutable {
                    if constexpr (std::is_void_v<Result>) {
                        callable(unbox<Parameters>(arguments[index])...);
                        return Boxed_Value();
                    } else {
                        return box<std::remove_cvref_t<Result>>(callable(unbox<Parameters>(arguments[index])...));
                    }
                }};
    }
};

}  // namespace detail

/// Wraps a function or a lambda that is not generic for ChaiScript::add. Its result is copied into the script.
template <class Callable>
detail::NativeFunction fun(Callable callable) {
    return detail::Native<decltype(std::function(callable))>::wrap(std::move(callable));
}

/// A constant that refers to `object`, which must outlive every use of it.
template <class T>
Boxed_Value const_var(std::reference_wrapper<T> object) {
    using Bare = std::remove_const_t<T>;
    std::shared_ptr<void> unowned(std::shared_ptr<void>(), const_cast<Bare*>(&object.get()));
    return {detail::typeOf<Bare>(), std::move(unowned), true, true};
}

/// The value as a T, without conversions between numbers. Throws std::bad_cast if it is none.
template <class T>
T boxed_cast(const Boxed_Value& value) {
    return detail::unbox<T>(value);
}

/// Types to be added to an engine.
struct Module {
    std::vector<std::pair<std::string, const detail::Type*>> listTypes;
};

namespace bootstrap::standard_library {

/// Makes the std::vector type `List` known as `name`, with the operations of every list.
template <class List>
void vector_type(const std::string& name, Module& module) {
    static_assert(detail::kindOf<List> == detail::Kind::HostList);
    module.listTypes.emplace_back(name, &detail::typeOf<List>());
}

}  // namespace bootstrap::standard_library

enum class Options { No_Load_Modules, No_External_Scripts };

struct Exception_Handler {};

/// An interpreter with its variables and functions. One thread at a time may use it; engines share nothing.
class KELM_API ChaiScript {
public:
    /// Scripts reach no module and no file, whatever the arguments say.
    explicit ChaiScript(const std::vector<std::string>& modulePaths = {},
                        const std::vector<std::string>& scriptPaths = {}, const std::vector<Options>& options = {});
    ChaiScript(const ChaiScript&) = delete;
    ChaiScript& operator=(const ChaiScript&) = delete;
    ~ChaiScript();

    /// Adds a function or an overload. Throws std::runtime_error if one with these parameters was added before.
    ChaiScript& add(detail::NativeFunction function, const std::string& name);
    ChaiScript& add(const std::shared_ptr<Module>& module);

    /// Throws std::runtime_error if the value is not constant or the name is taken.
    ChaiScript& add_global_const(const Boxed_Value& value, const std::string& name);

    /// Runs a script and returns the value of its last statement. Throws a std::exception for an error, and a
    /// Boxed_Value for the script's own `throw`; the engine stays usable. What a native function throws passes through.
    Boxed_Value eval(const std::string& script, const Exception_Handler& handler = {},
                     const std::string& fileName = "__EVAL__");

    template <class T>
    T boxed_cast(const Boxed_Value& value) const {
        return detail::unbox<T>(value);
    }

private:
    std::unique_ptr<detail::Evaluator> evaluator;
};

}  // namespace chaiscript::inline kelm_engine
