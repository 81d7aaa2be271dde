#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Core/Export.h"
#include "schema/NameTable.h"
#include "schema/Schema.h"
#include "schema/SetDefinitions.h"

namespace kelm::ifc::def {

/// A schema with its property and quantity set definitions. Once the last set is added, any number of threads may
/// read it.
class KELM_API SchemaPset : public schema::Schema {
public:
    using SetFilter = std::function<bool(const SetDef&)>;

    /// Parses two tables in the formats of data/ifc. Throws `kelm::exception`, naming the line, for a malformed one.
    SchemaPset(std::string_view schemaName, std::string_view schemaTable, std::string_view setTable = {});
    ~SchemaPset() override;

    /// False when there is a set of that name already; the new one is then dropped.
    bool addSet(std::unique_ptr<const SetDef> set);

    /// The set of exactly that name, or null when there is none or the filter (which may be empty) refuses it.
    const SetDef* pXmlSetFromName(std::string_view setName, const SetFilter& filter) const;

    /// In the order in which they were added.
    std::vector<const SetDef*> sets() const;

protected:
    /// Adds the sets of a table that outlives the schema. Each is parsed when it is first asked for, since a
    /// converter uses a few of many hundreds.
    void addSetTable(std::string_view table);

private:
    class KELM_INTERNAL Entry;

    KELM_INTERNAL bool addEntry(std::unique_ptr<Entry> entry);

    std::string setTableName;
    std::vector<std::unique_ptr<Entry>> entries;
    NameTable<Entry> entriesByName;
};

}  // namespace kelm::ifc::def
