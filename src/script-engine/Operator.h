/*
 * Defines the binary operators as an enum and a parallel table with each one's symbol and
 * precedence. The enum's value is the index into the table, so a symbol found at some position
 * yields its operator, and an operator yields its symbol. `compare` applies the comparisons to any
 * type that has them.
 */
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace chaiscript::inline kelm_engine::detail {

/// The binary operators other than && and ||: first the comparisons, then those that combine with '='.
// clang-format off
enum class Operator : unsigned char {
    // The order matters twice: it must match `operators`, and isComparison takes whatever stands
    // before Add for a comparison. A new operator needs the same place in both lists.
    Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual,
    Add, Subtract, Multiply, Divide, Remainder, ShiftLeft, ShiftRight, BitAnd, BitXor, BitOr
};
// clang-format on

struct OperatorSyntax {
    std::string_view symbol;
    int precedence;  ///< Higher binds tighter; 1 and 2 are || and &&.
};

/// In the order of Operator.
inline constexpr std::array<OperatorSyntax, 16> operators{{{"==", 6},
                                                           {"!=", 6},
                                                           {"<", 7},
                                                           {"<=", 7},
                                                           {">", 7},
                                                           {">=", 7},
                                                           {"+", 9},
                                                           {"-", 9},
                                                           {"*", 10},
                                                           {"/", 10},
                                                           {"%", 10},
                                                           {"<<", 8},
                                                           {">>", 8},
                                                           {"&", 5},
                                                           {"^", 4},
                                                           {"|", 3}}};

constexpr std::string_view symbolOf(Operator op) {
    return operators[static_cast<std::size_t>(op)].symbol;
}

constexpr bool isComparison(Operator op) {
    return op < Operator::Add;
}

template <class T>
bool compare(Operator op, const T& a, const T& b) {
    // An operator from Add onwards would be treated as >=, so ask isComparison first, as
    // applyToNumbers does. With NaN on either side, only NotEqual is true.
    switch (op) {
        case Operator::Equal: return a == b;
        case Operator::NotEqual: return a != b;
        case Operator::Less: return a < b;
        case Operator::LessEqual: return a <= b;
        case Operator::Greater: return a > b;
        default: return a >= b;
    }
}

}  // namespace chaiscript::inline kelm_engine::detail
