/*
 * Does arithmetic on script numbers of any C++ type through one common form, Number. An operand is
 * read from its Value into 64 sign-extended bits or a double, both operands are brought to a
 * common kind, and the result is computed at that full size and cut back to the kind by `to`.
 * withType turns a kind known at run time into a compile-time type, and the conversions all rest
 * on it.
 */
#include "script-engine/Number.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <optional>

#include "script-engine/Error.h"

namespace chaiscript::inline kelm_engine::detail {
namespace {

/// Calls `action` with a zero of the kind's type.
template <class Action>
auto withType(Kind kind, Action action) {
    // Each branch is compiled, so `action` must return the same type for all of them. A kind not
    // listed is treated as long double, so callers must pass the kind of a number.
    switch (kind) {
        case Kind::Char: return action('\0');
        case Kind::SignedChar: return action(static_cast<signed char>(0));
        case Kind::UnsignedChar: return action(static_cast<unsigned char>(0));
        case Kind::Short: return action(static_cast<short>(0));
        case Kind::UnsignedShort: return action(static_cast<unsigned short>(0));
        case Kind::Int: return action(0);
        case Kind::Unsigned: return action(0U);
        case Kind::Long: return action(0L);
        case Kind::UnsignedLong: return action(0UL);
        case Kind::LongLong: return action(0LL);
        case Kind::UnsignedLongLong: return action(0ULL);
        case Kind::Float: return action(0.0F);
        case Kind::Double: return action(0.0);
        default: return action(0.0L);
    }
}

bool isSigned(Kind kind) {
    return withType(kind, []<class T>(T) { return std::is_signed_v<T>; });
}

// In bits, measured on the platform: a long has 32 on Windows and 64 on most other 64-bit systems.
std::size_t width(Kind kind) {
    return withType(kind, [](auto zero) { return 8 * sizeof zero; });
}

std::int64_t signedValue(Number number) {
    return static_cast<std::int64_t>(number.bits);
}

template <class T>
Number numberFrom(T value) {
    if constexpr (std::is_floating_point_v<T>) {
        return {kindOf<T>, 0, static_cast<double>(value)};
    } else {
        // The cast extends the sign of a signed type: a signed char of -1 becomes 64 ones, while
        // an unsigned char of 255 stays 255.
        return {kindOf<T>, static_cast<std::uint64_t>(value)};
    }
}

template <class T>
T truncate(double real) {
    using Signed = std::make_signed_t<T>;
    // Casting a double that does not fit is undefined, so the range is checked first. The bounds
    // are powers of two, which a double holds exactly, unlike the highest 64-bit integer. For an
    // int, 3e9 is not below 2147483648 and gives -2147483648. For an unsigned, -1.0 goes through
    // the signed type and gives 4294967295. NaN fails each comparison and ends at the lowest
    // value.
    const auto lowest = static_cast<double>(std::numeric_limits<Signed>::min());
    if (real >= 0 && real < (std::is_signed_v<T> ? -lowest : -2 * lowest)) return static_cast<T>(real);
    return static_cast<T>(real < 0 && real >= lowest ? static_cast<Signed>(real) : std::numeric_limits<Signed>::min());
}

template <class T>
T convert(Number number) {
    if (!isReal(number.kind)) {
        // A signed source must be read as signed, or -1 would become about 1.8e19 as a double.
        return isSigned(number.kind) ? static_cast<T>(signedValue(number)) : static_cast<T>(number.bits);
    }
    // Decided at compile time because truncate needs a signed counterpart of T, which a real type
    // does not have.
    if constexpr (std::is_floating_point_v<T>) {
        return static_cast<T>(number.real);
    } else {
        return truncate<T>(number.real);
    }
}

Kind commonKind(Kind a, Kind b) {
    // Relies on the order of Kind: types of higher rank come later, and each signed type stands
    // directly before its unsigned one. Anything below Int is raised to Int. Where long has 32
    // bits, Unsigned with Long loses values, as Long is no wider, so the result is the next kind,
    // UnsignedLong.
    const Kind lower = std::max(std::min(a, b), Kind::Int);
    const Kind higher = std::max({a, b, Kind::Int});
    const bool losesValues = !isReal(higher) && isSigned(higher) && !isSigned(lower) && width(lower) == width(higher);
    return losesValues ? static_cast<Kind>(static_cast<int>(higher) + 1) : higher;
}

double calculateReal(Operator op, double a, double b) {
    static_assert(std::numeric_limits<double>::is_iec559, "division by zero must give an infinity");
    switch (op) {
        case Operator::Add: return a + b;
        case Operator::Subtract: return a - b;
        case Operator::Multiply: return a * b;
        case Operator::Divide: return a / b;
        default: fail("expected integers for '", symbolOf(op), "'");
    }
}

std::uint64_t divide(Operator op, Number a, Number b) {
    // Both operands must already be of the same kind, as calculate makes them.
    if (b.bits == 0) fail("division by zero");
    if (!isSigned(a.kind)) return op == Operator::Divide ? a.bits / b.bits : a.bits % b.bits;
    // The complement of the highest value is the lowest one, sign-extended: for an int,
    // ~0x7FFFFFFF is -2147483648 in 64 bits. Its quotient by -1 has no place in the kind, and for
    // 64 bits even the remainder would be undefined.
    if (signedValue(b) == -1 && a.bits == ~highest(a.kind)) fail("the division overflows");
    return static_cast<std::uint64_t>(op == Operator::Divide ? signedValue(a) / signedValue(b)
                                                             : signedValue(a) % signedValue(b));
}

std::uint64_t shift(Operator op, Number a, Number b) {
    // A negative count is sign-extended to a huge unsigned number, so this one comparison refuses
    // it too.
    if (b.bits >= width(a.kind)) fail("expected a shift by 0 to ", std::to_string(width(a.kind) - 1), " bits");
    if (op == Operator::ShiftLeft) return a.bits << b.bits;
    return isSigned(a.kind) ? static_cast<std::uint64_t>(signedValue(a) >> b.bits) : a.bits >> b.bits;
}

std::uint64_t calculateInteger(Operator op, Number a, Number b) {
    switch (op) {
        // Unsigned arithmetic wraps where signed would be undefined, and the low bits are the same
        // for both. As ints, 2147483647 + 1 gives 0x80000000 here, which calculate's final
        // conversion turns into -2147483648.
        case Operator::Add: return a.bits + b.bits;
        case Operator::Subtract: return a.bits - b.bits;
        case Operator::Multiply: return a.bits * b.bits;
        case Operator::BitAnd: return a.bits & b.bits;
        case Operator::BitXor: return a.bits ^ b.bits;
        case Operator::BitOr: return a.bits | b.bits;
        default: return divide(op, a, b);
    }
}

std::optional<double> parseMagnitude(std::string_view text) {
    double real = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), real);
    // from_chars would also accept "inf", "nan" and a second minus sign. Empty text is refused
    // here as well.
    if (text.find_first_of("0123456789.") != 0 || error == std::errc::invalid_argument) return std::nullopt;
    // When out of range, from_chars leaves `real` untouched for both the too large and the too
    // small, so the text has to tell them apart: 1e400 gives the highest double, 1e-400 gives 0.
    if (error != std::errc::result_out_of_range) return real;
    text = text.substr(0, static_cast<std::size_t>(end - text.data()));
    const std::size_t exponent = text.find_first_of("eE");
    const bool isTiny = exponent != text.npos ? text[exponent + 1] == '-' : text[text.find_first_not_of('0')] == '.';
    return isTiny ? 0 : std::numeric_limits<double>::max();
}

}  // namespace

