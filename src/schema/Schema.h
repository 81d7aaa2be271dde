#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Core/Export.h"
#include "Core/NameKey.h"
#include "schema/NameTable.h"
#include "schema/SchemaObjects.h"

namespace kelm::ifc::def::schema {

/// The entities and types of one IFC version. It never changes, so any number of threads may read it. Every pointer
/// that it hands out is valid as long as the schema lives.
class KELM_API Schema {
public:
    /// Parses a table in the format of data/ifc. Throws `kelm::exception`, naming the line, for a malformed one.
    Schema(std::string_view schemaName, std::string_view table);
    Schema(const Schema&) = delete;
    Schema& operator=(const Schema&) = delete;
    virtual ~Schema();

    const std::string& name() const { return identifier; }

    /// The entity, type or simple data type of that name in any letter case, or null.
    const ObjectBase* pObjectFromName(std::string_view objectName) const;

    /// The object whose upper-case name, length and hash are exactly the key's, or null.
    const ObjectBase* pObjectFromKey(const NameKey& key) const;

    /// As `pObjectFromName`, but null unless the object is exactly an `Entity`.
    const Entity* pEntityFromName(std::string_view entityName) const;

    /// In the order of their type ids, which start at 1.
    const std::vector<const Entity*>& entities() const { return entitiesById; }

private:
    std::string identifier;
    std::vector<std::unique_ptr<ObjectBase>> objects;
    std::vector<const Entity*> entitiesById;
    std::vector<const ObjectBase*> index;  // by hash, length and bytes of the upper-case name
    NameTable<ObjectBase> objectsByName;
};

}  // namespace kelm::ifc::def::schema
