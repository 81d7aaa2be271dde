/*
 * Declares the four attributes that FcRoot adds to FcBase, and stores and returns the global id
 * without checking it.
 */
#include "data-model/core/kernel/FcRoot.h"

#include "data-model/Fields.h"

namespace kelm::fc::core::kernel {

KELM_FC_ATTRIBUTES(FcRoot, FcBase, KELM_FC_FIELD(GlobalId), KELM_FC_FIELD(OwnerHistory), KELM_FC_FIELD(Name),
                   KELM_FC_FIELD(Description))

bool FcRoot::setGuid(const Guid& guid) {
    GlobalId = guid;
    return true;
}

Guid FcRoot::getGuid() const {
    return GlobalId;
}

}  // namespace kelm::fc::core::kernel
