/*
 * Chooses which overloads of a function a call may use, and maps type names to kinds and back.
 * Registration puts host and script functions in a table beside the built-in one and rejects
 * clashes. For a call, candidates grades each overload of the name by how well the arguments fit,
 * sorts the exact fits by rank and adds at most one that needs number conversion. The caller tries
 * them in turn, and convertArguments prepares the values for a converting one. A kind is a bit in
 * a parameter's mask, so one parameter can accept several kinds.
 */
#include "script-engine/Dispatcher.h"

#include <algorithm>
#include <bit>
#include <tuple>

#include "script-engine/Error.h"
#include "script-engine/Number.h"
#include "script-engine/Syntax.h"

namespace chaiscript::inline kelm_engine::detail {
namespace {

// The order matters, because typeName reports the first entry of a kind: a pair is "Pair", not
// "Map_Pair", and each exception is "runtime_error". Put a new alias after the name that should be
// shown.
constexpr NamedKind typeNames[] = {{"int", Kind::Int},
                                   {"double", Kind::Double},
                                   {"string", Kind::String},
                                   {"bool", Kind::Bool},
                                   {"char", Kind::Char},
                                   {"float", Kind::Float},
                                   {"long", Kind::Long},
                                   {"size_t", kindOf<std::size_t>},
                                   {"unsigned_int", Kind::Unsigned},
                                   {"unsigned_long", Kind::UnsignedLong},
                                   {"long_long", Kind::LongLong},
                                   {"unsigned_long_long", Kind::UnsignedLongLong},
                                   {"long_double", Kind::LongDouble},
                                   {"int8_t", kindOf<std::int8_t>},
                                   {"uint8_t", kindOf<std::uint8_t>},
                                   {"int16_t", kindOf<std::int16_t>},
                                   {"uint16_t", kindOf<std::uint16_t>},
                                   {"int32_t", kindOf<std::int32_t>},
                                   {"uint32_t", kindOf<std::uint32_t>},
                                   {"int64_t", kindOf<std::int64_t>},
                                   {"uint64_t", kindOf<std::uint64_t>},
                                   {"Vector", Kind::Vector},
                                   {"Map", Kind::Map},
                                   {"Pair", Kind::Pair},
                                   {"Map_Pair", Kind::Pair},
                                   {"Range", Kind::Range},
                                   {"Function", Kind::Function},
                                   {"runtime_error", Kind::Exception},
                                   {"exception", Kind::Exception},
                                   {"eval_error", Kind::Exception},
                                   {"arithmetic_error", Kind::Exception},
                                   {"out_of_range", Kind::Exception}};

/// ChaiScript's functions for dynamic objects, JSON, namespaces, threads and reflection.
constexpr std::string_view namesLeftOut[] = {"Dynamic_Object", "get_attr",
                                             "get_attrs",      "get_var_attr",
                                             "to_json",        "from_json",
                                             "namespace",      "import",
                                             "async",          "bind",
                                             "call_exists",    "function_exists",
                                             "get_arity",      "get_contained_functions",
                                             "get_functions",  "get_guard",
                                             "get_objects",    "get_param_types",
                                             "get_type_info",  "has_guard",
                                             "dump_system",    "dump_object"};

/// The built-ins that count as defined by a script, with parameters of no type.
constexpr std::string_view helperNames[] = {
    "for_each",   "map",    "filter",   "foldl",          "reduce", "sum",  "product", "join",
    "contains",   "any_of", "all_of",   "reverse",        "concat", "take", "drop",    "take_while",
    "drop_while", "zip",    "zip_with", "generate_range", "min",    "max",  "odd",     "even",
    "print",      "puts"};

bool hasTypedParameter(const Definition& definition) {
    return std::ranges::any_of(definition.parameters, [](const auto& parameter) { return !parameter.type.empty(); });
}

bool hasGuard(const Overload& overload) {
    return overload.definition && overload.definition->guard;
}

// A conversion needs one definite target. A parameter that takes several number kinds, such as
// "Number", has more than one bit set and so is no target.
bool isSingleNumberKind(const Parameter& parameter) {
    return std::has_single_bit(parameter.kinds) && (parameter.kinds & numberKinds) != 0;
}

/// Lower is tried first: a script's forms of a helper, then by the number of parameters that name no type, then by
/// origin.
std::tuple<bool, std::ptrdiff_t, int> rankOf(const Overload* overload) {
    // Counts the parameters that take every number kind, which includes those that take anything.
    // For a form (int, Number) the count is 1 and for (Number, Number) it is 2, so the first is
    // tried earlier.
    const auto general = std::ranges::count_if(overload->parameters, [](const Parameter& parameter) {
        return (parameter.kinds & numberKinds) == numberKinds;
    });
    // Tuples compare from left to right and false sorts before true, hence the negation: a
    // script's form of a helper goes ahead whatever its other ranks are.
    return {!overload->precedesHelper, general,
            overload->native       ? 0
            : hasGuard(*overload)  ? 1
            : overload->definition ? 2
                                   : 3};
}

}  // namespace

std::span<const NamedKind> standardTypes() {
    return typeNames;
}

Fit fitOf(const Parameter& parameter, const Value& argument) {
    // This comes before the kind test, so a constant is refused even when its kind matches
    // exactly.
    if (parameter.isChanged && isConst(argument)) return Fit::None;
    if (parameter.kinds & only(kind(argument))) {
        // Values of different host types can share a kind, so the type itself must match as well.
        // A mismatch is final and does not fall through to number conversion.
        return !parameter.hostType || *parameter.hostType == *Cell::of(argument).type ? Fit::AsIs : Fit::None;
    }
    // An int fits a double parameter as Converted, and a string does not fit it at all. A
    // parameter that the function changes takes no conversion, because the change would reach only
    // the converted copy and not the caller's value.
    return isNumber(argument) && isSingleNumberKind(parameter) && !parameter.isChanged ? Fit::Converted : Fit::None;
}

Fit fitOf(const Overload& overload, Arguments arguments) {
    if (overload.parameters.size() != arguments.size()) return Fit::None;
    Fit worst = Fit::AsIs;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        // The maximum is the worse fit because Fit is declared from best to worst. One converted
        // argument makes the whole call Converted, one misfit makes it None, and a call without
        // arguments stays AsIs.
        worst = std::max(worst, fitOf(overload.parameters[i], arguments[i]));
    }
    return worst;
}

