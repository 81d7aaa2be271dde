// The tokens of ISO 10303-21. No locale has any effect on them.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

#include "data-model/SimpleValue.h"

namespace kelm::ifc::step {

/// A quoted string. `text` is UTF-8; a byte that is not part of a valid sequence is taken as ISO 8859-1.
void appendString(std::string& out, std::string_view text);

/// The number of characters that a reader finds in that string.
std::size_t countCharacters(std::string_view text);

/// The shortest text that reads back as exactly this finite number.
void appendReal(std::string& out, double number);

void appendInteger(std::string& out, std::int64_t number);
void appendEnumerator(std::string& out, std::string_view name);
void appendValue(std::string& out, const fc::SimpleValue& value);

/// "(a,b,c)", each element by `appendElement`.
template <class Elements, class AppendElement>
void appendList(std::string& out, const Elements& elements, AppendElement appendElement) {
    char separator = '(';
    for (const auto& element : elements) {
        out += separator;
        appendElement(out, element);
        separator = ',';
    }
    if (separator == '(') out += '(';
    out += ')';
}

/// Hands text to a stream in large unformatted blocks.
class Output {
public:
    explicit Output(std::ostream& target) : stream(target) {}

    template <class... Pieces>
    void append(const Pieces&... pieces) {
        ((buffer += pieces), ...);
        if (buffer.size() >= blockSize) writeBlock();
    }

    /// False when the stream has failed, now or earlier.
    bool flush();

private:
    static constexpr std::size_t blockSize = 1 << 16;

    void writeBlock();

    std::ostream& stream;
    std::string buffer;
};

}  // namespace kelm::ifc::step
