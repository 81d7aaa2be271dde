/*
 * Parses text into the values that a schema type allows and prints values as text. `parseValue`
 * hands the work to `parseData`, which chooses a parser by the kind of data, and then checks the
 * type's limits; an aggregate calls `parseValue` again for each element. `parseTypedValue` and
 * `parseTypedValues` start from a type name instead and leave the parsing to `FcValue`. Text that
 * does not fit is reported by an empty optional.
 */
#include "data-model/ValueText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "Core/Text.h"

namespace kelm::fc {
namespace {

namespace schema = ifc::def::schema;
using resource::measure::FcValue;
using Kind = schema::DataTypeBase::Kind;

// Case does not matter. For a BOOLEAN, "unknown" is a failure and does not turn into No.
std::optional<Logical> parseLogical(std::string_view text, bool allowUnknown) {
    const auto is = [word = text::trim(text)](std::string_view name) { return text::equalsIgnoringCase(word, name); };
    if (is("true") || is("T") || is("1")) return Logical::Yes;
    if (is("false") || is("F") || is("0")) return Logical::No;
    if (allowUnknown && (is("unknown") || is("U"))) return Logical::Unknown;
    return std::nullopt;
}

std::optional<Binary> parseBinary(std::string_view text) {
    // Upper case comes first: it lets "1a" pass the test below and gives `Binary` the form it
    // promises. Empty text passes as a binary without digits.
    std::string digits = text::toUpper(text::trim(text));
    if (digits.find_first_not_of("0123456789ABCDEF") != std::string::npos) return std::nullopt;
    return Binary{std::move(digits)};
}

std::optional<Enumerator> parseEnumerator(const schema::DataTypeEnum& enumeration, std::string_view text) {
    // The enumerator views the schema's own string and not `text`, which may be gone long before
    // the value is.
    const std::string* name = enumeration.pValueFromName(text);
    return name ? std::optional(Enumerator{*name}) : std::nullopt;
}

/// The elements of "{a,b,c}". With `nested`, the commas within inner braces separate nothing.
std::optional<std::vector<std::string_view>> splitList(std::string_view text, bool nested) {
    text = text::trim(text);
    if (!text.starts_with('{') || !text.ends_with('}')) return std::nullopt;
    // One character cannot be both braces, so the text has at least two here and the subtraction
    // cannot wrap.
    text = text.substr(1, text.size() - 2);
    std::vector<std::string_view> elements;
    // "{}" has no elements. Without this line the last `push_back` would add an empty one.
    if (text.empty()) return elements;
    std::size_t start = 0;
    std::ptrdiff_t depth = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // From "{{1,2},{3,4}}" remains "{1,2},{3,4}", where only the middle comma is at depth 0,
        // so the elements are "{1,2}" and "{3,4}". Without `nested` the depth stays 0 and every
        // comma separates.
        if (nested) depth += (text[i] == '{') - (text[i] == '}');
        if (text[i] != ',' || depth != 0) continue;
        elements.push_back(text.substr(start, i - start));
        start = i + 1;
    }
    elements.push_back(text.substr(start));
    return elements;
}

// Succeeds only if every element parses to exactly `Number`; an integer is not widened to a real.
template <class Number>
std::optional<SimpleValue> parseNumbers(const schema::ObjectBase& type, const std::vector<std::string_view>& texts) {
    std::vector<Number> numbers;
    for (const std::string_view text : texts) {
        const std::optional<SimpleValue> value = parseValue(type, text);
        if (!value || !std::holds_alternative<Number>(*value)) return std::nullopt;
        numbers.push_back(std::get<Number>(*value));
    }
    return numbers;
}

std::optional<SimpleValue> parseAggregate(const schema::DataTypeAggregate& aggregate, std::string_view text) {
    const auto texts = splitList(text, false);
    if (!texts || texts->size() < aggregate.minimumSize || texts->size() > aggregate.maximumSize) return std::nullopt;
    // Integer elements fail the attempt with reals at the first element and are parsed again
    // below. An empty list that the bounds allow succeeds here, so it is held as a list of reals
    // whatever the element type.
    if (auto reals = parseNumbers<double>(*aggregate.element, *texts)) return reals;
    return parseNumbers<std::int64_t>(*aggregate.element, *texts);
}

std::optional<SimpleValue> parseData(const schema::DataTypeBase& dataType, std::string_view text) {
    switch (dataType.kind) {
        case Kind::Real:
        case Kind::Number: return parseReal(text);
        case Kind::Integer: return parseInteger(text);
        // A string is taken as it stands, with any spaces around it. It is built in place because
        // a `std::string_view` does not convert to `std::string` implicitly.
        case Kind::String: return std::optional<SimpleValue>(std::in_place, std::in_place_type<std::string>, text);
        case Kind::Boolean: return parseLogical(text, false);
        case Kind::Logical: return parseLogical(text, true);
        case Kind::Binary: return parseBinary(text);
        // `kind` is all that vouches for the cast, here and for aggregates, so it must agree with
        // the object's class.
        case Kind::Enumeration: return parseEnumerator(static_cast<const schema::DataTypeEnum&>(dataType), text);
        case Kind::Aggregate: return parseAggregate(static_cast<const schema::DataTypeAggregate&>(dataType), text);
    }
    return std::nullopt;
}

/// A value that has that type and no content; empty when there is no such type.
FcValue valueOfType(std::string_view typeName) {
    FcValue value;
    // `setTypeFromString` is given the name without its prefix: "LengthMeasure" for
    // "IfcLengthMeasure".
    if (typeName.starts_with("Ifc")) value.setTypeFromString(typeName.substr(3));
    return value;
}

bool isNumber(std::string_view text) {
    return parseReal(text).has_value();
}

/// Turns whatever an attribute can hold into text.
struct Printer {
    using Text = std::optional<std::string>;

