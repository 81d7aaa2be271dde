/*
 * Runs scripts in one ChaiScript engine and turns their results into text or a truth value. The
 * constructor equips the engine with the math and string functions; evaluate and evaluateOk then
 * run a script and hand a std::exception to the caller's callback. A plain truth or string is
 * converted directly, while other results go through resultToText, which descends into lists
 * recursively. A type without a text form is signalled by an exception, so it ends in the same
 * callback as a script error.
 */
#include "Format/External/ProductLibrary/Common/scripting/ScriptingCommon.h"

#include <charconv>
#include <limits>

#include "Core/Exception.h"
#include "Format/External/ProductLibrary/Common/scripting/StringFunctions.h"
#include "script-math/MathFunctions.h"

namespace kelm::format::external::productlibrary::common::scripting {
namespace {

using chaiscript::Boxed_Value;

[[noreturn]] void failForType() {
    throw kelm::exception("Unknown type");
}

template <class T>
bool hasBareType(const Boxed_Value& value) {
    // The bare comparison ignores const, reference and pointer, so a constant bool counts as a
    // bool too.
    return value.get_type_info().bare_equal(chaiscript::user_type<T>());
}

/// The object of a value that owns exactly a T, constness included; else null.
template <class T>
std::shared_ptr<T> owned(const Boxed_Value& value) {
    // The stored type must match exactly, because the cast would throw for another one. A value
    // held by reference gives null here.
    return value.get().type() == typeid(std::shared_ptr<T>) ? value.get().cast<std::shared_ptr<T>>() : nullptr;
}

template <class T>
std::shared_ptr<const T> ownedOrConstant(const Boxed_Value& value) {
    if (auto object = owned<T>(value)) return object;
    return owned<const T>(value);
}

std::string truthToText(bool truth) {
    return truth ? "true" : "false";
}

/// As "%f" prints it in the C locale.
std::string realToText(double number) {
    constexpr int decimals = 6;
    // Room for the longest finite number: 308 + 6 + 4 = 318 characters, where the lowest double
    // needs a sign, 309 digits, a point and 6 decimals, 317 in all. So to_chars does not run out
    // of space.
    std::string text(std::numeric_limits<double>::max_exponent10 + decimals + sizeof "-0.", '\0');
    const char* end =
        std::to_chars(text.data(), text.data() + text.size(), number, std::chars_format::fixed, decimals).ptr;
    return text.substr(0, static_cast<std::size_t>(end - text.data()));
}

std::string scalarToText(const Boxed_Value& value) {
    if (const auto real = ownedOrConstant<double>(value)) return realToText(*real);
    if (const auto integer = ownedOrConstant<int>(value)) return std::to_string(*integer);
    if (const auto truth = owned<bool>(value)) return truthToText(*truth);
    if (const auto string = owned<std::string>(value)) return *string;
    // Other number types end here too: a std::size_t, for example, is not converted as if it were
    // an int.
    failForType();
}

template <class List, class AppendElement>
void appendList(std::string& text, const List& list, AppendElement appendElement) {
    text += '{';
    for (const auto& element : list) {
        // The first element is recognised by its address, so a comma precedes each element but
        // that one; an empty list gives "{}".
        if (&element != list.data()) text += ',';
        appendElement(element);
        // Tested after each element, not at the end, so that lists sharing elements are stopped
        // while the text grows.
        if (text.size() > maxResultLength) failForType();
    }
    text += '}';
}

void appendValue(std::string& text, const Boxed_Value& value, int depth) {
    if (const auto values = owned<std::vector<Boxed_Value>>(value)) {
        // The outermost list has depth 0, so 256 levels pass and the next one fails. The length
        // limit alone would come too late for a list that contains itself, as each level adds only
        // a brace before recursing.
        if (depth == maxResultDepth) failForType();
        appendList(text, *values, [&](const Boxed_Value& element) { appendValue(text, element, depth + 1); });
    } else if (const auto strings = owned<StringVector>(value)) {
        appendList(text, *strings, [&](const std::shared_ptr<std::string>& element) {
            if (element) text += *element;
        });
    } else if (value.get().type() != typeid(void)) {
        // An element without a value adds nothing, so its place between the commas stays empty.
        text += scalarToText(value);
    }
}

std::optional<std::string> resultToText(const Boxed_Value& value) {
    if (value.get().type() == typeid(void)) return std::nullopt;
    std::string text;
    appendValue(text, value, 0);
    return text;
}

Boxed_Value run(chaiscript::ChaiScript& engine, const std::string& script) {
    return engine.eval(script, chaiscript::Exception_Handler(), "__EVAL__");
}

}  // namespace

ScriptingCommon::ScriptingCommon()
    : engine(std::make_unique<chaiscript::ChaiScript>(
          std::vector<std::string>{}, std::vector<std::string>{},
          std::vector<chaiscript::Options>{chaiscript::Options::No_Load_Modules,
                                           chaiscript::Options::No_External_Scripts})) {
    using chaiscript::fun;
    format::engine::chaiScript::addMathFunctions(*engine);

    const auto module = std::make_shared<chaiscript::Module>();
    chaiscript::bootstrap::standard_library::vector_type<StringVector>("StringVector", *module);
    engine->add(module);

    engine->add(fun([](const std::string& text, char delimiter) { return split(text, delimiter); }), "split");
    engine->add(fun([](const std::string& text) { return removeQuote(text); }), "removeQuote");
    // Scripts do not see C++ default arguments, so the form with two arguments is a function of
    // its own, with the empty text as fallback.
    engine->add(fun([](const StringVector& list, std::size_t index) { return atOr(list, index, ""); }), "atOr");
    engine->add(fun([](const StringVector& list, std::size_t index, const std::string& fallback) {
                    return atOr(list, index, fallback);
                }),
                "atOr");
}

ScriptingCommon::~ScriptingCommon() = default;

std::optional<std::string> ScriptingCommon::evaluate(const std::string& script, unsigned int scriptLine,
                                                     std::function<void(const std::string&)> onError) {
    // Set before the script runs, so that functions which a derived class adds to the engine can
    // already read it.
    line = scriptLine;
    try {
        const Boxed_Value result = run(*engine, script);
        if (hasBareType<bool>(result)) return truthToText(engine->boxed_cast<bool>(result));
        if (hasBareType<std::string>(result)) return engine->boxed_cast<std::string>(result);
        return resultToText(result);
    } catch (const std::exception& error) {
        onError(error.what());
        return std::nullopt;
    }
}

bool ScriptingCommon::evaluateOk(const std::string& script, unsigned int scriptLine,
                                 std::function<void(const std::string&)> onError) {
    line = scriptLine;
    try {
        const Boxed_Value result = run(*engine, script);
        // The type test comes first because boxed_cast throws for another type, which would then
        // be reported as an error.
        return hasBareType<bool>(result) && engine->boxed_cast<bool>(result);
    } catch (const std::exception& error) {
        onError(error.what());
        return false;
    }
}

std::string ScriptingCommon::removeQuote(const std::string& text) {
    const auto isQuote = [](char character) { return character == '"'; };
    std::string bare = text;
    // Works on a copy and leaves inner quotes alone. A text of nothing but quotes is already empty
    // after this step.
    trimLeft(bare, isQuote);
    trimRight(bare, isQuote);
    return bare;
}

}  // namespace kelm::format::external::productlibrary::common::scripting
