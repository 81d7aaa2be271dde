/*
 * Lists the attributes that the relations offer by name. The `connected` set of FcRelDeclares is
 * left out, being a private aid of FcContext and no attribute.
 */
#include "data-model/core/kernel/Relationships.h"

#include "data-model/Fields.h"

namespace kelm::fc::core::kernel {

KELM_FC_INHERITED_ATTRIBUTES(FcRelationship, FcRoot)
KELM_FC_ATTRIBUTES(FcRelDeclares, FcRelationship, KELM_FC_FIELD(RelatingContext), KELM_FC_FIELD(RelatedDefinitions))
KELM_FC_ATTRIBUTES(FcRelAssignsToGroup, FcRelationship, KELM_FC_FIELD(RelatedObjects), KELM_FC_FIELD(RelatingGroup))
KELM_FC_ATTRIBUTES(FcRelDefinesByProperties, FcRelationship, KELM_FC_FIELD(RelatedObjects),
                   KELM_FC_FIELD(RelatingPropertyDefinition))

}  // namespace kelm::fc::core::kernel
