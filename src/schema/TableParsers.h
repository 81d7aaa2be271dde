// The parsers of the two table formats that data/ifc/README.md describes. Both throw kelm::exception.
#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "schema/NameTable.h"
#include "schema/SchemaObjects.h"
#include "schema/SetDefinitions.h"
#include "schema/TableReader.h"

namespace kelm::ifc::def {

struct ParsedSchema {
    std::vector<std::unique_ptr<schema::ObjectBase>> objects;  // aggregates and enumerations' data types included
    std::vector<const schema::ObjectBase*> namedObjects;
    NameTable<schema::ObjectBase> objectsByName;
    std::vector<const schema::Entity*> entitiesById;
};

ParsedSchema parseSchemaTable(std::string_view schemaName, std::string_view table);

/// Calls back with the name and the first record of each set, from which `parseSet` reads it.
void forEachSet(TableReader table, const std::function<void(std::string_view, const TableReader&)>& callback);
std::unique_ptr<const SetDef> parseSet(TableReader record);

}  // namespace kelm::ifc::def
