// The relations that the connect operations of Objects.h make. Those keep the inverse attributes right; editing a
// relation's fields does not.
#pragma once

#include <memory>
#include <vector>

#include "data-model/core/kernel/Objects.h"

namespace kelm::fc::core::kernel {

class KELM_API FcRelationship : public FcRoot {
    KELM_FC_CLASS(FcRelationship, Abstract, "Core.Kernel", 787, 837)
};

class KELM_API FcRelDeclares : public FcRelationship {
    KELM_FC_CLASS(FcRelDeclares, Concrete, "Core.Kernel", 826, 826)

    std::shared_ptr<FcContext> RelatingContext;
    std::vector<std::shared_ptr<FcRoot>> RelatedDefinitions;

private:
    friend class FcContext;

    // An object's HasContext names one relation only, so it cannot tell whether the object is declared here too.
    InverseSet<FcObjectDefinition> connected;
};

class KELM_API FcRelAssignsToGroup : public FcRelationship {
    KELM_FC_CLASS(FcRelAssignsToGroup, Concrete, "Core.Kernel", 791, 792)

    std::vector<std::shared_ptr<FcObjectDefinition>> RelatedObjects;
    std::shared_ptr<FcGroup> RelatingGroup;
};

class KELM_API FcRelDefinesByProperties : public FcRelationship {
    KELM_FC_CLASS(FcRelDefinesByProperties, Concrete, "Core.Kernel", 835, 835)

    std::vector<std::shared_ptr<FcObjectDefinition>> RelatedObjects;
    std::shared_ptr<FcPropertySetDefinition> RelatingPropertyDefinition;
};

}  // namespace kelm::fc::core::kernel
