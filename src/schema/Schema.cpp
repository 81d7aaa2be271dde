/*
 * Takes over the objects of a parsed table and answers two kinds of lookup: by name in any letter
 * case through a hash table, and by a ready-made key through a sorted vector. Both hold plain
 * pointers to objects that `objects` owns.
 */
#include "schema/Schema.h"

#include <algorithm>
#include <tuple>

#include "Core/ExactCast.h"
#include "Core/Text.h"
#include "schema/TableParsers.h"

namespace kelm::ifc::def::schema {
namespace {

using IndexKey = std::tuple<std::uint32_t, std::size_t, std::string_view>;

// The characters are compared only when hash and length are equal.
IndexKey indexKey(const ObjectBase* object) {
    return {object->nameHash, object->upperName.size(), object->upperName};
}

}  // namespace

Schema::Schema(std::string_view schemaName, std::string_view table) : identifier(schemaName) {
    ParsedSchema parsed = parseSchemaTable(schemaName, table);
    objects = std::move(parsed.objects);
    entitiesById = std::move(parsed.entitiesById);
    objectsByName = std::move(parsed.objectsByName);
    index = std::move(parsed.namedObjects);
    // pObjectFromKey() searches by halves, so the vector must be sorted by the same indexKey()
    // that the search uses.
    std::ranges::sort(index, {}, indexKey);
}

Schema::~Schema() = default;

const ObjectBase* Schema::pObjectFromName(std::string_view objectName) const {
    return objectsByName.findIf(objectName, text::equalsIgnoringCase);
}

const ObjectBase* Schema::pObjectFromKey(const NameKey& key) const {
    const IndexKey wanted{key.hash, key.length, key.view()};
    const auto found = std::ranges::lower_bound(index, wanted, {}, indexKey);
    // The search yields the first entry not below the key, which may be a different object, so
    // equality is tested too.
    return found != index.end() && indexKey(*found) == wanted ? *found : nullptr;
}

const Entity* Schema::pEntityFromName(std::string_view entityName) const {
    return exactCast<Entity>(pObjectFromName(entityName));
}

}  // namespace kelm::ifc::def::schema
