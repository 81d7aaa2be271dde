#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Core/Export.h"
#include "Core/Utilities/Template/KelmFactory.h"
#include "Format/External/ProductLibrary/Common/Config/ConfigClassificationBase.h"
#include "Format/External/ProductLibrary/Common/Config/ConfigException.h"
#include "Format/External/ProductLibrary/Common/log/Log.h"
#include "schema/SchemaPset.h"

namespace kelm::format::external::productlibrary::common::config {

using RecordRegistry =
    Factories<std::string, ClassificationBase, std::map<std::string, const FactoryPlant<ClassificationBase>*>>;

/// The records of a configuration file (docs/reference.md has its format). One thread at a time uses it.
class KELM_API Config {
public:
    Config();
    Config(const Config&) = delete;
    Config& operator=(const Config&) = delete;
    virtual ~Config();

    /// Appends a record of the client's own making. The reader does not call this.
    virtual void addRecord(std::unique_ptr<ClassificationBase>&& record);

    /// Replaces the records by those of the file. False, with nothing changed or logged, only when the file cannot be
    /// opened. **True does not mean that all was well**: a line that is rejected goes to `log`, and reading goes on.
    /// `schema` is not used and may be null.
    bool boReadFile(const std::filesystem::path& path, log::Log& log, const RecordRegistry& registry,
                    const ifc::def::SchemaPset* schema);

    /// The plants of "UNIT" and "UNIT_USERDEFINED". May be called from any thread. A client with kinds of its own
    /// fills a registry of its own, and can take these plants over into it. This one is destroyed at exit or
    /// unloading, so a global object's destructor must not use it; the records that it made stay valid.
    static const RecordRegistry& recordFactory();

    std::vector<std::unique_ptr<ClassificationBase>> records;  ///< In the order of the file.
};

}  // namespace kelm::format::external::productlibrary::common::config
