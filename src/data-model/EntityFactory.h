#pragma once

#include <memory>
#include <string_view>

#include "data-model/FcBase.h"

namespace kelm::fc {

/// A new entity of the IFC class, or an empty pointer when the model cannot make one.
std::shared_ptr<FcBase> makeEntityOfClass(std::string_view className);

}  // namespace kelm::fc
