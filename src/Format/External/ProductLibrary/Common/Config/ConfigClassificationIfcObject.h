#pragma once

#include <optional>
#include <string>

#include "Core/Export.h"
#include "Format/External/ProductLibrary/Common/log/Log.h"

namespace kelm::format::external::productlibrary::common::config {

/// The class and predefined type of the type products to make.
class KELM_API IfcObject {
public:
    /// Tests the names against the schema "IFC4X3_TC1". A problem gives false and one log entry with `line`; a class
    /// without a PredefinedType gives false and only an assertion report. If the schema was missing at the process's
    /// first call, every call logs that and gives true.
    bool checkClass(log::Log& log, unsigned int line) const;

    std::string ifcClass;  ///< IfcTypeProduct or a descendant.
    std::string predefinedType;
    std::optional<std::string> userDefinedType;  ///< The ElementType; present exactly with "USERDEFINED".
};

}  // namespace kelm::format::external::productlibrary::common::config
