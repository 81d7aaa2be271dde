#pragma once

#include <string>

#include "Core/Exception.h"
#include "Core/Export.h"

namespace kelm::format::external::productlibrary::common::config {

/// What a record throws for an error in its columns. The reader logs the message as it stands.
class KELM_API ConfigException : public kelm::exception {
public:
    explicit ConfigException(const std::string& text) : kelm::exception(text) {}
};

}  // namespace kelm::format::external::productlibrary::common::config
