#pragma once

#include "Core/Export.h"

namespace kelm::format::external::productlibrary::common::settings {

/// A converter's settings. A client may derive from it to add its own.
class KELM_API Settings {
public:
    virtual ~Settings() = default;

    /// After the conversion step, equal properties and equal quantities become one instance.
    bool shareProperties = false;
    /// Then the types' property sets and element quantities that are equal but for their global ids do: the first
    /// of them that has an id, if any has.
    bool sharePropertySets = false;
};

}  // namespace kelm::format::external::productlibrary::common::settings
