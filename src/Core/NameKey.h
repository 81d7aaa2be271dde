#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kelm {

/// A name with its hash, for searching an index that is sorted by hash. It does not own the text.
struct NameKey {
    const char* text = "";
    std::size_t length = 0;
    std::uint32_t hash = 0;

    constexpr std::string_view view() const { return {text, length}; }
};

/// 32-bit FNV-1a, except that each character is widened with its sign: it differs from the published function for
/// bytes from 0x80 on.
constexpr std::uint32_t nameHash(std::string_view name) {
    std::uint32_t hash = 0x811c9dc5;
    for (const char character : name) {
        hash ^= static_cast<std::uint32_t>(static_cast<std::int8_t>(character));
        hash *= 0x01000193;
    }
    return hash;
}

constexpr NameKey makeNameKey(std::string_view name) {
    return {name.data(), name.size(), nameHash(name)};
}

}  // namespace kelm