    // No text at all, as distinct from the empty text of an empty string.
    Text operator()(std::monostate) const { return std::nullopt; }
    Text operator()(const Reference&) const { return std::nullopt; }
    Text operator()(const References&) const { return std::nullopt; }
    Text operator()(std::string_view text) const { return std::string(text); }
    Text operator()(const std::string& text) const { return text; }
    Text operator()(std::int64_t number) const { return std::to_string(number); }
    Text operator()(const Enumerator& enumerator) const { return std::string(enumerator.name); }
    Text operator()(const Binary& binary) const { return binary.hexDigits; }
    Text operator()(const Guid* guid) const { return guid->toIfcString(); }
    Text operator()(const SimpleValue* value) const { return std::visit(*this, *value); }
    Text operator()(const FcValue* value) const { return (*this)(*value); }
    Text operator()(const FcValue& value) const { return std::visit(*this, value.value()); }
    Text operator()(std::span<const FcValue> values) const { return list(values); }
    Text operator()(const std::vector<double>& numbers) const { return list(numbers); }
    Text operator()(const std::vector<std::int64_t>& numbers) const { return list(numbers); }

    // These are words that `parseLogical` accepts.
    Text operator()(Logical logical) const {
        return logical == Logical::Unknown ? "unknown" : logical == Logical::Yes ? "true" : "false";
    }

    Text operator()(double number) const {
        // `std::to_chars` writes the shortest text that reads back as the same number, under any
        // locale. That takes at most 24 characters, so the array is large enough.
        std::array<char, 32> digits{};
        return std::string(digits.data(), std::to_chars(digits.data(), digits.data() + digits.size(), number).ptr);
    }

    template <class Elements>
    Text list(const Elements& elements) const {
        std::string text = "{";
        std::string_view separator;
        for (const auto& element : elements) {
            // An element without text still gets its place between the commas, which keeps the
            // positions of the others.
            text.append(separator).append((*this)(element).value_or(""));
            separator = ",";
        }
        return text + '}';
    }
};

}  // namespace

std::optional<double> parseReal(std::string_view text) {
    const auto number = text::toNumber<double>(text::withoutPlusSign(text::trim(text)));
    // Infinity and NaN give no value, so `parseTypedValue` makes a label of them when the type is
    // unknown.
    return number && std::isfinite(*number) ? number : std::nullopt;
}

std::optional<std::int64_t> parseInteger(std::string_view text) {
    text = text::withoutPlusSign(text::trim(text));
    // Scripts print whole numbers as "12.000000".
    const std::size_t point = text.find_last_not_of('0');
    // In "12.000000" the last character other than 0 is the point, which leaves "12". In "100" it
    // is the 1, so nothing is cut, and "12.50" keeps its fraction and is no integer. Text of zeros
    // alone has no such character, hence the test for `npos`.
    if (point != std::string_view::npos && text[point] == '.') text = text.substr(0, point);
    return text::toNumber<std::int64_t>(text);
}

std::optional<SimpleValue> parseValue(const schema::Type& type, std::string_view text) {
    std::optional<SimpleValue> value = parseData(*type.dataType, text);
    // Limits apply to single numbers. Those in a list have already been checked one by one against
    // the element's type.
    if (value && !type.limits.empty()) {
        const auto* real = std::get_if<double>(&*value);
        const auto* integer = std::get_if<std::int64_t>(&*value);
        if ((real && !type.admits(*real)) || (integer && !type.admits(static_cast<double>(*integer)))) value.reset();
    }
    return value;
}

std::optional<SimpleValue> parseValue(const schema::ObjectBase& type, std::string_view text) {
    // A defined type has to go through its own overload, or its limits would be ignored.
    if (const auto* definedType = dynamic_cast<const schema::Type*>(&type)) return parseValue(*definedType, text);
    if (const auto* dataType = dynamic_cast<const schema::DataTypeBase*>(&type)) return parseData(*dataType, text);
    return std::nullopt;
}

std::optional<FcValue> parseTypedValue(std::string_view typeName, std::string_view text) {
    FcValue value = valueOfType(typeName);
    // Only an unknown type is guessed from the text: "3.5" becomes a Real and "abc" a Label. Under
    // a known type, text that does not fit fails.
    if (!value.type()) value.setTypeFromString(isNumber(text) ? "Real" : "Label");
    if (!value.setValueOnTypeFromString(text)) return std::nullopt;
    return value;
}

std::optional<std::vector<FcValue>> parseTypedValues(std::string_view typeName, std::string_view text) {
    FcValue value = valueOfType(typeName);
    // If the type is itself a list, each element has braces of its own whose commas must not split
    // it.
    const auto texts = splitList(text, value.type() && value.type()->dataType->kind == Kind::Aggregate);
    if (!texts) return std::nullopt;
    // A single element that is no number makes labels of all: "{1,2,x}" gives three. "{}" gives an
    // empty list, not a failure.
    if (!value.type()) value.setTypeFromString(std::ranges::all_of(*texts, isNumber) ? "Real" : "Label");
    std::vector<FcValue> values;
    for (const std::string_view element : *texts) {
        if (!value.setValueOnTypeFromString(element)) return std::nullopt;
        // Stores a copy; `value` keeps its type and takes the next element's content.
        values.push_back(value);
    }
    return values;
}

std::optional<std::string> toText(const AttributeView& view) {
    return std::visit(Printer(), view);
}

}  // namespace kelm::fc
