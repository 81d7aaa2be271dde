/*
 * Converts SI units to their coherent form and tells which kind of unit a holder contains. The
 * factor is gathered as a whole power of ten and raised once at the end, so prefix, dimension and
 * gram are settled in integers.
 */
#include "data-model/resource/measure/Units.h"

#include <array>
#include <cmath>

#include "data-model/Fields.h"

namespace kelm::fc::resource::measure {

KELM_FC_ATTRIBUTES(FcNamedUnit, FcBase, KELM_FC_FIELD(Dimensions), KELM_FC_FIELD(UnitType))
KELM_FC_ATTRIBUTES(FcSIUnit, FcNamedUnit, KELM_FC_FIELD(Prefix), KELM_FC_FIELD(Name))
KELM_FC_ATTRIBUTES(FcDerivedUnitElement, FcBase, KELM_FC_FIELD(Unit), KELM_FC_FIELD(Exponent))
KELM_FC_ATTRIBUTES(FcDerivedUnit, FcBase, KELM_FC_FIELD(Elements), KELM_FC_FIELD(UnitType),
                   KELM_FC_FIELD(UserDefinedType), KELM_FC_FIELD(Name))
KELM_FC_ATTRIBUTES(FcUnitAssignment, FcBase, KELM_FC_FIELD(Units))

double FcSIUnit::getSiConversionFactor() const {
    // In the alphabetical order of FcSIPrefix, from ATTO to TERA.
    constexpr std::array powersOfTen{-18, -2, 1, -1, 18, -15, 9, 2, 3, 6, -6, -3, -9, 15, -12, 12};
    int power = Prefix ? powersOfTen.at(*Prefix) : 0;
    // The prefix applies to the metre before squaring or cubing: CENTI with CUBIC_METRE gives -2 *
    // 3 = -6, a factor of 0.000001.
    if (Name == FcSIUnitName::SQUARE_METRE) power *= 2;
    if (Name == FcSIUnitName::CUBIC_METRE) power *= 3;
    // The coherent unit of mass is the kilogram: KILO gives 3 - 3 = 0 and so a factor of 1, no
    // prefix gives 0.001.
    if (Name == FcSIUnitName::GRAM) power -= 3;
    return std::pow(10.0, power);
}

double FcSIUnit::getSiConversionOffset() const {
    return Name == FcSIUnitName::DEGREE_CELSIUS ? 273.15 : 0.0;
}

FcUnit::Kind FcUnit::kind() const {
    // Needed first: an empty holder has no derived unit either and would pass for a named one.
    if (!held) return Kind::Empty;
    return derivedUnit() ? Kind::DerivedUnit : Kind::NamedUnit;
}

FcNamedUnit* FcUnit::namedUnit() const {
    return dynamic_cast<FcNamedUnit*>(held.get());
}

FcDerivedUnit* FcUnit::derivedUnit() const {
    return dynamic_cast<FcDerivedUnit*>(held.get());
}

}  // namespace kelm::fc::resource::measure
