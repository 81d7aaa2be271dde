/*
 * Lists the attributes of materials and of their property groups, whose base class brings none of
 * its own.
 */
#include "data-model/resource/material/Materials.h"

#include "data-model/Fields.h"

namespace kelm::fc::resource::material {

KELM_FC_ATTRIBUTES(FcMaterial, FcBase, KELM_FC_FIELD(Name), KELM_FC_FIELD(Description), KELM_FC_FIELD(Category))
KELM_FC_ATTRIBUTES(FcMaterialProperties, FcPropertyAbstraction, KELM_FC_FIELD(Name), KELM_FC_FIELD(Description),
                   KELM_FC_FIELD(Properties), KELM_FC_FIELD(Material))

}  // namespace kelm::fc::resource::material
