/*
 * Models sets of properties that can describe either a type or occurrences. The base class holds
 * the links from both sides, while the property set adds the properties themselves behind insert
 * and erase operations. The same list is offered through a small interface for code that needs
 * only a holder of properties.
 */
#pragma once

#include <memory>
#include <vector>

#include "data-model/MemberSet.h"
#include "data-model/core/kernel/FcRoot.h"
#include "data-model/resource/property/Properties.h"

namespace kelm::fc {

/// A holder of properties.
template <class PropertyClass>
class PropertyInterface {
public:
    virtual ~PropertyInterface() = default;

    virtual const std::vector<std::shared_ptr<PropertyClass>>& getProperties() const = 0;
    virtual void insertProperty(std::shared_ptr<PropertyClass> property) = 0;
};

}  // namespace kelm::fc

namespace kelm::fc::core::kernel {

// Only declared here, because the headers that define both include this one, directly or through
// another.
class FcRelDefinesByProperties;
class FcTypeObject;

class KELM_API FcPropertySetDefinition : public FcRoot {
    KELM_FC_CLASS(FcPropertySetDefinition, Abstract, "Core.Kernel", 771, 781)

    void clearInverseAttributes() override;

    InverseSet<FcTypeObject> DefinesType;
    InverseSet<FcRelDefinesByProperties> DefinesOccurrence;
};

class KELM_API FcPropertySet : public FcPropertySetDefinition,
                               public PropertyInterface<resource::property::FcProperty> {
    KELM_FC_CLASS(FcPropertySet, Concrete, "Core.Kernel", 779, 779)

    using FcProperty = resource::property::FcProperty;

    const std::vector<std::shared_ptr<FcProperty>>& getProperties() const override;
    void insertProperty(std::shared_ptr<FcProperty> property) override;

    /// Both keep the property's `PartOfPset` right; `MemberSet` says where a new one goes.
    void insertHasProperties(std::shared_ptr<FcProperty> property);
    void eraseHasProperties(const std::shared_ptr<FcProperty>& property);

private:
    // Kept private since an edit past the operations above would leave `PartOfPset` stale, and the
    // typing of property values from text reads that link.
    MemberSet<FcPropertySet, FcProperty, &FcProperty::PartOfPset> HasProperties;
};

}  // namespace kelm::fc::core::kernel
