#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "script-engine/Overload.h"

namespace chaiscript::inline kelm_engine::detail {

/// An engine's functions and type names, and the rules that choose among overloads.
class Dispatcher {
public:
    /// `standard` must outlive the dispatcher.
    explicit Dispatcher(const FunctionTable& standard) : builtIns(standard) {}

    /// Fails if an overload of the same origin has these parameters and neither has a guard, and for a script's
    /// definition that has a standard helper's name and number of parameters, but neither a type nor a guard.
    void add(const std::string& name, Overload overload);
    void addType(const std::string& name, const Type& type);

    bool has(std::string_view name) const;

    /// The overloads to try, in order; the first whose guard holds is called. Those that take the arguments as they
    /// are come first, a script's forms of a helper before the others, and then the more exact before the more general.
    /// Last comes the one that takes them with numbers converted, unless there are several such.
    std::vector<const Overload*> candidates(std::string_view name, Arguments arguments) const;

    /// The parameter that a script declares with this type name. It takes nothing if there is no such type.
    Parameter parameterOfType(std::string_view name) const;
    std::string_view typeName(const Value& value) const;

    [[noreturn]] void failCall(std::string_view name, Arguments arguments) const;

private:
    bool isHelper(std::string_view name, std::size_t parameterCount) const;

    const FunctionTable& builtIns;
    FunctionTable added;
    std::vector<std::pair<std::string, const Type*>> hostTypes;
};

/// From best to worst.
enum class Fit { AsIs, Converted, None };

Fit fitOf(const Parameter& parameter, const Value& argument);
Fit fitOf(const Overload& overload, Arguments arguments);

/// The arguments with their numbers converted to the types of the parameters.
Vector convertArguments(const Overload& overload, Arguments arguments);

/// Fails with the message for a name that is neither a variable nor a function.
[[noreturn]] void failUnknownName(std::string_view name);

struct NamedKind {
    std::string_view name;
    Kind kind;
};

/// The language's own type names. The first for a kind is the one that `type_name` gives.
std::span<const NamedKind> standardTypes();

}  // namespace chaiscript::inline kelm_engine::detail
