/*
 * Turns values into the tokens of a STEP file and passes finished text to a stream in blocks.
 * `appendValue` picks the append function for whatever the value holds, and each of them adds to
 * the end of the caller's string. Writing a string and counting its characters both rest on
 * `decode`, so they agree on where a character begins and ends. `Output` gathers pieces in a
 * buffer and writes it out only when it is large or on `flush`, so `flush` has to follow the last
 * `append`.
 */
#include "Format/Ifc/VersionMapping/StepText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <ostream>

namespace kelm::ifc::step {
namespace {

// Bytes from 0x80 up fail this test whether `char` is signed or not: they are negative in one case
// and above '~' in the other.
bool isPrintable(char character) {
    return character >= ' ' && character <= '~';
}

// The quote and the backslash are printable but have a meaning inside the token, so `appendString`
// has to double them.
bool isLiteral(char character) {
    return isPrintable(character) && character != '\'' && character != '\\';
}

struct Decoded {
    char32_t codePoint;
    std::size_t length;
};

/// The character at the start of a text that is not empty.
Decoded decode(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text.front());
    const Decoded singleByte{lead, 1};
    // The lead byte announces the length: 0xC3 gives 2 and 0xE2 gives 3. ASCII, a stray
    // continuation byte (0x80 to 0xBF) and 0xF8 upwards give 1.
    const std::size_t length = lead >= 0xF8 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    if (length == 1 || length > text.size()) return singleByte;

    // The mask keeps the payload bits of the lead byte, five of them for length 2. For the bytes
    // C3 A9 that leaves 3, and the next byte adds its six bits: 3 << 6 | 0x29 is 0xE9.
    char32_t codePoint = lead & (0x7Fu >> length);
    for (const char character : text.substr(1, length - 1)) {
        const auto byte = static_cast<unsigned char>(character);
        if ((byte & 0xC0) != 0x80) return singleByte;
        codePoint = codePoint << 6 | (byte & 0x3Fu);
    }
    // Rejects a character spelled with more bytes than it needs. C0 AF would give 0x2F, which is
    // below 0x80, so C0 is taken as a single byte. The first two elements only fill the places of
    // lengths that never get here.
    constexpr std::array<char32_t, 5> lowestOfLength{0, 0, 0x80, 0x800, 0x10000};
    const bool isSurrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    if (codePoint < lowestOfLength[length] || codePoint > 0x10FFFF || isSurrogate) return singleByte;
    return {codePoint, length};
}

/// Writes one escape, for all the leading characters that need the same one, and returns the rest of the text.
std::string_view appendEscape(std::string& out, std::string_view text) {
    const auto needsEightDigits = [](const Decoded& character) { return character.codePoint > 0xFFFF; };
    // The text must not be empty here. Its first character fixes the width for the whole escape.
    const bool isWide = needsEightDigits(decode(text));
    out += isWide ? "\\X4\\" : "\\X2\\";
    while (!text.empty() && !isPrintable(text.front())) {
        const Decoded character = decode(text);
        // A character of the other width ends this escape, and `appendString` then opens a new one
        // for it.
        if (needsEightDigits(character) != isWide) break;
        // Four bits per digit, highest first: starting at 12 gives four digits, at 28 eight. So
        // 0xE9 becomes 00E9.
        for (int shift = isWide ? 28 : 12; shift >= 0; shift -= 4) {
            out += "0123456789ABCDEF"[character.codePoint >> shift & 0xF];
        }
        text.remove_prefix(character.length);
    }
    out += "\\X0\\";
    return text;
}

// The visitor for `appendValue`. It refers to the caller's string, so it must not outlive the
// call.
struct ValueAppender {
    void operator()(std::monostate) const { out += '$'; }
    void operator()(double number) const { appendReal(out, number); }
    void operator()(std::int64_t number) const { appendInteger(out, number); }
    void operator()(const std::string& text) const { appendString(out, text); }
    void operator()(const fc::Enumerator& enumerator) const { appendEnumerator(out, enumerator.name); }
    void operator()(const std::vector<double>& numbers) const { appendList(out, numbers, appendReal); }
    void operator()(const std::vector<std::int64_t>& numbers) const { appendList(out, numbers, appendInteger); }

    // The leading digit counts the unused bits, and whole hexadecimal digits leave none.
    void operator()(const fc::Binary& binary) const { out.append("\"0").append(binary.hexDigits) += '"'; }

    void operator()(fc::Logical logical) const {
        appendEnumerator(out, logical == fc::Logical::Unknown ? "U" : logical == fc::Logical::Yes ? "T" : "F");
    }

    std::string& out;
};

}  // namespace

// Each round takes at least one character off the front, so the loop ends. Literal runs are copied
// whole, and it's becomes 'it''s'.
void appendString(std::string& out, std::string_view text) {
    out += '\'';
    while (!text.empty()) {
        std::size_t literalLength = 0;
        while (literalLength < text.size() && isLiteral(text[literalLength])) ++literalLength;
        if (literalLength > 0) {
            out += text.substr(0, literalLength);
            text.remove_prefix(literalLength);
        } else if (isPrintable(text.front())) {
            out.append(2, text.front());
            text.remove_prefix(1);
        } else {
            text = appendEscape(out, text);
        }
    }
    out += '\'';
}

// Counts neither bytes nor escape digits: é is one character, though it takes two bytes here and
// twelve in the written escape.
std::size_t countCharacters(std::string_view text) {
    std::size_t count = 0;
    for (; !text.empty(); ++count) text.remove_prefix(decode(text).length);
    return count;
}

// A real needs a decimal point and a capital E, which `to_chars` does not supply: 1 becomes "1."
// and 1e+20 becomes "1.E+20", while 0.5 stays as it is.
void appendReal(std::string& out, double number) {
    std::array<char, 32> digits;
    const char* end = std::to_chars(digits.data(), digits.data() + digits.size(), number).ptr;
    const std::string_view text(digits.data(), static_cast<std::size_t>(end - digits.data()));
    const std::string_view mantissa = text.substr(0, text.find('e'));
    out += mantissa;
    if (mantissa.find('.') == std::string_view::npos) out += '.';
    if (mantissa.size() < text.size()) out.append(1, 'E').append(text.substr(mantissa.size() + 1));
}

// The longest value, the least 64-bit integer, takes 20 characters with its sign, so the
// conversion cannot run out of room.
void appendInteger(std::string& out, std::int64_t number) {
    std::array<char, 24> digits;
    const char* end = std::to_chars(digits.data(), digits.data() + digits.size(), number).ptr;
    out.append(digits.data(), static_cast<std::size_t>(end - digits.data()));
}

void appendEnumerator(std::string& out, std::string_view name) {
    out += '.';
    out += name;
    out += '.';
}

void appendValue(std::string& out, const fc::SimpleValue& value) {
    std::visit(ValueAppender{out}, value);
}

// Writes what is left, however little. A stream keeps its failed state, so a block that failed
// earlier shows here too.
bool Output::flush() {
    writeBlock();
    return !stream.flush().fail();
}

void Output::writeBlock() {
    stream.write(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    buffer.clear();
}

}  // namespace kelm::ifc::step
