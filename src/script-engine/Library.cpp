// The table as a whole, and the functions on types, conversions, exceptions and output.
#include "script-engine/Library.h"

#include <cstdio>

#include "Core/NoDestructor.h"
#include "script-engine/Number.h"
#include "script-engine/Sequence.h"

namespace chaiscript::inline kelm_engine::detail {
namespace {

using namespace takes;

// Fills the table that maps the name of a built-in function to its overloads, where an overload is
// a parameter list, a plain function and an integer variant. The functions here register
// constructors, conversions, type queries, exceptions and output, and the other subjects add
// theirs to the same table through the same Library object. Bodies that serve several number types
// read the variant to learn which one is meant. The first call of standardLibrary builds the
// table, and callers get it as const.
Kind kindOfVariant(const Call& call) {
    return static_cast<Kind>(call.variant);
}

Value copyArgument(const Call& call) {
    return call.heap.copy(call[0]);
}

Value convertNumber(const Call& call) {
    return Number::of(call[0]).to(kindOfVariant(call)).toValue();
}

// For Char the text is not read as a numeral: "7" gives the character '7' and not the value 7.
// Only the first character left by trimFront counts, and '\0' stands for text with nothing left.
Value parseNumber(const Call& call) {
    if (kindOfVariant(call) != Kind::Char) return Number::parse(call.text(0), kindOfVariant(call)).toValue();
    const std::string_view text = kelm::text::trimFront(call.text(0));
    return box(text.empty() ? '\0' : text[0]);
}

void addConstructors(Library& library) {
    for (const auto& [name, kind] : standardTypes()) {
        // Whatever passes this test is registered as a number, so the kinds up to LongDouble in
        // the order of Kind must be the number kinds and no others.
        if (kind > Kind::LongDouble) continue;
        const int variant = static_cast<int>(kind);
        library.add(
            name, {}, [](const Call& call) { return Number{kindOfVariant(call)}.toValue(); }, variant);
        library.add(name, {number}, convertNumber, variant);
        library.add(concat("to_", name), {number}, convertNumber, variant);
        library.add(concat("to_", name), {string}, parseNumber, variant);
    }
    library.add("bool", {}, [](const Call&) { return box(false); });
    library.add("bool", {boolean}, copyArgument);
    library.add("string", {}, [](const Call&) { return box(std::string()); });
    library.add("string", {string}, copyArgument);
    library.add("Vector", {}, [](const Call& call) { return call.heap.make(Vector()); });
    library.add("Vector", {vector}, copyArgument);
    library.add("Map", {}, [](const Call& call) { return call.heap.make(Map()); });
    library.add("Map", {map}, copyArgument);
    for (const char* name : {"Pair", "Map_Pair"}) {
        library.add(name, {}, [](const Call& call) { return call.heap.make(Pair()); });
        library.add(name, {pair}, copyArgument);
        // The two values go into the Pair without heap.copy, unlike the argument of the copying
        // overload above.
        library.add(name, {any, any}, [](const Call& call) { return call.heap.make(Pair{call[0], call[1]}); });
    }
    library.add("clone", {any}, copyArgument);
}

Value isType(const Call& call) {
    const Parameter type = call.engine.functions.parameterOfType(call.text(1));
    // An empty name gives false whatever the lookup returned. Any other name must fit AsIs, so a
    // weaker fit does not count as being of the type.
    return box(!call.text(1).empty() && fitOf(type, call[0]) == Fit::AsIs);
}

void addTypeQueries(Library& library) {
    library.add("type_name", {any},
                [](const Call& call) { return box(std::string(call.engine.functions.typeName(call[0]))); });
    library.add("is_type", {any, string}, isType);
    library.add("is_var_undef", {any}, [](const Call& call) { return box(kind(call[0]) == Kind::Undefined); });
    library.add("is_var_const", {any}, [](const Call& call) { return box(isConst(call[0])); });
}

void addExceptions(Library& library) {
    // The script's value is itself the C++ exception, so a handler has to catch a Value. The
    // return type is spelled out because a body that only throws would be deduced as void and
    // would not match the type of a body.
    library.add("throw", {any}, [](const Call& call) -> Value { throw call[0]; });
    library.add("runtime_error", {string},
                [](const Call& call) { return call.heap.make(std::runtime_error(call.text(0))); });
    library.add("what", {{only(Kind::Exception)}},
                [](const Call& call) { return call.heap.make(std::string(as<std::runtime_error>(call[0]).what())); });
}

// The text is built in a fresh string and written once, by its length and not as a format, so
// percent signs and null characters come out unchanged.
Value print(const Call& call, std::string_view ending) {
    const Value line = box(std::string());
    call.engine.appendAsText(line, call[0]);
    const std::string& text = as<std::string>(line) += ending;
    std::fwrite(text.data(), 1, text.size(), stdout);
    return {};
}

FunctionTable makeStandardLibrary() {
    FunctionTable table;
    Library library(table);
    addConstructors(library);
    addTypeQueries(library);
    addExceptions(library);
    addOperators(library);
    addStringFunctions(library);
    addContainerMembers(library);
    addAlgorithms(library);
    library.add("eval", {string}, [](const Call& call) { return call.engine.runText(call.text(0)); });
    library.add("print", {any}, [](const Call& call) { return print(call, "\n"); });
    library.add("puts", {any}, [](const Call& call) { return print(call, ""); });
    return table;
}

}  // namespace

// A name seen for the first time gets an empty list, and a known name gets one more overload;
// nothing is replaced. The body is a function pointer, so a lambda given here can capture nothing,
// and whatever differs between two uses of one body has to travel in the variant.
void Library::add(std::string_view name, std::initializer_list<Parameter> parameters, Value (*body)(const Call&),
                  int variant) {
    table[std::string(name)].push_back(std::make_unique<const Overload>(Overload{parameters, body, variant}));
}

const FunctionTable& standardLibrary() {
    // The language runs this initialisation once, even when several threads arrive here first
    // together.
    static kelm::NoDestructor<const FunctionTable> table(makeStandardLibrary());
    return *table;
}

}  // namespace chaiscript::inline kelm_engine::detail
