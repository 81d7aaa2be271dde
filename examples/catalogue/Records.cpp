/*
 * Reads a configuration file into records of four kinds, beside the library's units. The registry
 * maps each key to a factory, and the initiate() of a record checks the number of columns, copies
 * what it needs and passes the columns on to the base. When the file is read, readConfiguration()
 * looks for repeated records, which takes all of them at once.
 */
#include "Records.h"

#include <set>
#include <utility>

#include "Platform.h"

namespace catalogue {
namespace {

using namespace common::config;
using common::log::Log;

/// Empty columns at the end, which spreadsheets add, are dropped first.
void requireColumns(std::vector<std::string>& columns, std::size_t least, std::size_t most, const std::string& form) {
    while (columns.size() > least && columns.back().empty()) columns.pop_back();
    // `least` includes the key in column 0. Six TYPE columns of which the last two are empty
    // shrink to four and are accepted. If the fourth is empty too, the line is refused.
    if (columns.size() < least || columns.size() > most || columns[least - 1].empty()) {
        throw ConfigException("Expected " + form);
    }
}

template <class... Records>
RecordRegistry unitRecordsAnd() {
    RecordRegistry registry;
    const RecordRegistry& units = Config::recordFactory();
    // The units are copied into a new registry, so the library's own stays as it is. A temporary
    // record of each further kind tells its key.
    for (const std::string& key : units.keys()) registry.registerPlant(units.factory(key), key);
    (registry.registerPlant(kelm::Factory<ClassificationBase, Records>(), Records().recordKey()), ...);
    return registry;
}

/// A second TYPE of one category, or UNIT of one type, would have no effect.
void logRepeatedRecords(const Config& configuration, Log& log) {
    // The key is part of the entry, so a TYPE and a UNIT may have the same name.
    std::set<std::pair<std::string, std::string>> seen;
    for (const auto& record : configuration.records) {
        const std::string key = record->recordKey();
        if ((key == "TYPE" || key == "UNIT") && !seen.emplace(key, record->name).second) {
            log.add(record->line, "Second " + key + " record for '" + record->name + "'");
        }
    }
}

}  // namespace

bool TypeRecord::initiate(std::vector<std::string>&& columns, Log& log, unsigned int lineNumber) {
    requireColumns(columns, 4, 5, "TYPE;category;class;predefined type;[user-defined type;]");
    // Copied first, since the columns are moved into the base call below and must not be read
    // after it.
    object.ifcClass = columns[2];
    object.predefinedType = columns[3];
    if (columns.size() == 5) object.userDefinedType = columns[4];
    return ClassificationBase::initiate(std::move(columns), log, lineNumber) && object.checkClass(log, lineNumber);
}

bool TargetRecord::initiate(std::vector<std::string>&& columns, Log& log, unsigned int lineNumber) {
    // Column 0 holds the key. It picks the form for the message, as both kinds of record share
    // this method.
    requireColumns(columns, 3, 3, columns[0] == "VALUE" ? "VALUE;target;column;" : "SCRIPT;target;{script};");
    target.setValue(columns[1]);
    source = columns[2];
    return ClassificationBase::initiate(std::move(columns), log, lineNumber) && target.checkClass(log, lineNumber);
}

bool FilterRecord::initiate(std::vector<std::string>&& columns, Log& log, unsigned int lineNumber) {
    requireColumns(columns, 2, 2, "FILTER;{script};");
    return ClassificationBase::initiate(std::move(columns), log, lineNumber);
}

std::shared_ptr<Config> readConfiguration(const std::filesystem::path& path, Log& log) {
    auto configuration = std::make_shared<Config>();
    const RecordRegistry registry = unitRecordsAnd<TypeRecord, ValueRecord, ScriptRecord, FilterRecord>();
    // Faulty lines do not throw, so the caller has to look at the log as well.
    if (!configuration->boReadFile(path, log, registry, nullptr)) throw kelm::exception("Cannot read " + toUtf8(path));
    logRepeatedRecords(*configuration, log);
    return configuration;
}

}  // namespace catalogue
