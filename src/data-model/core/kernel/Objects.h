// Object definitions: contexts, occurrences and groups. Inverse attributes whose relations the model has no class for
// refer to FcBase and stay empty.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data-model/core/kernel/FcRoot.h"
#include "data-model/core/kernel/PropertySets.h"
#include "data-model/resource/measure/Units.h"

namespace kelm::fc {

class PortInterface;

namespace shared::buildingserviceelements {
class FcDistributionPort;
}

struct FcGenerateParams {};

class KELM_API PortsOnObjectInterface {
public:
    virtual ~PortsOnObjectInterface() = default;
    virtual std::vector<std::reference_wrapper<const PortInterface>> getPorts() const = 0;
};

}  // namespace kelm::fc

namespace kelm::fc::core::kernel {

class FcRelAssignsToGroup;
class FcRelDeclares;

class KELM_API FcObjectDefinition : public FcRoot, public PortsOnObjectInterface {
    KELM_FC_CLASS(FcObjectDefinition, Abstract, "Core.Kernel", 355, 769)

    using FcDistributionPort = shared::buildingserviceelements::FcDistributionPort;

protected:
    /// The model has no geometry, so there is nothing to generate.
    virtual void doGenerate(FcGenerateParams& params) const;

public:
    /// A constant text; empty when the class has no PredefinedType or it is unset.
    virtual const char* getPredefinedTypeAsString() const { return ""; }
    /// Changes nothing unless the text is an enumerator of the class's PredefinedType.
    virtual void setPredefinedTypeFromString(const std::string& text);

    /// The model has no ports, so these are empty.
    virtual std::vector<std::shared_ptr<const FcDistributionPort>> getDistributionPorts() const;
    virtual std::vector<std::shared_ptr<FcDistributionPort>> getDistributionPortsNonConst();
    std::vector<std::reference_wrapper<const PortInterface>> getPorts() const override;

    void clearInverseAttributes() override;

    /// This object's set of that name and class (`FcPropertySet` or `FcElementQuantity`); never empty. A missing one
    /// is made in `data` with a new global id: a type holds it itself, any other object through a new relation.
    template <class Set>
    std::shared_ptr<Set> getOrCreatePropertySetDefinition(Data& data, const std::string& name) {
        return std::static_pointer_cast<Set>(getOrCreateSet(data, name, Set::typeId));
    }

    InverseSet<FcRelAssignsToGroup> HasAssignments;
    std::weak_ptr<FcBase> Nests;
    InverseSet<FcBase> IsNestedBy;
    std::weak_ptr<FcRelDeclares> HasContext;
    InverseSet<FcBase> IsDecomposedBy;
    std::weak_ptr<FcBase> Decomposes;
    InverseSet<FcBase> HasAssociations;

private:
    std::shared_ptr<FcPropertySetDefinition> getOrCreateSet(Data& data, const std::string& name,
                                                            std::uint32_t setTypeId);
};

class KELM_API FcContext : public FcObjectDefinition {
    KELM_FC_CLASS(FcContext, Abstract, "Core.Kernel", 356, 358)

    void clearInverseAttributes() override;

    /// Declares the object in this context; a second time changes nothing. All declarations share one relation, which
    /// the first makes in `data` and passes to `onNewRelation` (which may be empty).
    std::shared_ptr<FcRelDeclares> hasContextConnect(Data& data, FcObjectDefinition& object,
                                                     const std::function<void(FcRelDeclares&)>& onNewRelation);

    std::optional<std::string> ObjectType;
    std::optional<std::string> LongName;
    std::optional<std::string> Phase;
    std::optional<std::vector<std::shared_ptr<FcBase>>> RepresentationContexts;
    std::shared_ptr<resource::measure::FcUnitAssignment> UnitsInContext;
    InverseSet<FcRelDefinesByProperties> IsDefinedBy;
    InverseSet<FcRelDeclares> Declares;
};

class KELM_API FcProject : public FcContext {
    KELM_FC_CLASS(FcProject, Concrete, "Core.Kernel", 357, 357)
};

class KELM_API FcProjectLibrary : public FcContext {
    KELM_FC_CLASS(FcProjectLibrary, Concrete, "Core.Kernel", 358, 358)
};

class KELM_API FcObject : public FcObjectDefinition {
    KELM_FC_CLASS(FcObject, Abstract, "Core.Kernel", 359, 611)

    void clearInverseAttributes() override;

    std::optional<std::string> ObjectType;
    std::weak_ptr<FcBase> IsDeclaredBy;
    InverseSet<FcBase> Declares;
    std::weak_ptr<FcBase> IsTypedBy;
    InverseSet<FcRelDefinesByProperties> IsDefinedBy;
};

class KELM_API FcGroup : public FcObject {
    KELM_FC_CLASS(FcGroup, Concrete, "Core.Kernel", 373, 385)

    void clearInverseAttributes() override;

    /// Lets the object join this group, in the way in which `FcContext::hasContextConnect` declares one.
    std::shared_ptr<FcRelAssignsToGroup> isGroupedByConnect(
        Data& data, FcObjectDefinition& object, const std::function<void(FcRelAssignsToGroup&)>& onNewRelation);

    InverseSet<FcRelAssignsToGroup> IsGroupedBy;
    InverseSet<FcBase> ReferencedInStructures;
};

}  // namespace kelm::fc::core::kernel
