/*
 * Gives property set definitions their attribute lists and keeps a property set's members in step
 * with the properties' links back. Insertion by interface or by attribute ends in the same member
 * set call, which receives the owning set so that it can link the property to it.
 */
#include "data-model/core/kernel/PropertySets.h"

#include "data-model/Fields.h"

namespace kelm::fc::core::kernel {

KELM_FC_INHERITED_ATTRIBUTES(FcPropertySetDefinition, FcRoot)
KELM_FC_ATTRIBUTES(FcPropertySet, FcPropertySetDefinition, KELM_FC_FIELD(HasProperties))

void FcPropertySetDefinition::clearInverseAttributes() {
    clearAll(DefinesType, DefinesOccurrence);
}

const std::vector<std::shared_ptr<FcPropertySet::FcProperty>>& FcPropertySet::getProperties() const {
    return HasProperties.members();
}

void FcPropertySet::insertProperty(std::shared_ptr<FcProperty> property) {
    insertHasProperties(std::move(property));
}

void FcPropertySet::insertHasProperties(std::shared_ptr<FcProperty> property) {
    HasProperties.insert(*this, std::move(property));
}

void FcPropertySet::eraseHasProperties(const std::shared_ptr<FcProperty>& property) {
    HasProperties.erase(*this, property);
}

}  // namespace kelm::fc::core::kernel
