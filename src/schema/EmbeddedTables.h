// The texts of data/ifc. The build generates these functions.
#pragma once

#include <string_view>

namespace kelm::ifc::def::embedded {

std::string_view ifc4Schema();
std::string_view ifc4x3Add2Schema();
std::string_view ifc4x3Tc1Schema();
std::string_view ifc4x3Tc1Sets();

}  // namespace kelm::ifc::def::embedded
