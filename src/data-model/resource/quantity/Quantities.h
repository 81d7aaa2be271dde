/*
 * Models physical quantities as a small class tree in which code can read and write the value as a
 * double without knowing the concrete class. Each concrete class keeps its value in a member of
 * its own, and one macro writes the accessors around that member. The macro also links the value
 * to its presentation through valueId(), which relies on the order of the attribute lists.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "data-model/FcClass.h"
#include "data-model/resource/measure/Units.h"

namespace kelm::fc::resource::quantity {

class KELM_API FcPhysicalQuantity : public FcBase {
    // The pair of numbers encloses those of the classes derived from this one: 82 to 89 for the
    // simple quantities and, within that, one id from 83 to 89 for each concrete class.
    KELM_FC_ROOT_CLASS(FcPhysicalQuantity, Abstract, "Resource.Quantity", 80, 89)

    void clearInverseAttributes() override;

    std::string Name;
    std::optional<std::string> Description;
    InverseSet<FcBase> HasExternalReferences;
    // Does not keep the other object alive, so lock it and check the result before use.
    // clearInverseAttributes() resets it together with HasExternalReferences.
    std::weak_ptr<FcBase> PartOfComplex;
};

class KELM_API FcPhysicalSimpleQuantity : public FcPhysicalQuantity {
    KELM_FC_CLASS(FcPhysicalSimpleQuantity, Abstract, "Resource.Quantity", 82, 89)

    virtual double getValue() const = 0;
    // Goes through the conversion named in the subclass's macro, so a later getValue() may return
    // another number than the one given here.
    virtual void setValue(double value) = 0;
    /// Null for a count, which has no unit.
    virtual std::unique_ptr<unit::QuantityPresentationBase> createQuantityPresentation() const = 0;

    // Shared, so several quantities can refer to one unit object; null until one is assigned.
    std::shared_ptr<measure::FcNamedUnit> Unit;

protected:
    /// Every subclass's first own attribute is its value.
    static PropertyId valueId() { return {classAttributes().size()}; }
};

/// A number as a count: truncated toward zero and held within the 64-bit range; 0 for NaN.
KELM_API std::int64_t toCount(double number);

// clang-format off
#define KELM_FC_QUANTITY(Class, id, Value, convert)                                               \
    KELM_FC_CLASS(Class, Concrete, "Resource.Quantity", id, id)                                   \
    double getValue() const override { return static_cast<double>(Value); }                       \
    void setValue(double value) override { Value = convert(value); }                              \
    std::unique_ptr<unit::QuantityPresentationBase> createQuantityPresentation() const override { \
        return createQuantityPresentationLocal(valueId());                                        \
    }
// clang-format on

class KELM_API FcQuantityArea : public FcPhysicalSimpleQuantity {
    // Here the conversion is double, which changes nothing: getValue() returns what setValue() was
    // given. Length, time, volume and weight work the same way.
    KELM_FC_QUANTITY(FcQuantityArea, 83, AreaValue, double)

    double AreaValue = 0;
    std::optional<std::string> Formula;
};

class KELM_API FcQuantityCount : public FcPhysicalSimpleQuantity {
    // With toCount as the conversion, setValue(2.9) stores 2 and getValue() returns 2.0. Counts
    // beyond 2^53 may be rounded when they are read back as a double.
    KELM_FC_QUANTITY(FcQuantityCount, 84, CountValue, toCount)

    std::int64_t CountValue = 0;
    std::optional<std::string> Formula;
};

class KELM_API FcQuantityLength : public FcPhysicalSimpleQuantity {
    KELM_FC_QUANTITY(FcQuantityLength, 85, LengthValue, double)

    double LengthValue = 0;
    std::optional<std::string> Formula;
};

class KELM_API FcQuantityTime : public FcPhysicalSimpleQuantity {
    KELM_FC_QUANTITY(FcQuantityTime, 87, TimeValue, double)

    double TimeValue = 0;
    std::optional<std::string> Formula;
};

class KELM_API FcQuantityVolume : public FcPhysicalSimpleQuantity {
    KELM_FC_QUANTITY(FcQuantityVolume, 88, VolumeValue, double)

    double VolumeValue = 0;
    std::optional<std::string> Formula;
};

class KELM_API FcQuantityWeight : public FcPhysicalSimpleQuantity {
    KELM_FC_QUANTITY(FcQuantityWeight, 89, WeightValue, double)

    double WeightValue = 0;
    std::optional<std::string> Formula;
};

#undef KELM_FC_QUANTITY

}  // namespace kelm::fc::resource::quantity