// Expects an overload that fits these arguments, since it indexes the parameters by argument
// position. Arguments that fit as they are pass through unchanged.
Vector convertArguments(const Overload& overload, Arguments arguments) {
    Vector converted(arguments.begin(), arguments.end());
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const Parameter& parameter = overload.parameters[i];
        if (fitOf(parameter, arguments[i]) != Fit::Converted) continue;
        // Converted guarantees a mask with a single bit, and the position of that bit is the
        // number of the kind: a mask of 8 gives kind 3.
        converted[i] = Number::of(arguments[i]).to(static_cast<Kind>(std::countr_zero(parameter.kinds))).toValue();
    }
    return converted;
}

void failUnknownName(std::string_view name) {
    if (std::ranges::count(namesLeftOut, name) != 0) fail("'", name, "'", needsChaiScript);
    fail("expected a known variable or function, found '", name, "'");
}

// The number of parameters counts too, so a script may freely define a helper's name with a number
// of parameters that no built-in form has.
bool Dispatcher::isHelper(std::string_view name, std::size_t parameterCount) const {
    const auto entry = builtIns.find(name);
    return entry != builtIns.end() && std::ranges::count(helperNames, name) != 0 &&
           std::ranges::any_of(entry->second,
                               [=](const auto& form) { return form->parameters.size() == parameterCount; });
}

