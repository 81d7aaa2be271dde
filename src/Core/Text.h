// Internal text helpers. None of them depends on the locale.
#pragma once

#include <algorithm>
#include <charconv>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelm::text {

inline constexpr std::string_view whiteSpace = " \t\n\v\f\r";

// Changes ASCII letters only; the bytes of a longer UTF-8 sequence stay as they are.
constexpr char toUpper(char character) {
    return character >= 'a' && character <= 'z' ? static_cast<char>(character - 'a' + 'A') : character;
}

inline std::string toUpper(std::string_view text) {
    std::string upper(text);
    for (char& character : upper) character = toUpper(character);
    return upper;
}

constexpr bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return a == b || std::ranges::equal(a, b, [](char x, char y) { return toUpper(x) == toUpper(y); });
}

constexpr std::string_view trimFront(std::string_view text) {
    // For a text of nothing but white space the search gives npos, and substr would throw for a
    // start beyond the end; the minimum makes it an empty view.
    return text.substr(std::min(text.find_first_not_of(whiteSpace), text.size()));
}

constexpr std::string_view trim(std::string_view text) {
    text = trimFront(text);
    // If nothing is left, the search gives npos, and adding 1 wraps it to a length of 0.
    return text.substr(0, text.find_last_not_of(whiteSpace) + 1);
}

/// Prepares a number for std::from_chars, which takes no plus sign.
constexpr std::string_view withoutPlusSign(std::string_view text) {
    // The plus sign of "+-5" stays, so that the text is refused and not read as -5.
    return text.starts_with('+') && !text.starts_with("+-") ? text.substr(1) : text;
}

/// No value unless std::from_chars reads all of the text.
template <class Number>
std::optional<Number> toNumber(std::string_view text) {
    Number number{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // Both tests are needed: "12abc" is read without an error but stops early, and a number too
    // large for the type gives an error.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return number;
}

/// Every piece between separators, empty ones included: n separators give n + 1 pieces.
template <class Piece = std::string_view>
std::vector<Piece> split(std::string_view text, char separator) {
    std::vector<Piece> pieces;
    pieces.reserve(static_cast<std::size_t>(std::ranges::count(text, separator)) + 1);
    // The comparison includes the size, so that a separator at the end still gives its empty
    // piece: "a," yields "a" with the next start at 2, then an empty piece. An empty text gives
    // one empty piece.
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find(separator, start), text.size());
        pieces.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

// Needs at least one piece, and each must convert to a std::string_view.
template <class... Pieces>
std::string concat(const Pieces&... pieces) {
    std::string text;
    for (const std::string_view piece : {std::string_view(pieces)...}) text += piece;
    return text;
}

}  // namespace kelm::text
