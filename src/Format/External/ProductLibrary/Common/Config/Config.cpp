#include "Format/External/ProductLibrary/Common/Config/Config.h"

#include <fstream>
#include <system_error>
#include <typeinfo>

#include "Format/External/ProductLibrary/Common/Config/ConfigClassificationRecordUnit.h"

namespace kelm::format::external::productlibrary::common::config {
namespace {

constexpr std::size_t none = std::string::npos;

/// The position after the '}' that matches the '{' at `open`; the line's size when there is none.
std::size_t endOfBraceGroup(const std::string& line, std::size_t open) {
    std::size_t position = open + 1;
    for (std::size_t depth = 1; depth > 0 && position < line.size(); ++position) {
        if (line[position] == '{') ++depth;
        if (line[position] == '}') --depth;
    }
    return position;
}

/// Only a ';' ends a column, so whatever follows the last one is dropped: a carriage return too.
std::vector<std::string> splitColumns(const std::string& line) {
    std::vector<std::string> columns;
    if (line.starts_with('#')) return columns;
    std::size_t start = 0;
    std::size_t searchFrom = 0;
    while (searchFrom < line.size()) {
        if (searchFrom == start && line[start] == '{') searchFrom = endOfBraceGroup(line, start);
        const std::size_t separator = line.find(';', searchFrom);
        if (separator == none) break;
        searchFrom = separator + 1;
        if (separator > 0 && line[separator - 1] != '\\') {
            columns.push_back(line.substr(start, separator - start));
            start = searchFrom;
        }
        if (line[searchFrom] == '#') break;
    }
    return columns;
}

std::string textOf(const std::exception& error) {
    // What the bare base class says differs between runtimes, and is never more than its own name.
    const char* text = typeid(error) == typeid(std::exception) ? nullptr : error.what();
    return text && *text ? text : "Unknown exception";
}

void readRecord(std::vector<std::string> columns, unsigned int line, log::Log& log, const RecordRegistry& registry,
                std::vector<std::unique_ptr<ClassificationBase>>& records) {
    try {
        std::unique_ptr<ClassificationBase> record(registry.factory(columns.front()).create());
        if (!record) {
            log.add(line, "Illegal key name: " + columns.front());
        } else if (record->initiate(std::move(columns), log, line)) {
            records.push_back(std::move(record));
        } else {
            log.add(line, "Error in values");
        }
    } catch (const ConfigException& error) {
        log.add(line, error.what());
    } catch (const std::exception& error) {
        log.add(line, "Exception: " + textOf(error));
    }
}

template <class... Records>
RecordRegistry registryOf() {
    RecordRegistry registry;
    (registry.registerPlant(Factory<ClassificationBase, Records>(), Records().recordKey()), ...);
    return registry;
}

}  // namespace

Config::Config() = default;

Config::~Config() = default;

void Config::addRecord(std::unique_ptr<ClassificationBase>&& record) {
    records.push_back(std::move(record));
}

bool Config::boReadFile(const std::filesystem::path& path, log::Log& log, const RecordRegistry& registry,
                        const ifc::def::SchemaPset* /*schema*/) {
    // Binary, because text mode on Windows would take a Ctrl-Z for the end of the file. On Linux a directory opens.
    std::ifstream file(path, std::ios::binary);
    std::error_code ignored;
    if (!file.is_open() || std::filesystem::is_directory(path, ignored)) return false;

    records.clear();
    unsigned int lineNumber = 1;
    for (std::string line; std::getline(file, line); ++lineNumber) {
        std::vector<std::string> columns = splitColumns(line);
        if (!columns.empty()) readRecord(std::move(columns), lineNumber, log, registry, records);
    }
    if (file.bad()) log.add(lineNumber, "Error reading file");
    return true;
}

const RecordRegistry& Config::recordFactory() {
    static const RecordRegistry registry = registryOf<ClassificationRecordUnit, ClassificationRecordUserDefinedUnit>();
    return registry;
}

}  // namespace kelm::format::external::productlibrary::common::config
