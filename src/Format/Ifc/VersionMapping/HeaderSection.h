#pragma once

#include <string>
#include <string_view>

#include "Format/Ifc/VersionMapping/FileHeader.h"

namespace kelm::ifc::versionmapping {

/// From "HEADER;" to "ENDSEC;" and its line end.
std::string headerSection(const FileHeader& header, std::string_view schemaName);

}  // namespace kelm::ifc::versionmapping
