/*
 * Implements the questions that a schema's objects answer about themselves, mostly by walking from
 * an entity up its chain of supertypes or from an attribute to its type.
 */
#include "schema/SchemaObjects.h"

#include <algorithm>

#include "Core/Text.h"

namespace kelm::ifc::def::schema {

// nameHash is computed from upperName, so upperName must stay declared before it.
ObjectBase::ObjectBase(std::string_view objectName)
    : name(objectName), upperName(text::toUpper(objectName)), nameHash(kelm::nameHash(upperName)) {}

ObjectBase::~ObjectBase() = default;

const std::string* DataTypeEnum::pValueFromName(std::string_view value) const {
    const auto found = std::ranges::find(values, value);
    return found == values.end() ? nullptr : &*found;
}

// A lower limit of 0 that is not inclusive refuses 0 and admits 0.5. Without limits every number
// is admitted; with at least one, NaN is refused, since its comparisons are false.
bool Type::admits(double number) const {
    return std::ranges::all_of(limits, [number](const Limit& limit) {
        if (number == limit.bound) return limit.isInclusive;
        return limit.isUpper ? number < limit.bound : number > limit.bound;
    });
}

const DataTypeEnum* Attribute::pEnumeration() const {
    const auto* type = dynamic_cast<const Type*>(pType());
    return type ? dynamic_cast<const DataTypeEnum*>(type->dataType) : nullptr;
}

bool Entity::isSubtypeOf(const Entity& other) const {
    for (const Entity* entity = this; entity; entity = entity->supertype) {
        // Compares addresses, so entities of two different schemas are never related, even if
        // their names agree.
        if (entity == &other) return true;
    }
    return false;
}

const Attribute* Entity::pAttributeFromName(const AttributeName& key, bool includeInherited) const {
    for (const Attribute& attribute : attributes) {
        // The hash is that of the name as spelled, unlike ObjectBase::nameHash, so the key must
        // have the exact letter case.
        if (attribute.nameHash == key.hash && attribute.name == key.view()) return &attribute;
    }
    return includeInherited && supertype ? supertype->pAttributeFromName(key, true) : nullptr;
}

std::vector<const Attribute*> Entity::allAttributes() const {
    std::vector<const Attribute*> all;
    if (supertype) all = supertype->allAttributes();
    for (const Attribute& attribute : attributes) all.push_back(&attribute);
    return all;
}

bool Entity::derives(const Attribute& attribute) const {
    // Only names are compared, because the derived attribute itself is usually declared further up
    // the chain.
    return std::ranges::find(derivedAttributes, attribute.name) != derivedAttributes.end() ||
           (supertype && supertype->derives(attribute));
}

}  // namespace kelm::ifc::def::schema
