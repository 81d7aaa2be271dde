// From a configured reference to the attribute, property or quantity that it means on one object.
#include <algorithm>

#include "Core/ExactCast.h"
#include "Core/Text.h"
#include "Format/External/ProductLibrary/Common/ConverterCommon.h"

namespace kelm::format::external::productlibrary::common {
namespace {

using namespace ifc::def;
using fc::core::kernel::FcObjectDefinition;
using fc::core::kernel::FcPropertySet;
using fc::core::productextension::FcElementQuantity;

/// Set definitions mostly name the classes of occurrences, and a library holds their types.
const schema::Entity* typeClassOf(const std::string& className, const SchemaPset& schema) {
    // A name that already holds "Type" is looked up as it stands; others get the suffix in the
    // last line, so "IfcWall" is looked up as "IfcWallType". The result is null when the schema
    // has no such class, and callers must test for that.
    if (className.find("Type") != std::string::npos) return schema.pEntityFromName(className);
    // The suffix rule would yield "IfcObjectType" and "IfcProductType", but these two type classes
    // carry the word in the middle, so they are named outright.
    if (className == "IfcObject") return schema.pEntityFromName("IfcTypeObject");
    if (className == "IfcProduct") return schema.pEntityFromName("IfcTypeProduct");
    return schema.pEntityFromName(className + "Type");
}

bool applies(const SetDef& set, const FcObjectDefinition& object, const schema::Entity& entity,
             const SchemaPset& schema) {
    // An item whose type class the schema lacks matches nothing. An empty predefined type accepts
    // whichever one the object has; otherwise the text must be equal.
    const auto matches = [&](const ApplicableClass& item) {
        const schema::Entity* typeClass = typeClassOf(item.className, schema);
        return typeClass && entity.isSubtypeOf(*typeClass) &&
               (item.predefinedType.empty() || item.predefinedType == object.getPredefinedTypeAsString());
    };
    // A set that lists no classes applies to every object; otherwise one matching item is enough.
    return set.applicableClasses.empty() || std::ranges::any_of(set.applicableClasses, matches);
}

}  // namespace

// Resolves the owner first as a class and then as a property or quantity set. `target` runs at
// most once and before this method returns, which updateValueStringValueCallback relies on when it
// moves its getter away.
void Converter::updateValueCallback(FcObjectDefinition& object, std::function<void(ValueTarget)> target,
                                    const schema::Entity& entity, const schema::Entity& /*secondEntity*/,
                                    const config::AttributeOrProperty& reference, fc::Data& data,
                                    const SchemaPset& schema, ErrorCallback onError) {
    const std::string& owner = reference.owner;
    const auto reportMissing = [&](std::string_view what) {
        onError(text::concat("Not possible to find ", what, ": ", owner, ".", reference.name));
    };

    if (const schema::Entity* ownerEntity = schema.pEntityFromName(owner)) {
        // The attribute is looked up before the object's class is compared, so a misspelled name
        // is reported even for an object that the reference does not concern.
        const schema::Attribute* attribute = ownerEntity->pAttributeFromName(makeNameKey(reference.name), true);
        if (!attribute) return reportMissing("attribute on ifc class");
        // An object of another class is passed over without an error, since one configuration
        // serves objects of many classes.
        if (entity.isSubtypeOf(*ownerEntity)) target(attribute);
        return;
    }

    const SetDef* set = schema.pXmlSetFromName(owner, {});
    if (!set) return onError("Not able to find definition of entity, propertyset or quantityset: " + owner);
    // This must come before the set is fetched from the object: getOrCreatePropertySetDefinition
    // would otherwise add the set to objects it does not apply to.
    if (!applies(*set, object, entity, schema)) return;

    if (const auto* propertySet = exactCast<pset::PropertySetDef>(set)) {
        const pset::PropertyDef* definition = propertySet->pPropertyFromName(reference.name);
        // Checked before the set is created, so an unknown property name leaves no new set behind
        // on the object.
        if (!definition) return reportMissing("property on propertyset");
        const auto holder = object.getOrCreatePropertySetDefinition<FcPropertySet>(data, owner);
        // The target gets a bare pointer, which `holder` keeps valid for the length of the call; a
        // target must not store it.
        target(std::pair(holder.get(), definition));
    } else if (const auto* quantitySet = exactCast<qto::QuantitySetDef>(set)) {
        const qto::QuantityDef* definition = quantitySet->pQuantityFromName(reference.name);
        if (!definition) return reportMissing("quantity on quantityset");
        const auto holder = object.getOrCreatePropertySetDefinition<FcElementQuantity>(data, owner);
        target(std::pair(holder.get(), definition));
    }
}

std::optional<std::string> Converter::getValue(const schema::ObjectBase* type, ValueGetter getter) {
    // For a defined type the getter is asked for the data type behind it, not for the defined type
    // itself.
    const auto* definedType = exactCast<schema::Type>(type);
    return getter(definedType ? definedType->dataType : exactCast<schema::DataTypeBase>(type));
}

void Converter::updateValueStringValueCallback(FcObjectDefinition& object, ValueGetter getter,
                                               const schema::Entity& entity, const schema::Entity& secondEntity,
                                               const config::AttributeOrProperty& reference, fc::Data& data,
                                               const SchemaPset& schema, ErrorCallback onError) {
    // No callback is copied on the way: a copy of a std::function may allocate, and this runs for every value.
    const auto report = [&onError](std::string&& text) { onError(std::move(text)); };
    const auto setValue = [&](ValueTarget target) {
        if (const auto* attribute = std::get_if<0>(&target)) {
            // Moving the getter is possible only because this lambda runs at most once per call; a
            // second run would find it moved from.
            const auto text = getValue((*attribute)->pType(), std::move(getter));
            // When the getter has no text, the attribute keeps the value it had.
            if (text) object.setAttributeFromString((*attribute)->name, *text);
        } else if (const auto* property = std::get_if<1>(&target)) {
            setValueOnProperty(*property->first, schema, property->second, reference, std::move(getter), report);
        } else {
            const auto& quantity = std::get<2>(target);
            setValueOnQuantity(*quantity.first, schema, quantity.second, reference, std::move(getter), report);
        }
    };
    // The reference wrapper lets the std::function refer to `setValue` instead of copying it. The
    // lambda and the locals it captures outlive the call, so this holds as long as the target is
    // not kept for later.
    updateValueCallback(object, std::ref(setValue), entity, secondEntity, reference, data, schema, report);
}

}  // namespace kelm::format::external::productlibrary::common
