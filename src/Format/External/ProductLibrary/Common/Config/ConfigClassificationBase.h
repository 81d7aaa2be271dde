#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Core/Export.h"
#include "Format/External/ProductLibrary/Common/log/Log.h"

namespace kelm::format::external::productlibrary::common::config {

/// The base of every record kind of the configuration file.
class KELM_API ClassificationBase {
public:
    /// The constant text that column 0 holds for this kind.
    virtual const char* recordKey() const = 0;
    virtual ~ClassificationBase();

    /// Fills the record from its line; here, `name` and `line`. An override rejects the line by returning false or by
    /// throwing `ConfigException`. This implementation leaves `columns` as they are, so an override may call it first.
    virtual bool initiate(std::vector<std::string>&& columns, log::Log& log, unsigned int lineNumber);

    std::string name;  ///< Column 1.
    std::uint32_t line = 0;
};

}  // namespace kelm::format::external::productlibrary::common::config
