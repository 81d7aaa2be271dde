#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "script-engine/Value.h"

namespace chaiscript::inline kelm_engine::detail {

struct Call;
struct Definition;

/// A set of kinds.
using Kinds = std::uint32_t;

constexpr Kinds only(Kind kind) {
    return Kinds{1} << static_cast<unsigned>(kind);
}

inline constexpr Kinds anyKind = ~Kinds{0};
inline constexpr Kinds numberKinds = only(Kind::Bool) - 1;

/// What an overload takes in one position. A parameter of a single number kind converts other numbers.
struct Parameter {
    Kinds kinds = anyKind;
    bool isChanged = false;
    const Type* hostType = nullptr;  ///< Narrows Kind::HostList and Kind::HostObject to one type.

    static Parameter of(const Type& type, bool isChanged = false) {
        return {only(type.kind), isChanged, type.kind >= Kind::HostList ? &type : nullptr};
    }

    bool operator==(const Parameter& other) const {
        return kinds == other.kinds && isChanged == other.isChanged &&
               (hostType && other.hostType ? *hostType == *other.hostType : hostType == other.hostType);
    }
};

/// One signature of a function, with one of three kinds of body.
struct Overload {
    std::vector<Parameter> parameters;
    Value (*builtIn)(const Call&) = nullptr;
    int variant = 0;  ///< Tells a built-in body that serves several names which one was called.
    std::function<Value(Arguments)> native{};
    std::shared_ptr<const Definition> definition{};
    bool precedesHelper = false;  ///< A script's own form of a standard helper.
};

struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>()(name); }
};

template <class T>
using NameTable = std::unordered_map<std::string, T, NameHash, std::equal_to<>>;

/// Overloads are never removed and never move, so a script may define one in the middle of a call.
using FunctionTable = NameTable<std::vector<std::unique_ptr<const Overload>>>;

}  // namespace chaiscript::inline kelm_engine::detail
