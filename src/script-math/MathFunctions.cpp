/*
 * Registers a constant and a set of numeric functions in a ChaiScript engine under the names
 * scripts call. Most real functions pass through one helper that wraps a function pointer, while
 * the extremes are added as one overload per argument count, for `double` and for `int`. Both
 * conversions from real to integer share a range check, so a value that does not fit gives the
 * lowest `int` instead of an undefined cast.
 */
#include "script-math/MathFunctions.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <numbers>

namespace kelm::format::engine::chaiScript {
namespace {

using chaiscript::fun;

constexpr double pi = std::numbers::pi;
constexpr int lowestInt = std::numeric_limits<int>::min();

// Casting a double that does not fit into `int` is undefined, so the range is tested first. NaN
// fails the comparison too and gives `lowestInt`. For example, -2.7 gives -2, 2147483647.9 gives
// 2147483647, and 2147483648.0 gives `lowestInt`.
int truncateToInt(double x) {
    return std::fabs(x) < -static_cast<double>(lowestInt) ? static_cast<int>(x) : lowestInt;
}

/// Adds the overloads for two to five numbers. A later argument wins only if it is strictly better.
template <class T, class IsBetter>
void addExtreme(chaiscript::ChaiScript& chai, const char* name) {
    // Comparisons with NaN are false, so the position of a NaN matters: max(1, NaN) is 1, but
    // max(NaN, 1) is NaN.
    static constexpr auto best = [](T first, auto... others) {
        for (const T other : {others...}) {
            if (IsBetter()(other, first)) first = other;
        }
        return first;
    };
    chai.add(fun([](T a, T b) { return best(a, b); }), name);
    chai.add(fun([](T a, T b, T c) { return best(a, b, c); }), name);
    chai.add(fun([](T a, T b, T c, T d) { return best(a, b, c, d); }), name);
    chai.add(fun([](T a, T b, T c, T d, T e) { return best(a, b, c, d, e); }), name);
}

}  // namespace

void addMathFunctions(chaiscript::ChaiScript& chai) {
    // One wrapper type for all of these keeps the engine's templates from being compiled for each.
    const auto addReal = [&chai](const char* name, double (*function)(double)) {
        // The pointer is captured by value because the engine keeps the lambda after this call has
        // returned.
        chai.add(fun([function](double x) { return function(x); }), name);
    };

    // The engine refers to `pi` itself, which has static storage and so outlives every engine use
    // of it.
    chai.add_global_const(chaiscript::const_var(std::ref(pi)), "PI");
    addReal("abs", [](double x) { return std::fabs(x); });
    // The lowest `int` has no positive counterpart and `std::abs` of it is undefined, so it comes
    // back unchanged and still negative.
    chai.add(fun([](int x) { return x == lowestInt ? x : std::abs(x); }), "abs");
    addReal("acos", [](double x) { return std::acos(x); });
    addReal("asin", [](double x) { return std::asin(x); });
    addReal("atan", [](double x) { return std::atan(x); });
    chai.add(fun([](int x) { return static_cast<char>(x); }), "char");
    addReal("cos", [](double x) { return std::cos(x); });
    addReal("cosh", [](double x) { return std::cosh(x); });
    addReal("exp", [](double x) { return std::exp(x); });
    // Plain `char` is unsigned on some platforms. Going through `signed char` gives -128 to 127 on
    // each of them, so byte 0xC4 is -60.
    chai.add(fun([](char c) -> int { return static_cast<signed char>(c); }), "ichar");
    chai.add(fun([](double x) { return truncateToInt(x); }), "int");
    addReal("log", [](double x) { return std::log(x); });
    addReal("lgo10", [](double x) { return std::log10(x); });  // Spelt as existing scripts spell it.
    addExtreme<double, std::greater<>>(chai, "max");
    addExtreme<int, std::greater<>>(chai, "max");
    addExtreme<double, std::less<>>(chai, "min");
    addExtreme<int, std::less<>>(chai, "min");
    // The result takes the sign of the dividend: mod(-7, 3) is -1.
    chai.add(fun([](double a, double b) { return std::fmod(a, b); }), "mod");
    // Halves round away from zero, so 2.5 gives 3 and -2.5 gives -3. The result type is `long`,
    // but the range remains that of `int`.
    chai.add(fun([](double x) -> long { return truncateToInt(std::round(x)); }), "nint");
    addReal("sin", [](double x) { return std::sin(x); });
    addReal("sinh", [](double x) { return std::sinh(x); });
    addReal("sqrt", [](double x) { return std::sqrt(x); });
    addReal("tan", [](double x) { return std::tan(x); });
    chai.add(fun([](double a, double b) { return std::pow(a, b); }), "pow");
    addReal("round", [](double x) { return std::round(x); });
}

}  // namespace kelm::format::engine::chaiScript
