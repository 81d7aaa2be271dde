/*
 * Splits, trims and indexes byte strings for the scripts. The split function cuts with splitAtChar
 * and wraps each piece in a shared pointer, the element form that atOr reads back.
 */
#include "Format/External/ProductLibrary/Common/scripting/StringFunctions.h"

#include <algorithm>

namespace kelm::format::external::productlibrary::common::scripting {

void splitAtChar(std::string_view text, char delimiter, std::vector<std::string>& pieces) {
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = std::min(text.find(delimiter, start), text.size());
        pieces.emplace_back(text.substr(start, end - start));
        // Skips the delimiter. "a;;b;" gives "a", "" and "b": after the last delimiter the start
        // equals the size, which ends the loop.
        start = end + 1;
    }
}

void trimLeft(std::string& text, std::function<bool(char)> predicate) {
    text.erase(text.begin(), std::find_if_not(text.begin(), text.end(), std::move(predicate)));
}

void trimRight(std::string& text, std::function<bool(char)> predicate) {
    // The base of the reverse iterator lies just behind the last character to keep, so the erasure
    // starts there.
    text.erase(std::find_if_not(text.rbegin(), text.rend(), std::move(predicate)).base(), text.end());
}

StringVector split(const std::string& text, char delimiter) {
    std::vector<std::string> pieces;
    splitAtChar(text, delimiter, pieces);
    StringVector list;
    list.reserve(pieces.size());
    for (std::string& piece : pieces) list.push_back(std::make_shared<std::string>(std::move(piece)));
    return list;
}

std::string atOr(const StringVector& list, std::size_t index, const std::string& fallback) {
    if (index >= list.size()) return fallback;
    return list[index] ? *list[index] : std::string();
}

}  // namespace kelm::format::external::productlibrary::common::scripting