std::uint64_t highest(Kind kind) {
    // For an int, 64 ones shifted right by 32 + 1 leave 0x7FFFFFFF; for an unsigned char, a shift
    // by 56 leaves 255.
    return ~std::uint64_t{0} >> (64 - width(kind) + (isSigned(kind) ? 1 : 0));
}

Number Number::of(const Value& value) {
    return withType(detail::kind(value), [&]<class T>(T) { return numberFrom(as<T>(value)); });
}

Number Number::parse(std::string_view text, Kind kind) {
    text = kelm::text::trimFront(text);
    const bool negative = text.starts_with('-');
    // The sign is taken by hand, since from_chars accepts no plus, and no minus for an unsigned
    // type.
    if (negative || text.starts_with('+')) text.remove_prefix(1);
    if (isReal(kind)) {
        const std::optional<double> real = parseMagnitude(text);
        return numberFrom(real && negative ? -*real : real.value_or(0)).to(kind);
    }

    // A signed kind reaches one further below zero: for an int, "-2147483648" is kept while
    // "2147483648" becomes 2147483647.
    const std::uint64_t limit = highest(kind) + (negative && isSigned(kind) ? 1 : 0);
    std::uint64_t magnitude = 0;
    const auto error = std::from_chars(text.data(), text.data() + text.size(), magnitude).ec;
    // On overflow from_chars leaves `magnitude` at 0, so the error must be tested as well.
    if (error == std::errc::result_out_of_range || magnitude > limit) magnitude = limit;
    return numberFrom(negative ? 0 - magnitude : magnitude).to(kind);
}