void Dispatcher::add(const std::string& name, Overload overload) {
    if (overload.definition && isHelper(name, overload.parameters.size())) {
        if (!hasGuard(overload) && !hasTypedParameter(*overload.definition)) {
            fail("the function '", name, "' is built in; choose another name, or add a parameter type or a guard");
        }
        // Without this mark the built-in helper could rank before the script's form and hide it.
        overload.precedesHelper = true;
    }
    auto& overloads = added[name];
    for (const auto& other : overloads) {
        // Negating both sides compares only whether each has a native function, so a host function
        // and a script function may share the same parameters. A guard on either one also permits
        // the pair, since the guard can decide at the call. Built-in overloads are not compared
        // here.
        if (other->parameters == overload.parameters && !other->native == !overload.native && !hasGuard(*other) &&
            !hasGuard(overload)) {
            fail("the function '", name, "' is already defined with these parameters");
        }
    }
    // Each overload has its own allocation, so the pointers that candidates returns stay valid
    // when a later add makes the vector grow.
    overloads.push_back(std::make_unique<const Overload>(std::move(overload)));
}

// Only the address is kept, so the type must outlive the dispatcher.
void Dispatcher::addType(const std::string& name, const Type& type) {
    hostTypes.emplace_back(name, &type);
}

bool Dispatcher::has(std::string_view name) const {
    return added.contains(name) || builtIns.contains(name);
}

std::vector<const Overload*> Dispatcher::candidates(std::string_view name, Arguments arguments) const {
    std::vector<const Overload*> found;
    const Overload* converting = nullptr;
    int convertingCount = 0;
    for (const FunctionTable* table : {&added, &builtIns}) {
        const auto entry = table->find(name);
        if (entry == table->end()) continue;
        for (const auto& overload : entry->second) {
            const Fit fit = fitOf(*overload, arguments);
            if (fit == Fit::AsIs) {
                // upper_bound inserts after entries of equal rank. With `added` searched first,
                // registered functions therefore precede built-ins of the same rank, and earlier
                // registrations precede later ones.
                found.insert(std::ranges::upper_bound(found, rankOf(overload.get()), {}, rankOf), overload.get());
            } else if (fit == Fit::Converted) {
                converting = overload.get();
                ++convertingCount;
            }
        }
    }
    // The count spans both tables. An int passed to forms for double and float converts to either,
    // so neither is offered; with the double form alone, that one is tried after the exact fits.
    if (convertingCount == 1) found.push_back(converting);
    return found;
}

Parameter Dispatcher::parameterOfType(std::string_view name) const {
    if (name.empty() || name == "Object") return {anyKind};
    if (name == "Number") return {numberKinds};
    // Host names are searched before the standard ones, so a host type may take over a standard
    // name, but not "Object" or "Number", which are settled above.
    for (const auto& [hostName, type] : hostTypes) {
        if (hostName == name) return Parameter::of(*type);
    }
    const auto found = std::ranges::find(typeNames, name, &NamedKind::name);
    // An empty mask shares no bit with any argument and is no single number kind, so fitOf answers
    // None for every value.
    return {found != std::end(typeNames) ? only(found->kind) : 0};
}

std::string_view Dispatcher::typeName(const Value& value) const {
    if (kind(value) == Kind::Undefined) return "";
    // Host types go first because their kind alone could match a standard name and hide the name
    // the host registered.
    for (const auto& [name, type] : hostTypes) {
        if (*type == *Cell::of(value).type) return name;
    }
    const auto found = std::ranges::find(typeNames, kind(value), &NamedKind::kind);
    return found != std::end(typeNames) ? found->name : "Object";
}

void Dispatcher::failCall(std::string_view name, Arguments arguments) const {
    // A known name falls through to the message about arguments. An empty name stands for a
    // function without one and is reported as "fun".
    if (!name.empty() && !has(name)) failUnknownName(name);
    std::string types;
    for (const Value& argument : arguments) {
        // A constant int and a changeable string are listed as "const int, string", which shows
        // when constness is the reason that no form fits.
        types += concat(types.empty() ? "" : ", ", isConst(argument) ? "const " : "",
                        kind(argument) == Kind::Undefined ? "no value" : typeName(argument));
    }
    fail("expected arguments that fit one form of '", name.empty() ? "fun" : name, "', found (", types, ")");
}

}  // namespace chaiscript::inline kelm_engine::detail
