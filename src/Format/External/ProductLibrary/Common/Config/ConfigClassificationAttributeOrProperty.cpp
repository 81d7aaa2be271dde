/*
 * Splits a dotted target text into fields and checks the first two against the IFC schema. The
 * owner decides what the name is matched with: an entity's attributes are tried first, and
 * property and quantity sets come into play only when no entity has that name. Call setValue, or
 * fill the fields, before checkClass, which changes nothing in the object.
 */
#include "Format/External/ProductLibrary/Common/Config/ConfigClassificationAttributeOrProperty.h"

#include "Core/Text.h"
#include "schema/BuiltInSchemas.h"
#include "schema/SchemaLoader.h"

namespace kelm::format::external::productlibrary::common::config {

void AttributeOrProperty::setValue(const std::string& text) {
    std::vector<std::string> parts = text::split<std::string>(text, '.');
    // A trailing dot leaves an empty last part, which is dropped so that it does not overwrite a
    // field: "Wall." sets owner alone. Just one is dropped, so "Wall.." also sets name, to the
    // empty text.
    if (parts.back().empty()) parts.pop_back();
    if (!parts.empty()) owner = parts[0];
    if (parts.size() > 1) name = parts[1];
    if (parts.size() > 2) attributeToSet = parts[2];
}

bool AttributeOrProperty::checkClass(log::Log& log, unsigned int line) const {
    using namespace ifc::def;
    static const SchemaPset* const schema = SchemaLoader::curr().pSchemaFromName(modelSchemaName);
    if (!schema) {
        log.add(0, "Current IFC schema not found");
        return true;
    }
    const auto fail = [&](const auto&... message) {
        log.add(line, text::concat(message...));
        return false;
    };

    if (const schema::Entity* entity = schema->pEntityFromName(owner)) {
        // A pointer that was found turns into true and skips fail, which would log the entry and
        // return false.
        return entity->pAttributeFromName(makeNameKey(name), true) ||
               fail("'", name, "' is not a attribute name on '", owner, "'");
    }
    const SetDef* set = schema->pXmlSetFromName(owner, {});
    if (!set) return fail("Illegal ifc class, property set or quantity set name: '", owner, "'");
    if (const auto* properties = dynamic_cast<const pset::PropertySetDef*>(set)) {
        return properties->pPropertyFromName(name) ||
               fail("'", name, "' is not a property name on propertyset'", owner, "'");
    }
    if (const auto* quantities = dynamic_cast<const qto::QuantitySetDef*>(set)) {
        return quantities->pQuantityFromName(name) ||
               fail("'", name, "' is not a quantity name on quantityset'", owner, "'");
    }
    // Reached when the set is neither a property set nor a quantity set.
    return fail("Unknown error");
}

}  // namespace kelm::format::external::productlibrary::common::config
