/*
 * Sets property attributes from text and gives values the type that the property's definition asks
 * for. The search leads from the property to the sets that hold it, from their names to
 * definitions in the current schema, and from there to a type name, which is handed on with the
 * text. A property therefore needs its name and a place in a named set before its values are set;
 * until then the fallback types apply.
 */
#include "data-model/resource/property/Properties.h"

#include "data-model/Fields.h"
#include "data-model/core/kernel/PropertySets.h"
#include "schema/BuiltInSchemas.h"
#include "schema/SchemaLoader.h"

namespace kelm::fc::resource::property {
namespace {

using namespace ifc::def;

/// Null when no set that holds the property defines it. Of several such sets the first by name decides, since the
/// order of the holders follows their addresses.
const pset::TypeProperty* definedTypeOf(const FcProperty& property) {
    const SchemaPset* schema = SchemaLoader::curr().pSchemaFromName(modelSchemaName);
    const SetDef* decidingSet = nullptr;
    const pset::TypeProperty* type = nullptr;
    for (const auto& holder : property.PartOfPset) {
        const auto set = holder.lock();
        // The links are weak, so a set that no longer exists is passed over, like one without a
        // name.
        if (!schema || !set || !set->Name) continue;
        // The cast leaves out definitions that are not property sets.
        const auto* setDef = dynamic_cast<const pset::PropertySetDef*>(schema->pXmlSetFromName(*set->Name, {}));
        const pset::PropertyDef* definition = setDef ? setDef->pPropertyFromName(property.Name) : nullptr;
        // If both "Pset_A" and "Pset_B" define the property, "Pset_A" decides, whichever is
        // visited first.
        if (definition && (!decidingSet || setDef->name < decidingSet->name)) {
            decidingSet = setDef;
            type = definition->type.get();
        }
    }
    return type;
}

// A bounded value can have a type for each bound, and a table one for its defining column; other
// attributes, such as SetPointValue or DefinedValues, take the data type. Without a definition the
// name is empty.
std::string_view valueTypeName(const pset::TypeProperty* type, std::string_view attribute) {
    if (!type) return {};
    if (const auto* bounded = dynamic_cast<const pset::TypePropertyBoundedValue*>(type)) {
        if (attribute == "UpperBoundValue") return bounded->upperBoundType();
        if (attribute == "LowerBoundValue") return bounded->lowerBoundType();
    }
    const auto* table = dynamic_cast<const pset::TypePropertyTableValue*>(type);
    return table && attribute == "DefiningValues" ? table->definingTypeName : type->dataTypeName;
}

}  // namespace

KELM_FC_INHERITED_ATTRIBUTES(FcPropertyAbstraction, FcBase)
KELM_FC_ATTRIBUTES(FcProperty, FcPropertyAbstraction, KELM_FC_FIELD(Name), KELM_FC_FIELD(Specification))
KELM_FC_INHERITED_ATTRIBUTES(FcSimpleProperty, FcProperty)
KELM_FC_ATTRIBUTES(FcPropertySingleValue, FcSimpleProperty, KELM_FC_FIELD(NominalValue), KELM_FC_FIELD(Unit))
KELM_FC_ATTRIBUTES(FcPropertyBoundedValue, FcSimpleProperty, KELM_FC_FIELD(UpperBoundValue),
                   KELM_FC_FIELD(LowerBoundValue), KELM_FC_FIELD(Unit), KELM_FC_FIELD(SetPointValue))
KELM_FC_ATTRIBUTES(FcPropertyEnumeratedValue, FcSimpleProperty, KELM_FC_FIELD(EnumerationValues),
                   KELM_FC_FIELD(EnumerationReference))
KELM_FC_ATTRIBUTES(FcPropertyTableValue, FcSimpleProperty, KELM_FC_FIELD(DefiningValues), KELM_FC_FIELD(DefinedValues),
                   KELM_FC_FIELD(Expression), KELM_FC_FIELD(DefiningUnit), KELM_FC_FIELD(DefinedUnit),
                   KELM_FC_FIELD(CurveInterpolation))
KELM_FC_ATTRIBUTES(FcPropertyListValue, FcSimpleProperty, KELM_FC_FIELD(ListValues), KELM_FC_FIELD(Unit))

void FcPropertyAbstraction::clearInverseAttributes() {
    HasExternalReferences.clear();
}

bool FcProperty::setAttributeFromString(const std::string& name, const std::string& value) {
    const Attribute* attribute = findAttribute(name);
    if (!attribute) return false;
    // Goes by suffix, so "NominalValue" and "ListValues" search for a definition, while "Name" and
    // "Unit" skip the search.
    const bool holdsValues = name.ends_with("Value") || name.ends_with("Values");
    return attribute->setText(*this, value, valueTypeName(holdsValues ? definedTypeOf(*this) : nullptr, name));
}

void FcProperty::clearInverseAttributes() {
    // The base clears its own link; an inverse attribute added to this class has to join the list
    // below, or it would outlive the clearing.
    FcPropertyAbstraction::clearInverseAttributes();
    clearAll(PartOfPset, PropertyForDependance, PropertyDependsOn, PartOfComplex, HasConstraints, HasApprovals);
}

}  // namespace kelm::fc::resource::property
