// What only strings can do, and the text of every value.
#include "script-engine/Library.h"
#include "script-engine/Number.h"
#include "script-engine/Sequence.h"

namespace chaiscript::inline kelm_engine::detail {
namespace {

using namespace takes;

// Registers the searching, trimming, cutting and joining of strings, and the to_string overloads
// that give other values their text. The searches share one body, which picks its row of a table
// by the variant. Functions that build text start with a new string and append to it, and leave
// their arguments alone; only extend, behind +=, grows its argument in place. The text of pairs
// and containers is put together by asking the engine for the text of each part.
constexpr std::size_t npos = std::string_view::npos;

struct Search {
    std::string_view name;
    std::size_t defaultStart;
    std::size_t (*run)(std::string_view text, std::string_view wanted, std::size_t start);
};

// The default starts cover the whole text: 0 for a search that goes forwards, and npos for one
// that goes backwards from the end. In "abcabc", find places "bc" at 1 and rfind at 4.
constexpr Search searches[] = {
    {"find", 0, [](auto text, auto wanted, auto start) { return text.find(wanted, start); }},
    {"rfind", npos, [](auto text, auto wanted, auto start) { return text.rfind(wanted, start); }},
    {"find_first_of", 0, [](auto text, auto wanted, auto start) { return text.find_first_of(wanted, start); }},
    {"find_last_of", npos, [](auto text, auto wanted, auto start) { return text.find_last_of(wanted, start); }},
    {"find_first_not_of", 0, [](auto text, auto wanted, auto start) { return text.find_first_not_of(wanted, start); }},
    {"find_last_not_of", npos,
     [](auto text, auto wanted, auto start) { return text.find_last_not_of(wanted, start); }}};

Value search(const Call& call) {
    const Search& chosen = searches[call.variant];
    const std::size_t start = call.arguments.size() == 3 ? toSize(call[2]) : chosen.defaultStart;
    // A search without a match gives npos, the largest size, and the script receives it as that
    // number.
    return box(chosen.run(call.text(0), call.text(1), start));
}

// The values are separate bits, so that trim can ask for both ends at once with 3.
enum Ends { Front = 1, Back = 2 };

Value trim(const Call& call) {
    constexpr std::string_view blanks = " \t\r\n";
    std::string_view text = call.text(0);
    // In text of blanks alone the search gives npos. The minimum turns that into the length, as
    // remove_prefix must not be given more than there is.
    if (call.variant & Front) text.remove_prefix(std::min(text.find_first_not_of(blanks), text.size()));
    // For " ab" followed by a blank the last character to keep is at 2, so 3 are kept. With
    // nothing but blanks, npos + 1 wraps round to 0 and the text becomes empty.
    if (call.variant & Back) text = text.substr(0, text.find_last_not_of(blanks) + 1);
    return call.heap.make(std::string(text));
}

Value substring(const Call& call) {
    const std::string& text = call.text(0);
    // Only the start needs a check, since substr shortens a length that runs past the end: from
    // "hello", start 3 and length 10 give "lo". A start equal to the size is allowed and gives an
    // empty string.
    if (toSize(call[1]) > text.size()) fail("expected a start from 0 to ", std::to_string(text.size()));
    return call.heap.make(text.substr(toSize(call[1]), toSize(call[2])));
}

Value concatenate(const Call& call) {
    Value text = call.heap.copy(call[0]);
    appendText(call.heap, text, call.text(1));
    return text;
}

Value extend(const Call& call) {
    // Serves both += overloads. A Char counts as a number and has no std::string inside, so its
    // text has to come from Number.
    appendText(call.heap, call[0], isNumber(call[1]) ? Number::of(call[1]).toText() : call.text(1));
    return call[0];
}

Value joinTexts(const Call& call, std::string opening, const std::string& separator, std::string_view closing) {
    Value text = box(std::move(opening));
    for (Range rest = rangeOf(call.heap, call[0]); !isEmpty(rest);) {
        call.engine.appendAsText(text, takeFront(rest));
        // Asked after the element was taken, so the separator goes only between elements: 1 and 2
        // give "[1, 2]", and an empty container gives "[]".
        if (!isEmpty(rest)) appendText(call.heap, text, separator);
    }
    appendText(call.heap, text, closing);
    return text;
}

Value join(const Call& call) {
    // The loop in joinTexts uses the separator through a reference while it calls the engine for
    // each element, so it works on a copy that a script cannot reach.
    const Value separator = isNumber(call[1]) ? box(Number::of(call[1]).toText()) : call.heap.copy(call[1]);
    return joinTexts(call, "", as<std::string>(separator), "");
}

Value pairToText(const Call& call) {
    // A copy, so that both parts stay available whatever happens to the argument while the engine
    // works out the first one's text.
    const Pair parts = as<Pair>(call[0]);
    Value text = box(std::string("<"));
    call.engine.appendAsText(text, parts.first);
    appendText(call.heap, text, ", ");
    call.engine.appendAsText(text, parts.second);
    appendText(call.heap, text, ">");
    return text;
}

void addTextForms(Library& library) {
    library.add("to_string", {string}, [](const Call& call) { return call.heap.copy(call[0]); });
    library.add("to_string", {number}, [](const Call& call) { return box(Number::of(call[0]).toText()); });
    library.add("to_string", {boolean},
                [](const Call& call) { return box(std::string(as<bool>(call[0]) ? "true" : "false")); });
    library.add("to_string", {pair}, pairToText);
    // Strings count as containers, and are taken out here because their text is the string itself
    // and not a list of characters in brackets.
    library.add("to_string", {{container.kinds & ~string.kinds}},
                [](const Call& call) { return joinTexts(call, "[", ", ", "]"); });
    library.add("join", {container, {string.kinds | only(Kind::Char)}}, join);
}

}  // namespace

void addStringFunctions(Library& library) {
    for (int variant = 0; const Search& each : searches) {
        library.add(each.name, {string, string}, search, variant);
        // The variant goes up only with the second overload, so the forms with and without a start
        // share one row of the table.
        library.add(each.name, {string, string, number}, search, variant++);
    }
    library.add("ltrim", {string}, trim, Front);
    library.add("rtrim", {string}, trim, Back);
    library.add("trim", {string}, trim, Front | Back);
    library.add("substr", {string, number, number}, substring);
    library.add("+", {string, string}, concatenate);
    library.add("+=", {changed(string), string}, extend);
    library.add("+=", {changed(string), {only(Kind::Char)}}, extend);
    addTextForms(library);
}

}  // namespace chaiscript::inline kelm_engine::detail
