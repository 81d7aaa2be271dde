#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data-model/MemberSet.h"
#include "data-model/core/kernel/Objects.h"
#include "data-model/core/kernel/PropertySets.h"

namespace kelm::fc::core::kernel {

class KELM_API FcTypeObject : public FcObjectDefinition {
    KELM_FC_CLASS(FcTypeObject, Concrete, "Core.Kernel", 612, 769)

    const std::vector<std::shared_ptr<FcPropertySetDefinition>>& getHasPropertySets() const;

    /// Both keep the set's `DefinesType` right; `MemberSet` says where a new one goes.
    void insertHasPropertySets(std::shared_ptr<FcPropertySetDefinition> set);
    void eraseHasPropertySets(const std::shared_ptr<FcPropertySetDefinition>& set);

    std::optional<std::string> ApplicableOccurrence;

private:
    MemberSet<FcTypeObject, FcPropertySetDefinition, &FcPropertySetDefinition::DefinesType> HasPropertySets;
};

/// Its subtypes, such as IfcPumpType, have no C++ classes of their own: `Data::entityCreate` makes them by name, and
/// their further attributes are reached by name too.
class KELM_API FcTypeProduct : public FcTypeObject {
    KELM_FC_CLASS(FcTypeProduct, Concrete, "Core.Kernel", 617, 761)

    std::optional<std::vector<std::shared_ptr<FcBase>>> RepresentationMaps;
    std::optional<std::string> Tag;
};

}  // namespace kelm::fc::core::kernel
