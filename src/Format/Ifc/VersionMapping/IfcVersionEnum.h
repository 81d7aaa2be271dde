#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string_view>

#include "Core/Assert.h"

namespace kelm::ifc::versionmapping {

/// The versions that the writer knows. Many readers refuse the identifier IFC4X3_TC1 and take the other two.
enum class IfcVersion : std::uint32_t { IFC4 = 2, IFC4X3_TC1 = 3, IFC4X3_ADD2 = 4 };

/// The schema identifier; empty for a value that is no version.
constexpr std::string_view ifcVersionToString(IfcVersion version) {
    switch (version) {
        case IfcVersion::IFC4: return "IFC4";
        case IfcVersion::IFC4X3_TC1: return "IFC4X3_TC1";
        case IfcVersion::IFC4X3_ADD2: return "IFC4X3_ADD2";
    }
    return {};
}

/// No value unless the text is exactly a version's identifier.
constexpr std::optional<IfcVersion> findIfcVersion(std::string_view name) {
    for (const IfcVersion version : {IfcVersion::IFC4, IfcVersion::IFC4X3_TC1, IfcVersion::IFC4X3_ADD2}) {
        if (name == ifcVersionToString(version)) return version;
    }
    return std::nullopt;
}

/// A text that names no version makes an assertion report and gives IFC4.
inline IfcVersion stringToIfcVersion(std::string_view name) {
    if (const auto version = findIfcVersion(name)) return *version;
    assert::report("Unknown IFC version", "kelm::ifc::versionmapping::stringToIfcVersion",
                   "Format/Ifc/VersionMapping/IfcVersionEnum", 52);
    return IfcVersion::IFC4;
}

}  // namespace kelm::ifc::versionmapping
