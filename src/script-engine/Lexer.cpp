/*
 * Splits a script into tokens with their positions, followed by an End token. The lexer skips
 * blanks and comments, picks a reader by the next character and consumes the text from the front
 * of `rest`, with take() moving `rest` and `position` together. The stack of open brackets decides
 * whether a line end matters, and lets a string with "${" be split into pieces with ordinary
 * tokens between them. Malformed input ends the work through failAt(), which names the position.
 */
#include "script-engine/Lexer.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "script-engine/Limits.h"

namespace chaiscript::inline kelm_engine::detail {
namespace {

constexpr bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

constexpr bool isWordStart(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

constexpr bool isWordPart(char c) {
    return isWordStart(c) || isDigit(c);
}

/// The first type that holds the value among those that C++ allows for the suffix and the base.
std::optional<Kind> integerKind(std::uint64_t value, std::string suffix, bool isDecimal) {
    const std::size_t us = std::erase(suffix, 'U');
    const std::size_t ls = std::erase(suffix, 'L');
    if (us > 1 || ls > 2 || !suffix.empty()) return std::nullopt;
    // Each 'L' skips one rank, so `1L` starts the search at Long.
    constexpr std::pair<Kind, Kind> ranks[] = {
        {Kind::Int, Kind::Unsigned}, {Kind::Long, Kind::UnsignedLong}, {Kind::LongLong, Kind::UnsignedLongLong}};
    for (const auto& [signedKind, unsignedKind] : std::span(ranks).subspan(ls)) {
        if (us == 0 && value <= highest(signedKind)) return signedKind;
        // A decimal number without 'U' stays signed if it can. Where int has 32 bits, 0xFFFFFFFF
        // is therefore Unsigned, while 4294967295 gets a wider signed type.
        if ((us == 1 || !isDecimal) && value <= highest(unsignedKind)) return unsignedKind;
    }
    // Reached by a decimal number without 'U' that is too large for LongLong.
    return Kind::UnsignedLongLong;
}

void appendUtf8(std::string& text, std::uint32_t code) {
    // The number of bytes after the lead byte, each with six bits of the code. For 0x20AC it is 2,
    // which gives the lead 0xE0 | 0x2 = 0xE2 and then 0x82 and 0xAC.
    const int following = (code >= 0x80) + (code >= 0x800) + (code >= 0x10000);
    constexpr std::uint32_t leads[] = {0, 0xC0, 0xE0, 0xF0};
    text += static_cast<char>(leads[following] | code >> 6 * following);
    for (int i = following - 1; i >= 0; --i) text += static_cast<char>(0x80 | (code >> 6 * i & 0x3F));
}

class Lexer {
public:
    explicit Lexer(std::string_view script) : rest(script) {}

    std::vector<Token> run() {
        tokens.reserve(std::min<std::size_t>(rest.size() + 1, 64));
        for (skipBlanks(); !rest.empty(); skipBlanks()) readToken();
        add(TokenKind::End, 0);
        return std::move(tokens);
    }

private:
    // Past the end this gives '\0', which is no digit, word character or symbol, so readers can
    // look ahead without checking the length and endOfRun() stops there.
    char peek(std::size_t offset = 0) const { return offset < rest.size() ? rest[offset] : '\0'; }

    std::size_t endOfRun(std::size_t offset, bool (*belongs)(char)) const {
        while (belongs(peek(offset))) ++offset;
        return offset;
    }

    // A length beyond the end, even npos, takes what is left. Columns count bytes, not characters.
    std::string_view take(std::size_t length) {
        const std::string_view taken = rest.substr(0, length);
        for (const char c : taken) {
            position = c == '\n' ? Position{position.line + 1, 1} : Position{position.line, position.column + 1};
        }
        rest.remove_prefix(taken.size());
        return taken;
    }

    // The reference returned is valid only until the next call, which may move the tokens.
    Token& add(TokenKind kind, std::size_t length) {
        if (tokens.size() == maxTokens) failAt(position, "the script is too long");
        if (length > maxNameLength) failAt(position, "expected a shorter name or number");
        const Position start = position;
        return tokens.emplace_back(Token{kind, start, take(length)});
    }

    void skipBlanks() {
        for (;;) {
            // Line ends separate statements, so they become tokens, except directly inside '(' or
            // '[', where an expression may span lines. A '{' within those brackets makes them
            // count again.
            const bool inBrackets = !open.empty() && (open.back() == '(' || open.back() == '[');
            if (peek() == ' ' || peek() == '\t' || peek() == '\r' || (peek() == '\n' && inBrackets)) {
                take(1);
            } else if (peek() == '#' || rest.starts_with("//")) {
                // Stops before the line end, which still has to become a token of its own.
                take(rest.find('\n'));
            } else if (rest.starts_with("/*")) {
                take(std::min(rest.find("*/", 2), rest.size()) + 2);
            } else {
                return;
            }
        }
    }

    void readToken() {
        const char first = peek();
        if (first == '\n') {
            add(TokenKind::LineEnd, 1);
        } else if (isWordStart(first)) {
            add(TokenKind::Word, endOfRun(0, isWordPart));
        } else if (isDigit(first) || (first == '.' && isDigit(peek(1)))) {
            readNumber();
        } else if (first == '"') {
            readString(1);
        } else if (first == '\'') {
            readCharacter();
        } else if (first == '`') {
            readQuotedName();
        } else {
            readSymbol();
        }
    }

    std::size_t symbolLength() const {
        // Longer symbols are tried first, or `<<=` would be split into `<<` and `=`.
        if (rest.starts_with("<<=") || rest.starts_with(">>=")) return 3;
        const auto isAnyOf = [this](std::string_view symbols) { return symbols.find(peek()) != symbols.npos; };
        if (peek(1) == '=' && isAnyOf("=!<>+-*/%&|^:")) return 2;
        if (peek(1) == peek() && isAnyOf("<>+-&|.:")) return 2;
        if (!isAnyOf("()[]{},;.?:=!<>+-*/%&|^~")) failAt(position, "expected a name, a value or an operator");
        return 1;
    }

    void readSymbol() {
        const char symbol = add(TokenKind::Symbol, symbolLength()).text[0];
        if (symbol == '(' || symbol == '[' || symbol == '{') {
            open += symbol;
        } else if ((symbol == ')' || symbol == ']' || symbol == '}') && !open.empty()) {
            // Only the '}' that matches a "${" resumes the string, as an inner '{' is on the stack
            // above the '$'. `"a${b}c"` gives the string a, the symbol "${", the word b, the
            // symbol "}" and the string c.
            const bool resumesString = open.back() == '$' && symbol == '}';
            open.pop_back();
            if (resumesString) readString(0);
        }
    }

    void readQuotedName() {
        const std::size_t end = rest.find_first_of("`\n", 1);
        // An `end` of 1 means an empty name. If neither character is found, `end` is npos and
        // peek() gives '\0', so that fails as well.
        if (end == 1 || peek(end) != '`') failAt(position, "expected a name and a closing '`'");
        Token& token = add(TokenKind::QuotedName, end + 1);
        token.text = token.text.substr(1, end - 1);
    }

    void readNumber() {
        const std::size_t integerEnd = endOfRun(0, isDigit);
        std::size_t end = integerEnd;
        // The dot belongs to the number only if a digit follows, so `1..5` starts with the integer
        // 1 and leaves `..` to be read as a symbol.
        if (peek(end) == '.' && isDigit(peek(end + 1))) end = endOfRun(end + 1, isDigit);
        if (peek(end) == 'e' || peek(end) == 'E') {
            const std::size_t digits = end + (peek(end + 1) == '+' || peek(end + 1) == '-' ? 2 : 1);
            if (isDigit(peek(digits))) end = endOfRun(digits, isDigit);
        }
        // Takes all the letters and digits that follow, including a suffix or the rest of `0x1F`.
        // `12abc` is thus one invalid number and not a number and a name.
        Token& token = add(TokenKind::Number, endOfRun(end, isWordPart));
        const std::optional<Number> number = end == integerEnd ? toInteger(token.text) : toReal(token.text, end);
        if (!number) failAt(token.position, concat("expected a valid number, found '", token.text, "'"));
        token.number = *number;
    }

    static std::optional<Number> toReal(std::string_view text, std::size_t digitsEnd) {
        const std::string suffix = kelm::text::toUpper(text.substr(digitsEnd));
        if (suffix.empty()) return Number::parse(text, Kind::Double);
        if (suffix != "F" && suffix != "L") return std::nullopt;
        return Number::parse(text, suffix == "F" ? Kind::Float : Kind::LongDouble);
    }

    static std::optional<Number> toInteger(std::string_view text) {
        int base = 10;
        // A leading zero sets the base: `0x1F` is 31, `0b101` is 5 and `017` is 15, while a lone
        // `0` is decimal. In `08` the 8 is left over as a suffix, which integerKind() rejects.
        if (text.size() > 1 && text[0] == '0') {
            const char mark = kelm::text::toUpper(text[1]);
            base = mark == 'X' ? 16 : mark == 'B' ? 2 : 8;
            if (base != 8) text.remove_prefix(2);
        }
        std::uint64_t value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
        const auto kind = integerKind(value, kelm::text::toUpper({end, text.data() + text.size()}), base == 10);
        // The error covers both a value beyond 64 bits and a prefix without digits, as in `0x`.
        if (error != std::errc() || !kind) return std::nullopt;
        return Number{*kind, value};
    }

    /// Reads up to the closing quote or the next "${".
    void readString(std::size_t openingLength) {
        Token& token = add(TokenKind::String, openingLength);
        while (peek() != '"' && !rest.starts_with("${")) {
            if (rest.empty()) failAt(token.position, "expected a closing '\"' for this string");
            readLetter(token.string);
        }
        if (peek() == '"') {
            take(1);
        } else {
            // This may move the tokens, so `token` must not be used from here on.
            add(TokenKind::Symbol, 2);
            open += '$';
        }
    }

    void readCharacter() {
        Token& token = add(TokenKind::Number, 1);
        std::string letter;
        if (peek() != '\'') readLetter(letter);
        // Counts bytes, so a character that takes several in UTF-8 is refused, as is an empty pair
        // of quotes.
        if (letter.size() != 1 || take(1) != "'") failAt(token.position, "expected one character in single quotes");
        token.number = {Kind::Char, static_cast<std::uint64_t>(letter[0])};
    }

    /// Reads one character or one escape.
    void readLetter(std::string& text) {
        const std::string_view first = take(1);
        if (first != "\\") {
            text += first;
        } else if (const std::size_t index = std::string_view("'\"?$\\abfnrtv").find(peek()); index != text.npos) {
            take(1);
            // This list runs parallel to the one searched above: 'n' and the line feed are both at
            // index 8. An escape added to one needs its partner at the same place in the other.
            text += "'\"?$\\\a\b\f\n\r\t\v"[index];
        } else if (isDigit(peek())) {
            text += static_cast<char>(readCode(8, 1, 3));
        } else {
            readHexadecimalEscape(text);
        }
    }

    void readHexadecimalEscape(std::string& text) {
        const char mark = peek();
        if (mark != 'x' && mark != 'u' && mark != 'U') failAt(position, "expected a known escape after '\\'");
        take(1);
        // At most two digits belong to the code, so `\x414` is 'A' followed by '4'.
        if (mark == 'x') return text.push_back(static_cast<char>(readCode(16, 1, 2)));
        const std::uint32_t code = mark == 'u' ? readCode(16, 4, 4) : readCode(16, 8, 8);
        if (code > 0x10FFFF) failAt(position, "expected a Unicode character");
        appendUtf8(text, code);
    }

    std::uint32_t readCode(int base, std::size_t minDigits, std::size_t maxDigits) {
        std::uint32_t code = 0;
        // Stops at the first character that is no digit of the base, so `\9` finds no octal digit
        // and fails below. Eight hexadecimal digits, the longest code asked for, just fit into 32
        // bits.
        const char* end = std::from_chars(rest.data(), rest.data() + std::min(maxDigits, rest.size()), code, base).ptr;
        if (take(static_cast<std::size_t>(end - rest.data())).size() < minDigits) {
            failAt(position, "expected the digits of a character code");
        }
        return code;
    }

    std::string_view rest;
    Position position;
    std::string open;  ///< The brackets not yet closed; '$' for an interpolation.
    std::vector<Token> tokens;
};

}  // namespace

std::vector<Token> tokenize(std::string_view script) {
    return Lexer(script).run();
}

}  // namespace chaiscript::inline kelm_engine::detail
