/*
 * Describes a material and the properties assigned to it. The link runs one way, from the
 * properties to the material, so finding a material's properties means searching the
 * FcMaterialProperties objects.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data-model/FcClass.h"
#include "data-model/resource/property/Properties.h"

namespace kelm::fc::resource::material {

class KELM_API FcMaterial : public FcBase {
    KELM_FC_ROOT_CLASS(FcMaterial, Concrete, "Resource.Material", 51, 51)

    std::string Name;
    std::optional<std::string> Description;
    std::optional<std::string> Category;
};

class KELM_API FcMaterialProperties : public property::FcPropertyAbstraction {
    KELM_FC_CLASS(FcMaterialProperties, Concrete, "Resource.Material", 160, 160)

    std::optional<std::string> Name;
    std::optional<std::string> Description;
    // Plain list, so a property put here gets no `PartOfPset` entry and its definition cannot be
    // found that way.
    std::vector<std::shared_ptr<property::FcProperty>> Properties;
    std::shared_ptr<FcMaterial> Material;
};

}  // namespace kelm::fc::resource::material