Number Number::to(Kind target) const {
    // Passing through T is what wraps an integer: 300 as an unsigned char becomes 44.
    return withType(target, [this]<class T>(T) { return numberFrom(convert<T>(*this)); });
}

Value Number::toValue() const {
    return withType(kind, [this]<class T>(T) { return box(convert<T>(*this)); });
}

Value Number::toConstant() const {
    Value value = toValue();
    Cell::of(value).isConst = true;
    return value;
}

void Number::storeIn(const Value& target) const {
    // The target's kind selects T, so -1 stored in an unsigned char becomes 255.
    withType(detail::kind(target), [&]<class T>(T) { as<T>(target) = convert<T>(*this); });
}

std::string Number::toText() const {
    if (kind == Kind::Char) return std::string(1, static_cast<char>(bits));
    if (!isReal(kind)) return isSigned(kind) ? std::to_string(signedValue(*this)) : std::to_string(bits);
    // Six digits with sign, point and exponent, as in -1.23457e-308, fit easily, so the error code
    // is not examined.
    char digits[32];
    return {digits, std::to_chars(digits, digits + sizeof digits, real, std::chars_format::general, 6).ptr};
}

bool compareNumbers(Operator op, Number a, Number b) {
    // As in C++, -1 < 1U is false, because -1 becomes 4294967295 in the common kind.
    const Kind common = commonKind(a.kind, b.kind);
    a = a.to(common);
    b = b.to(common);
    if (isReal(common)) return compare(op, a.real, b.real);
    return isSigned(common) ? compare(op, signedValue(a), signedValue(b)) : compare(op, a.bits, b.bits);
}

Number calculate(Operator op, Number a, Number b) {
    // A shift with a real operand goes on to calculateReal, which refuses it.
    if ((op == Operator::ShiftLeft || op == Operator::ShiftRight) && !isReal(a.kind) && !isReal(b.kind)) {
        const Kind promoted = commonKind(a.kind, Kind::Int);  // The count's type does not matter.
        // `b` keeps its own kind, so that shift sees the count before any narrowing.
        return numberFrom(shift(op, a.to(promoted), b)).to(promoted);
    }
    const Kind common = commonKind(a.kind, b.kind);
    a = a.to(common);
    b = b.to(common);
    return (isReal(common) ? numberFrom(calculateReal(op, a.real, b.real)) : numberFrom(calculateInteger(op, a, b)))
        .to(common);
}

Value applyToNumbers(Operator op, const Value& a, const Value& b) {
    if (isComparison(op)) return constant(compareNumbers(op, Number::of(a), Number::of(b)));
    return calculate(op, Number::of(a), Number::of(b)).toConstant();
}

std::size_t toSize(const Value& value) {
    return convert<std::size_t>(Number::of(value));
}

}  // namespace chaiscript::inline kelm_engine::detail
