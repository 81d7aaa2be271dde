#pragma once

#include <chaiscript/chaiscript.hpp>

namespace kelm::format::engine::chaiScript {

/// Adds the constant PI and the math functions. None checks its domain: outside it the result is NaN or an infinity,
/// and -2147483648 from `int` and `nint`.
void addMathFunctions(chaiscript::ChaiScript& chai);

}  // namespace kelm::format::engine::chaiScript
