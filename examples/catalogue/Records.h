// The record kinds that this converter adds to the library's unit records.
#pragma once

#include <KelmProductLibrary.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace catalogue {

namespace common = kelm::format::external::productlibrary::common;

/// TYPE;category;class;predefined type;[user-defined type;]   The category is the record's `name`.
struct TypeRecord : common::config::ClassificationBase {
    const char* recordKey() const override { return "TYPE"; }
    bool initiate(std::vector<std::string>&& columns, common::log::Log& log, unsigned int lineNumber) override;

    common::config::IfcObject object;
};

/// A record that gives a value to every product to which its target applies.
struct TargetRecord : common::config::ClassificationBase {
    bool initiate(std::vector<std::string>&& columns, common::log::Log& log, unsigned int lineNumber) override;

    common::config::AttributeOrProperty target;
    std::string source;
};

/// VALUE;target;column;
struct ValueRecord : TargetRecord {
    const char* recordKey() const override { return "VALUE"; }
};

/// SCRIPT;target;{script};
struct ScriptRecord : TargetRecord {
    const char* recordKey() const override { return "SCRIPT"; }
};

/// FILTER;{script};   The script is the record's `name`.
struct FilterRecord : common::config::ClassificationBase {
    const char* recordKey() const override { return "FILTER"; }
    bool initiate(std::vector<std::string>&& columns, common::log::Log& log, unsigned int lineNumber) override;
};

/// Faulty lines go to the log. Throws `kelm::exception` when the file cannot be opened.
std::shared_ptr<common::config::Config> readConfiguration(const std::filesystem::path& path, common::log::Log& log);

}  // namespace catalogue
