#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "script-engine/Operator.h"
#include "script-engine/Value.h"

namespace chaiscript::inline kelm_engine::detail {

constexpr bool isReal(Kind kind) {
    return kind >= Kind::Float && kind <= Kind::LongDouble;
}

/// A number of any of C++'s arithmetic types, with C++'s promotions and none of its undefined behaviour: integers
/// wrap, and a real that does not fit a signed integer gives its lowest value. A long double has a double's precision.
struct Number {
    Kind kind = Kind::Int;
    std::uint64_t bits = 0;  ///< An integer, sign-extended.
    double real = 0;

    static Number of(const Value& value);

    /// The number at the start of `text`, after any white space: 0 if there is none, the nearest if out of range.
    static Number parse(std::string_view text, Kind kind);

    Number to(Kind target) const;
    Value toValue() const;
    Value toConstant() const;

    /// Overwrites the number in `target`, which keeps its type.
    void storeIn(const Value& target) const;

    /// Six significant digits for a real, the character itself for a char.
    std::string toText() const;
};

/// The highest value of an integer kind.
std::uint64_t highest(Kind kind);

bool compareNumbers(Operator op, Number a, Number b);

/// Fails for an integer division by zero or with overflow, an oversized shift, and an integer operator on a real.
Number calculate(Operator op, Number a, Number b);

/// A constant: the result of a comparison or of a calculation.
Value applyToNumbers(Operator op, const Value& a, const Value& b);

/// A number as a position or a count; a negative one is beyond every size.
std::size_t toSize(const Value& value);

}  // namespace chaiscript::inline kelm_engine::detail
