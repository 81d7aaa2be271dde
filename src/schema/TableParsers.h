// The parsers of the two table formats that data/ifc/README.md describes. Both throw kelm::exception.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "schema/SchemaPset.h"

namespace kelm::ifc::def {

struct ParsedSchema {
    std::vector<std::unique_ptr<schema::ObjectBase>> objects;  // aggregates and enumerations' data types included
    std::vector<const schema::ObjectBase*> namedObjects;
    NameTable<schema::ObjectBase> objectsByName;
    std::vector<const schema::Entity*> entitiesById;
};

ParsedSchema parseSchemaTable(std::string_view schemaName, std::string_view table);

/// Adds the table's sets to `target`.
void parseSetTable(std::string_view table, SchemaPset& target);

}  // namespace kelm::ifc::def
