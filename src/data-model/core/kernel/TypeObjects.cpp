/*
 * Gives type objects their attributes and passes changes of their property sets to a member set.
 * That call takes the type itself along with the set, so that the list and the set's `DefinesType`
 * change together.
 */
#include "data-model/core/kernel/TypeObjects.h"

#include "data-model/Fields.h"

namespace kelm::fc::core::kernel {

KELM_FC_ATTRIBUTES(FcTypeObject, FcObjectDefinition, KELM_FC_FIELD(ApplicableOccurrence),
                   KELM_FC_FIELD(HasPropertySets))
KELM_FC_ATTRIBUTES(FcTypeProduct, FcTypeObject, KELM_FC_FIELD(RepresentationMaps), KELM_FC_FIELD(Tag))

const std::vector<std::shared_ptr<FcPropertySetDefinition>>& FcTypeObject::getHasPropertySets() const {
    return HasPropertySets.members();
}

void FcTypeObject::insertHasPropertySets(std::shared_ptr<FcPropertySetDefinition> set) {
    HasPropertySets.insert(*this, std::move(set));
}

void FcTypeObject::eraseHasPropertySets(const std::shared_ptr<FcPropertySetDefinition>& set) {
    HasPropertySets.erase(*this, set);
}

}  // namespace kelm::fc::core::kernel
