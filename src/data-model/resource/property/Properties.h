/*
 * Models the properties that sets and materials hold, with a class for each shape of value:
 * single, bounded, enumerated, table or list. Values carry their own type, and units stand beside
 * them as separate fields. Text reaches the fields by attribute name through the common base,
 * whose links back to the holding sets lead to the value types.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data-model/Enumeration.h"
#include "data-model/FcClass.h"
#include "data-model/resource/measure/FcValue.h"
#include "data-model/resource/measure/Units.h"

namespace kelm::fc::core::kernel {
// Declared only, since PropertySets.h includes this header; code that follows `PartOfPset` to a
// set has to include that one.
class FcPropertySet;
}

namespace kelm::fc::resource::property {

KELM_FC_ENUM(FcCurveInterpolationEnum, LINEAR, LOG_LINEAR, LOG_LOG, NOTDEFINED);

class KELM_API FcPropertyAbstraction : public FcBase {
    KELM_FC_ROOT_CLASS(FcPropertyAbstraction, Abstract, "Resource.Property", 158, 175)

    void clearInverseAttributes() override;

    InverseSet<FcBase> HasExternalReferences;
};

class KELM_API FcProperty : public FcPropertyAbstraction {
    KELM_FC_CLASS(FcProperty, Abstract, "Resource.Property", 166, 174)

    /// Also sets the property's values, and lists of them as "{a,b,c}". Their type is that of the property's
    /// definition in an `FcPropertySet` that holds it; without one, IfcReal for numbers and IfcLabel otherwise.
    /// Material properties leave no link back, so there use `FcValue::setTypeFromString`.
    bool setAttributeFromString(const std::string& name, const std::string& value) override;
    void clearInverseAttributes() override;

    // The key for finding the definition within a set. Renaming the property later leaves values
    // already set with their old type.
    std::string Name;
    std::optional<std::string> Specification;
    // Maintained by the set's insert and erase operations, so change membership there and not
    // here.
    InverseSet<core::kernel::FcPropertySet> PartOfPset;
    InverseSet<FcBase> PropertyForDependance;
    InverseSet<FcBase> PropertyDependsOn;
    InverseSet<FcBase> PartOfComplex;
    InverseSet<FcBase> HasConstraints;
    InverseSet<FcBase> HasApprovals;
};

class KELM_API FcSimpleProperty : public FcProperty {
    KELM_FC_CLASS(FcSimpleProperty, Abstract, "Resource.Property", 168, 174)
};

class KELM_API FcPropertySingleValue : public FcSimpleProperty {
    KELM_FC_CLASS(FcPropertySingleValue, Concrete, "Resource.Property", 173, 173)

    measure::FcValue NominalValue;
    measure::FcUnit Unit;
};

class KELM_API FcPropertyBoundedValue : public FcSimpleProperty {
    KELM_FC_CLASS(FcPropertyBoundedValue, Concrete, "Resource.Property", 169, 169)

    measure::FcValue UpperBoundValue;
    measure::FcValue LowerBoundValue;
    measure::FcUnit Unit;
    // Typed from text by the definition's data type, whereas each bound can have a type of its
    // own.
    measure::FcValue SetPointValue;
};

// Unset values and an empty list are distinct states, as in the table and list properties.
class KELM_API FcPropertyEnumeratedValue : public FcSimpleProperty {
    KELM_FC_CLASS(FcPropertyEnumeratedValue, Concrete, "Resource.Property", 170, 170)

    std::optional<std::vector<measure::FcValue>> EnumerationValues;
    std::shared_ptr<FcBase> EnumerationReference;
};

class KELM_API FcPropertyTableValue : public FcSimpleProperty {
    KELM_FC_CLASS(FcPropertyTableValue, Concrete, "Resource.Property", 174, 174)

    std::optional<std::vector<measure::FcValue>> DefiningValues;
    // Typed from text by the definition's data type; DefiningValues use its defining type instead.
    std::optional<std::vector<measure::FcValue>> DefinedValues;
    std::optional<std::string> Expression;
    // Each column has its own unit, and either may be empty.
    measure::FcUnit DefiningUnit;
    measure::FcUnit DefinedUnit;
    std::optional<FcCurveInterpolationEnum::Enum> CurveInterpolation;
};

class KELM_API FcPropertyListValue : public FcSimpleProperty {
    KELM_FC_CLASS(FcPropertyListValue, Concrete, "Resource.Property", 171, 171)

    std::optional<std::vector<measure::FcValue>> ListValues;
    measure::FcUnit Unit;
};

}  // namespace kelm::fc::resource::property
