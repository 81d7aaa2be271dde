// The holders behind the unit records: they build a unit's entities.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "Format/External/ProductLibrary/Common/Config/ConfigClassificationRecordUnit.h"

namespace kelm::format::external::productlibrary::common::config {

// One factor of a derived unit: a base unit and the power it is raised to. A speed, for example,
// takes a length unit with exponent 1 and a time unit with exponent -1.
struct DerivedUnitElem {
    fc::resource::measure::FcUnitEnum::Enum unit;
    std::int64_t exponent;
};

// E is a wrapper such as FcUnitEnum whose nested Enum holds the values, so named and derived units
// share this storage and still keep their unit types apart at compile time.
template <class E>
class ClassificationRecordUnit::UnitBase : public UnitHolder {
public:
    UnitBase(typename E::Enum unitType, std::vector<Prefix> columnPrefixes)
        : unit(unitType), prefixes(std::move(columnPrefixes)) {}

    typename E::Enum unit;
    std::vector<Prefix> prefixes;
};

class ClassificationRecordUnit::NamedUnit : public UnitBase<fc::resource::measure::FcUnitEnum> {
public:
    // The single prefix becomes a list of one, so it is found at prefixes[0].
    NamedUnit(fc::resource::measure::FcUnitEnum::Enum unitType, Prefix prefix) : UnitBase(unitType, {prefix}) {}

    bool addUnit(UnitList& units, fc::Data& data) const override;

    static fc::resource::measure::FcSIUnitName::Enum getSIUnitName(fc::resource::measure::FcUnitEnum::Enum unitType);
};

/// Prefix i belongs to element i; elements beyond the prefixes have none.
class ClassificationRecordUnit::DerivedUnit : public UnitBase<fc::resource::measure::FcDerivedUnitEnum> {
public:
    /// Throws `ConfigException` when there are more prefixes than elements.
    DerivedUnit(fc::resource::measure::FcDerivedUnitEnum::Enum unitType, std::vector<Prefix> columnPrefixes);

    bool addUnit(UnitList& units, fc::Data& data) const override;

    // The hook for units that bring their own elements: UserDefinedDerivedUnit overrides this and
    // inherits addUnit unchanged.
    virtual std::vector<DerivedUnitElem> getDerivedUnitElems() const;
};

class ClassificationRecordUserDefinedUnit::UserDefinedDerivedUnit : public DerivedUnit {
public:
    UserDefinedDerivedUnit(std::vector<Prefix> columnPrefixes, std::vector<DerivedUnitElem> elements)
        : DerivedUnit(fc::resource::measure::FcDerivedUnitEnum::USERDEFINED, std::move(columnPrefixes)),
          elems(std::move(elements)) {}

    // The result is a copy, so a caller may change it without touching the unit. The order of
    // elems must stay, since prefixes are matched to elements by position.
    std::vector<DerivedUnitElem> getDerivedUnitElems() const override { return elems; }

    std::vector<DerivedUnitElem> elems;
};

}  // namespace kelm::format::external::productlibrary::common::config
