/*
 * Keeps the sets of a schema in two forms behind one Entry class: parsed already, or as a position
 * in a table that is parsed on first request. The entries are owned in the order of their
 * addition, and a name table points to them for lookup. Adding is not guarded by a lock, while the
 * late parsing is, so that readers can share a finished schema.
 */
#include "schema/SchemaPset.h"

#include <atomic>
#include <mutex>

#include "schema/TableParsers.h"

namespace kelm::ifc::def {

/// A set, or the place in a table from which it will be parsed.
class SchemaPset::Entry {
public:
    Entry(std::string_view setName, const TableReader& record) : name(setName), source(record) {}
    // Members are initialised in declared order: `name` reads the set before it is moved from, and
    // `ready` follows `owned`.
    explicit Entry(std::unique_ptr<const SetDef> set) : name(set->name), owned(std::move(set)), ready(owned.get()) {}

    const SetDef& definition() const {
        // Once `ready` is set, readers skip the mutex. Threads that arrive earlier queue up, and
        // the second test lets just one of them parse. If parsing throws, `owned` stays null and
        // the next call tries again.
        if (!ready) {
            const std::lock_guard lock(mutex);
            if (!owned) owned = parseSet(source);
            ready = owned.get();
        }
        return *ready;
    }

    const std::string_view name;

private:
    TableReader source{{}, {}};
    mutable std::mutex mutex;
    mutable std::unique_ptr<const SetDef> owned;
    mutable std::atomic<const SetDef*> ready = nullptr;
};

SchemaPset::SchemaPset(std::string_view schemaName, std::string_view schemaTable, std::string_view setTable)
    : Schema(schemaName, schemaTable), setTableName(name() + ".sets") {
    forEachSet({setTableName, setTable}, [this](std::string_view setName, const TableReader& record) {
        // These sets are parsed at once and a repeated name is an error, whereas addSetTable()
        // silently keeps the earlier set.
        if (!addSet(parseSet(record))) record.fail(setName, " is declared twice");
    });
}

// Defined here because destroying the entries needs the complete Entry class.
SchemaPset::~SchemaPset() = default;

bool SchemaPset::addSet(std::unique_ptr<const SetDef> set) {
    return addEntry(std::make_unique<Entry>(std::move(set)));
}

void SchemaPset::addSetTable(std::string_view table) {
    forEachSet({setTableName, table}, [this](std::string_view setName, const TableReader& record) {
        addEntry(std::make_unique<Entry>(setName, record));
    });
}

bool SchemaPset::addEntry(std::unique_ptr<Entry> entry) {
    // Tested before the entry is stored, so that a refused one does not remain in `entries`.
    if (entriesByName.find(entry->name)) return false;
    return entriesByName.insert(*entries.emplace_back(std::move(entry)));
}

const SetDef* SchemaPset::pXmlSetFromName(std::string_view setName, const SetFilter& filter) const {
    const Entry* entry = entriesByName.find(setName);
    // The filter needs the definition, so even a set that it refuses gets parsed.
    const SetDef* set = entry ? &entry->definition() : nullptr;
    return set && (!filter || filter(*set)) ? set : nullptr;
}

std::vector<const SetDef*> SchemaPset::sets() const {
    std::vector<const SetDef*> all;
    // Parses every set that is still waiting.
    for (const auto& entry : entries) all.push_back(&entry->definition());
    return all;
}

}  // namespace kelm::ifc::def
