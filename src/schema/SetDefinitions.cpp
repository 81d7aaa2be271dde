/*
 * Names the IFC entity or measure type behind each kind of property and quantity, and finds a
 * set's members by name. The names come from virtual calls, so code that holds a base pointer
 * needs no switch over the kinds. Both lookups share one template and return a pointer into the
 * set, which keeps ownership.
 */
#include "schema/SetDefinitions.h"

#include <algorithm>

namespace kelm::ifc::def {
namespace {

template <class Definition>
const Definition* firstNamed(const std::vector<std::unique_ptr<Definition>>& definitions, const std::string& name) {
    // The projection applies to the unique_ptr and dereferences it, so no element may be null. The
    // search is linear and case-sensitive, and of duplicates the earliest in the vector wins.
    const auto found = std::ranges::find(definitions, name, &Definition::name);
    return found == definitions.end() ? nullptr : found->get();
}

}  // namespace

SetDef::~SetDef() = default;

namespace pset {

TypeProperty::~TypeProperty() = default;

std::string TypePropertySingleValue::sEntityName() const {
    return "IfcPropertySingleValue";
}

std::string TypePropertyBoundedValue::sEntityName() const {
    return "IfcPropertyBoundedValue";
}

std::string TypePropertyEnumeratedValue::sEntityName() const {
    return "IfcPropertyEnumeratedValue";
}

std::string TypePropertyTableValue::sEntityName() const {
    return "IfcPropertyTableValue";
}

std::string TypePropertyListValue::sEntityName() const {
    return "IfcPropertyListValue";
}

std::string TypePropertyReferenceValue::sEntityName() const {
    return "IfcPropertyReferenceValue";
}

const PropertyDef* PropertySetDef::pPropertyFromName(const std::string& propertyName) const {
    return firstNamed(properties, propertyName);
}

}  // namespace pset

namespace qto {

QuantityType::~QuantityType() = default;

std::string QuantityTypeLength::valueTypeName() const {
    return "IfcLengthMeasure";
}

std::string QuantityTypeArea::valueTypeName() const {
    return "IfcAreaMeasure";
}

std::string QuantityTypeCount::valueTypeName() const {
    return "IfcCountMeasure";
}

std::string QuantityTypeTime::valueTypeName() const {
    return "IfcTimeMeasure";
}

std::string QuantityTypeVolume::valueTypeName() const {
    return "IfcVolumeMeasure";
}

// The measure speaks of mass, though the table's keyword is "weight".
std::string QuantityTypeWeight::valueTypeName() const {
    return "IfcMassMeasure";
}

const QuantityDef* QuantitySetDef::pQuantityFromName(std::string quantityName) const {
    return firstNamed(quantities, quantityName);
}

}  // namespace qto

}  // namespace kelm::ifc::def
