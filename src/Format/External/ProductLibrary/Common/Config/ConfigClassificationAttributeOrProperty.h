#pragma once

#include <optional>
#include <string>

#include "Core/Export.h"
#include "Format/External/ProductLibrary/Common/log/Log.h"

namespace kelm::format::external::productlibrary::common::config {

/// Where a value goes: an attribute of a class, a property of a property set or a quantity of a quantity set.
class KELM_API AttributeOrProperty {
public:
    /// Takes "owner.name" or "owner.name.attributeToSet". Further parts are dropped, and fields beyond the parts that
    /// the text has keep what they held.
    void setValue(const std::string& text);

    /// Tests `owner` and `name`, but not `attributeToSet`, against the schema "IFC4X3_TC1". A problem gives false and
    /// one log entry with `line`. If the schema was missing at the process's first call, every call logs that and
    /// gives true.
    bool checkClass(log::Log& log, unsigned int line) const;

    std::string owner;
    std::string name;
    /// The attribute of the property or quantity that takes the value, when that is not its own value.
    std::optional<std::string> attributeToSet;
};

}  // namespace kelm::format::external::productlibrary::common::config
