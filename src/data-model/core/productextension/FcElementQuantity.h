/*
 * Models a set of quantities as a property set definition, so types and relations can hold it like
 * a property set.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data-model/core/kernel/PropertySets.h"
#include "data-model/resource/quantity/Quantities.h"

namespace kelm::fc::core::productextension {

class KELM_API FcElementQuantity : public kernel::FcPropertySetDefinition {
    KELM_FC_CLASS(FcElementQuantity, Concrete, "Core.ProductExtension", 781, 781)

    std::optional<std::string> MethodOfMeasurement;
    // A plain list: adding a quantity here updates no link back.
    std::vector<std::shared_ptr<resource::quantity::FcPhysicalQuantity>> Quantities;
};

}  // namespace kelm::fc::core::productextension
