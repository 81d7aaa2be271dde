#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace kelm::fc {

/// A BOOLEAN or LOGICAL.
enum class Logical { No, Yes, Unknown };

struct Enumerator {
    std::string_view name;  ///< A constant, zero-terminated text.

    friend auto operator<=>(const Enumerator&, const Enumerator&) = default;
};

struct Binary {
    std::string hexDigits;  ///< In upper case.

    friend auto operator<=>(const Binary&, const Binary&) = default;
};

/// A value that is no entity; `std::monostate` when there is none.
using SimpleValue = std::variant<std::monostate, double, std::int64_t, std::string, Logical, Enumerator, Binary,
                                 std::vector<double>, std::vector<std::int64_t>>;

}  // namespace kelm::fc
