#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "Core/Text.h"

namespace chaiscript::inline kelm_engine::detail {

using kelm::text::concat;

struct Position {
    unsigned line = 1;
    unsigned column = 1;
};

/// A failure of running code. The evaluator adds the position when it leaves the engine.
struct RunError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

template <class... Pieces>
[[noreturn]] void fail(const Pieces&... pieces) {
    throw RunError(concat(pieces...));
}

[[noreturn]] inline void failAt(Position position, std::string_view message) {
    throw std::runtime_error(concat("Error at line ", std::to_string(position.line), ", column ",
                                    std::to_string(position.column), ": ", message));
}

inline constexpr std::string_view needsChaiScript = " needs a library built on ChaiScript (KELM_USE_CHAISCRIPT)";

}  // namespace chaiscript::inline kelm_engine::detail
