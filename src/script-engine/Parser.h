#pragma once

#include <memory>
#include <string_view>

#include "script-engine/StackGauge.h"
#include "script-engine/Syntax.h"

namespace chaiscript::inline kelm_engine::detail {

/// Throws an error that names the position and what was expected there.
std::shared_ptr<Program> parse(std::string_view script, const StackGauge& stack);

}  // namespace chaiscript::inline kelm_engine::detail
