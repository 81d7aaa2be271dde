#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data-model/FcClass.h"
#include "data-model/resource/measure/UnitEnums.h"

namespace kelm::fc::resource::measure {

class KELM_API FcNamedUnit : public FcBase {
    KELM_FC_ROOT_CLASS(FcNamedUnit, Abstract, "Resource.Measure", 67, 71)

    std::shared_ptr<FcBase> Dimensions;
    FcUnitEnum::Enum UnitType = FcUnitEnum::USERDEFINED;
};

class KELM_API FcSIUnit : public FcNamedUnit {
    KELM_FC_CLASS(FcSIUnit, Concrete, "Resource.Measure", 71, 71)

    /// A number in this unit, times the factor, plus the offset, is in the coherent SI unit: 1 for a kilogram.
    virtual double getSiConversionFactor() const;
    virtual double getSiConversionOffset() const;

    std::optional<FcSIPrefix::Enum> Prefix;
    FcSIUnitName::Enum Name = FcSIUnitName::WEBER;
};

class KELM_API FcDerivedUnitElement : public FcBase {
    KELM_FC_ROOT_CLASS(FcDerivedUnitElement, Concrete, "Resource.Measure", 32, 32)

    std::shared_ptr<FcNamedUnit> Unit;
    std::int64_t Exponent = 0;
};

class KELM_API FcDerivedUnit : public FcBase {
    KELM_FC_ROOT_CLASS(FcDerivedUnit, Concrete, "Resource.Measure", 31, 31)

    std::vector<std::shared_ptr<FcDerivedUnitElement>> Elements;
    FcDerivedUnitEnum::Enum UnitType = FcDerivedUnitEnum::USERDEFINED;
    std::optional<std::string> UserDefinedType;
    std::optional<std::string> Name;
};

/// An IfcUnit: shares the ownership of a derived or a named unit, or is empty.
class KELM_API FcUnit {
public:
    /// In the order of the select. The model has no monetary units.
    enum class Kind : std::uint32_t { DerivedUnit, MonetaryUnit, NamedUnit, Empty };

    FcUnit() = default;
    FcUnit(std::shared_ptr<FcNamedUnit> unit) : held(std::move(unit)) {}
    FcUnit(std::shared_ptr<FcDerivedUnit> unit) : held(std::move(unit)) {}

    Kind kind() const;

    /// Null for a unit of another kind.
    FcNamedUnit* namedUnit() const;
    FcDerivedUnit* derivedUnit() const;

    const std::shared_ptr<FcBase>& entity() const { return held; }

private:
    std::shared_ptr<FcBase> held;
};

class KELM_API FcUnitAssignment : public FcBase {
    KELM_FC_ROOT_CLASS(FcUnitAssignment, Concrete, "Resource.Measure", 871, 871)

    std::vector<FcUnit> Units;
};

}  // namespace kelm::fc::resource::measure
