/*
 * Makes the IFC entities for the units that configuration records describe. A named unit becomes
 * one SI unit; a derived unit becomes a list of elements, each with an SI unit of its own and an
 * exponent. The caller's unit list doubles as the memory of what exists: a type that it already
 * holds is not added again, apart from user-defined derived units. Prefixes are matched to
 * elements by position, so the order in the composition table is part of the file format.
 */
#include "Format/External/ProductLibrary/Common/Config/ConfigUnitHolders.h"

#include <algorithm>

#include "Core/Assert.h"
#include "Core/Text.h"
#include "Format/External/ProductLibrary/Common/Config/ConfigException.h"

namespace kelm::format::external::productlibrary::common::config {
namespace {

using namespace fc::resource::measure;
using Unit = FcUnitEnum;
using Name = FcSIUnitName;

constexpr std::string_view reportedFile = "Format/External/ProductLibrary/Common/Config/ConfigClassificationRecordUnit";

// Makes the entity in data but does not put it in a unit list: a named unit appends it, while a
// derived unit uses it inside an element.
std::shared_ptr<FcSIUnit> createSIUnit(Unit::Enum unitType, ClassificationRecordUnit::Prefix prefix, fc::Data& data) {
    auto unit = data.entityCreate<FcSIUnit>();
    unit->UnitType = unitType;
    unit->Name = ClassificationRecordUnit::NamedUnit::getSIUnitName(unitType);
    unit->Prefix = prefix;
    return unit;
}

// The list mixes kinds of unit, so an entry of another class is passed over by the cast. The
// prefix is not compared: a length unit in millimetres also blocks one in kilometres.
template <class UnitClass, class Enum>
bool holdsUnit(const std::vector<FcUnit>& units, Enum unitType) {
    return std::ranges::any_of(units, [unitType](const FcUnit& unit) {
        const auto* held = dynamic_cast<const UnitClass*>(unit.entity().get());
        return held && held->UnitType == unitType;
    });
}

}  // namespace

ClassificationRecordUnit::UnitHolder::~UnitHolder() = default;

bool ClassificationRecordUnit::NamedUnit::addUnit(UnitList& units, fc::Data& data) const {
    // Tested before anything is created, so a duplicate leaves no unused entity in data.
    if (holdsUnit<FcSIUnit>(units, unit)) return false;
    // Needs at least one entry in prefixes; a unit without a prefix has an empty optional there.
    units.emplace_back(createSIUnit(unit, prefixes.front(), data));
    return true;
}

Name::Enum ClassificationRecordUnit::NamedUnit::getSIUnitName(Unit::Enum unitType) {
    // There is no default label, so a compiler that warns about unhandled enumerators will point
    // out a new one.
    switch (unitType) {
        case Unit::ABSORBEDDOSEUNIT: return Name::GRAY;
        case Unit::AMOUNTOFSUBSTANCEUNIT: return Name::MOLE;
        case Unit::AREAUNIT: return Name::SQUARE_METRE;
        case Unit::DOSEEQUIVALENTUNIT: return Name::SIEVERT;
        case Unit::ELECTRICCAPACITANCEUNIT: return Name::FARAD;
        case Unit::ELECTRICCHARGEUNIT: return Name::COULOMB;
        case Unit::ELECTRICCONDUCTANCEUNIT: return Name::SIEMENS;
        case Unit::ELECTRICCURRENTUNIT: return Name::AMPERE;
        case Unit::ELECTRICRESISTANCEUNIT: return Name::OHM;
        case Unit::ELECTRICVOLTAGEUNIT: return Name::VOLT;
        case Unit::ENERGYUNIT: return Name::JOULE;
        case Unit::FORCEUNIT: return Name::NEWTON;
        case Unit::FREQUENCYUNIT: return Name::HERTZ;
        case Unit::ILLUMINANCEUNIT: return Name::LUX;
        case Unit::INDUCTANCEUNIT: return Name::HENRY;
        case Unit::LENGTHUNIT: return Name::METRE;
        case Unit::LUMINOUSFLUXUNIT: return Name::LUMEN;
        case Unit::LUMINOUSINTENSITYUNIT: return Name::CANDELA;
        case Unit::MAGNETICFLUXDENSITYUNIT: return Name::TESLA;
        case Unit::MAGNETICFLUXUNIT: return Name::WEBER;
        // The SI name is the gram, so a kilogram needs the prefix KILO.
        case Unit::MASSUNIT: return Name::GRAM;
        case Unit::PLANEANGLEUNIT: return Name::RADIAN;
        case Unit::POWERUNIT: return Name::WATT;
        case Unit::PRESSUREUNIT: return Name::PASCAL;
        case Unit::RADIOACTIVITYUNIT: return Name::BECQUEREL;
        case Unit::SOLIDANGLEUNIT: return Name::STERADIAN;
        case Unit::THERMODYNAMICTEMPERATUREUNIT: return Name::KELVIN;
        case Unit::TIMEUNIT: return Name::SECOND;
        case Unit::VOLUMEUNIT: return Name::CUBIC_METRE;
        case Unit::USERDEFINED: break;
    }
    assert::report(
        "Unknown enum.",
        "kelm::format::external::productlibrary::common::config::ClassificationRecordUnit::NamedUnit::getSIUnitName",
        reportedFile, 269);
    return Name::WEBER;
}

ClassificationRecordUnit::DerivedUnit::DerivedUnit(FcDerivedUnitEnum::Enum unitType, std::vector<Prefix> columnPrefixes)
    : UnitBase(unitType, std::move(columnPrefixes)) {
    // The table has no composition for USERDEFINED. Counting its elements would report an
    // assertion and give a maximum of 0, and so any prefix would be rejected.
    if (unit == FcDerivedUnitEnum::USERDEFINED) return;
    // The qualified call names this class's table outright. During construction a virtual call
    // would not reach a derived class's override either.
    const std::size_t elementCount = DerivedUnit::getDerivedUnitElems().size();
    // Fewer prefixes than elements are allowed, as addUnit leaves the rest without one.
    // MASSDENSITYUNIT has two elements, so a third prefix column throws, even if it is "-".
    if (prefixes.size() > elementCount) {
        throw ConfigException(text::concat("Too many SI prefixes, there can be max ", std::to_string(elementCount),
                                           " for ", FcDerivedUnitEnum::nameFromEnum(unit)));
    }
}

bool ClassificationRecordUnit::DerivedUnit::addUnit(UnitList& units, fc::Data& data) const {
    // User-defined units all share one type, though their compositions can differ, so that type
    // says nothing about a duplicate.
    if (unit != FcDerivedUnitEnum::USERDEFINED && holdsUnit<FcDerivedUnit>(units, unit)) return false;
    std::vector<std::shared_ptr<FcDerivedUnitElement>> elements;
    for (const DerivedUnitElem& elem : getDerivedUnitElems()) {
        // The size is the index of the current element, because the element is appended only
        // further down. With "UNIT;MASSDENSITYUNIT;KILO;" the mass has index 0 and takes KILO; the
        // volume has index 1, finds no entry and gets none: kg/m³.
        const Prefix prefix = elements.size() < prefixes.size() ? prefixes[elements.size()] : std::nullopt;
        // This SI unit does not go into units, so it does not block a later named unit of the same
        // type.
        auto siUnit = createSIUnit(elem.unit, prefix, data);
        FcDerivedUnitElement& element = *elements.emplace_back(data.entityCreate<FcDerivedUnitElement>());
        element.Unit = std::move(siUnit);
        element.Exponent = elem.exponent;
    }
    // Leaving before the derived unit is created keeps one without elements out of both data and
    // units.
    if (elements.empty()) return false;

    auto derived = data.entityCreate<FcDerivedUnit>();
    derived->Elements = std::move(elements);
    derived->UnitType = unit;
    units.emplace_back(std::move(derived));
    return true;
}

// The order of the elements is the order of the prefix columns, so changing it would move the
// prefixes of existing files to other units. "UNIT;SPECIFICHEATCAPACITYUNIT;-;KILO;" gives the
// joule no prefix, the gram KILO and the kelvin none: J/(kg·K).
std::vector<DerivedUnitElem> ClassificationRecordUnit::DerivedUnit::getDerivedUnitElems() const {
    switch (unit) {
        case FcDerivedUnitEnum::AREADENSITYUNIT: return {{Unit::MASSUNIT, 1}, {Unit::AREAUNIT, -1}};
        case FcDerivedUnitEnum::INTEGERCOUNTRATEUNIT: return {{Unit::TIMEUNIT, -1}};
        case FcDerivedUnitEnum::MASSDENSITYUNIT: return {{Unit::MASSUNIT, 1}, {Unit::VOLUMEUNIT, -1}};
        case FcDerivedUnitEnum::MASSPERLENGTHUNIT: return {{Unit::MASSUNIT, 1}, {Unit::LENGTHUNIT, -1}};
        case FcDerivedUnitEnum::SPECIFICHEATCAPACITYUNIT:
            return {{Unit::ENERGYUNIT, 1}, {Unit::MASSUNIT, -1}, {Unit::THERMODYNAMICTEMPERATUREUNIT, -1}};
        case FcDerivedUnitEnum::THERMALCONDUCTANCEUNIT:
            return {{Unit::POWERUNIT, 1}, {Unit::LENGTHUNIT, -1}, {Unit::THERMODYNAMICTEMPERATUREUNIT, -1}};
        case FcDerivedUnitEnum::THERMALRESISTANCEUNIT:
            // The elements with exponent 1 come first, so the prefix of the watt is the third one:
            // m²·K/W.
            return {{Unit::AREAUNIT, 1}, {Unit::THERMODYNAMICTEMPERATUREUNIT, 1}, {Unit::POWERUNIT, -1}};
        case FcDerivedUnitEnum::THERMALTRANSMITTANCEUNIT:
            return {{Unit::POWERUNIT, 1}, {Unit::AREAUNIT, -1}, {Unit::THERMODYNAMICTEMPERATUREUNIT, -1}};
        case FcDerivedUnitEnum::VOLUMETRICFLOWRATEUNIT: return {{Unit::VOLUMEUNIT, 1}, {Unit::TIMEUNIT, -1}};
        default: break;
    }
    // A type without a table entry is reported both when its holder is constructed and when
    // addUnit runs. The empty list makes the constructor reject any prefix and addUnit return
    // false.
    assert::report("Not implemented yet.",
                   "kelm::format::external::productlibrary::common::config::ClassificationRecordUnit::DerivedUnit::"
                   "getDerivedUnitElems",
                   reportedFile, 382);
    return {};
}

}  // namespace kelm::format::external::productlibrary::common::config
