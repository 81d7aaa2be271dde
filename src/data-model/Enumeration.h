#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace kelm::fc::details {

/// The enumerators of "A, B, C" as zero-terminated texts, cut apart at build time.
template <std::size_t Size>
class EnumeratorNames {
public:
    constexpr explicit EnumeratorNames(const char (&list)[Size]) {
        for (std::size_t i = 0; i + 1 < Size; ++i) {
            if (list[i] == ',' || list[i] == ' ') continue;
            if (i == 0 || characters[i - 1] == '\0') starts[count++] = static_cast<std::uint16_t>(i);
            characters[i] = list[i];
        }
    }

    constexpr const char* nameOf(std::uint32_t value) const { return value < count ? &characters[starts[value]] : ""; }

    template <class Enum>
    constexpr std::optional<Enum> valueOf(std::string_view name) const {
        for (std::uint32_t value = 0; value < count; ++value) {
            if (name == nameOf(value)) return static_cast<Enum>(value);
        }
        return std::nullopt;
    }

private:
    std::array<char, Size> characters{};
    std::array<std::uint16_t, Size / 2> starts{};
    std::uint32_t count = 0;
};

}  // namespace kelm::fc::details

/// Declares the class `Name` around an `Enum` of the given enumerators. `enumFromName` takes exactly an enumerator's
/// name; `nameFromEnum` gives a constant text, the empty one for a value outside the enumeration.
#define KELM_FC_ENUM(Name, ...)                                                                         \
    class Name {                                                                                        \
    public:                                                                                             \
        enum Enum : std::uint32_t { __VA_ARGS__ };                                                      \
        static std::optional<Enum> enumFromName(const char* name) { return names.valueOf<Enum>(name); } \
        static const char* nameFromEnum(Enum value) { return names.nameOf(value); }                     \
                                                                                                        \
    private:                                                                                            \
        static constexpr details::EnumeratorNames names{#__VA_ARGS__};                                  \
    };                                                                                                  \
    Name wrapperOf(Name::Enum) /* Never defined: it lets templates find the class from its Enum. */
