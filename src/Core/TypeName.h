#pragma once

#include <string>
#include <typeinfo>

#include "Core/Export.h"

namespace kelm {

/// "class " and the qualified name of a class, with every compiler.
KELM_API std::string readableClassName(const std::type_info& type);

}  // namespace kelm
