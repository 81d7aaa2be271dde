// Which unit a number is measured in.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "data-model/FcBase.h"

namespace kelm::fc {

/// "LENGTHUNIT" for an attribute that holds a length; no value for one that holds no measure.
std::optional<std::string> unitTypeOfAttribute(const FcBase& entity, std::string_view attributeName);

/// No value unless the attribute holds a number.
std::optional<double> attributeInSiUnit(const Data& data, const FcBase& entity, std::string_view attributeName);

}  // namespace kelm::fc
