/*
 * Lists the attributes that an element quantity adds to those of a property set definition.
 */
#include "data-model/core/productextension/FcElementQuantity.h"

#include "data-model/Fields.h"

namespace kelm::fc::core::productextension {

KELM_FC_ATTRIBUTES(FcElementQuantity, FcPropertySetDefinition, KELM_FC_FIELD(MethodOfMeasurement),
                   KELM_FC_FIELD(Quantities))

}  // namespace kelm::fc::core::productextension
