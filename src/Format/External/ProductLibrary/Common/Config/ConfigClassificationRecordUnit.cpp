/*
 * Turns the columns of a unit line into a holder that can later make the unit's entities. The
 * reader creates a record by its key and calls initiate, which stores the common fields and hands
 * the columns to the virtual parseColumns; each of the two record kinds has its own. Errors in the
 * columns leave as exceptions, which the reader logs. Nothing is written to the data model until
 * addUnit is called, and that call goes to the holder.
 */
#include "Format/External/ProductLibrary/Common/Config/ConfigClassificationRecordUnit.h"

#include <charconv>
#include <stdexcept>

#include "Core/Text.h"
#include "Format/External/ProductLibrary/Common/Config/ConfigException.h"
#include "Format/External/ProductLibrary/Common/Config/ConfigUnitHolders.h"

namespace kelm::format::external::productlibrary::common::config {
namespace {

using namespace fc::resource::measure;
using Prefix = ClassificationRecordUnit::Prefix;

Prefix siPrefixFromColumn(const std::string& column) {
    if (column.empty()) throw ConfigException("Empty SI prefixes must be denoted using '-'");
    if (column == "-") return std::nullopt;
    // The condition tests whether the optional holds a value, not the value itself, so an
    // enumerator equal to zero is still accepted.
    if (const Prefix prefix = FcSIPrefix::enumFromName(column.c_str())) return prefix;
    throw ConfigException(column + ": Not a valid IfcSIPrefix");
}

std::vector<Prefix> prefixColumns(const std::vector<std::string>& columns) {
    std::vector<Prefix> prefixes;
    // Columns 0 and 1 are the key and the unit type. A "-" keeps its place as an empty entry,
    // since prefixes are matched to units by position: "KILO;-;" gives two entries.
    for (std::size_t i = 2; i < columns.size(); ++i) prefixes.push_back(siPrefixFromColumn(columns[i]));
    return prefixes;
}

FcUnitEnum::Enum unitEnumFromName(const std::string& column) {
    if (const auto unitType = FcUnitEnum::enumFromName(column.c_str())) return *unitType;
    throw ConfigException(column + " is not an SI unit enum");
}

/// Reads as std::stol does on Windows. Elsewhere that has another range and other messages.
std::int32_t leadingInteger(std::string_view column) {
    // std::from_chars accepts neither leading white space nor a plus sign, so both are removed
    // first.
    column = text::withoutPlusSign(text::trimFront(column));
    std::int32_t number = 0;
    // Only the error code is looked at, so text after the digits is ignored: "1x" reads as 1.
    const std::errc error = std::from_chars(column.data(), column.data() + column.size(), number).ec;
    // These are standard exceptions and not ConfigException, so the reader logs them with
    // "Exception: " in front.
    if (error == std::errc::result_out_of_range) throw std::out_of_range("stol argument out of range");
    if (error != std::errc()) throw std::invalid_argument("invalid stol argument");
    return number;
}

}  // namespace

const char* ClassificationRecordUnit::recordKey() const {
    return "UNIT";
}

ClassificationRecordUnit::~ClassificationRecordUnit() = default;

bool ClassificationRecordUnit::initiate(std::vector<std::string>&& columns, log::Log& log, unsigned int lineNumber) {
    // The base gets a copy, so the columns are still whole for parseColumns.
    ClassificationBase::initiate(std::vector(columns), log, lineNumber);
    return parseColumns(columns);
}

void ClassificationRecordUnit::initiateLengthUnit(Prefix prefix) {
    unit = std::make_unique<NamedUnit>(FcUnitEnum::LENGTHUNIT, prefix);
}

bool ClassificationRecordUnit::addUnit(UnitList& units, fc::Data& data) const {
    return unit && unit->addUnit(units, data);
}

bool ClassificationRecordUnit::parseColumns(const std::vector<std::string>& columns) {
    if (columns.size() < 2) throw ConfigException("Too few columns");
    // Prefixes are read before the unit name is looked up, so a line with errors in both is
    // reported for its prefix.
    std::vector<Prefix> prefixes = prefixColumns(columns);
    const std::string& unitName = columns[1];
    // The named units are tried first, so USERDEFINED, which both enumerations have, becomes a
    // named unit.
    if (const auto namedType = FcUnitEnum::enumFromName(unitName.c_str())) {
        // A "-" counts as a prefix here: "UNIT;LENGTHUNIT;-;-;" is rejected.
        if (prefixes.size() > 1) throw ConfigException("Too many SI prefixes, there can be max 1 for " + unitName);
        unit = std::make_unique<NamedUnit>(*namedType, prefixes.empty() ? std::nullopt : prefixes.front());
    } else if (const auto derivedType = FcDerivedUnitEnum::enumFromName(unitName.c_str())) {
        unit = std::make_unique<DerivedUnit>(*derivedType, std::move(prefixes));
    } else {
        throw ConfigException(unitName + ": Not a valid IfcUnitEnum or IfcDerivedUnitEnum");
    }
    return true;
}

const char* ClassificationRecordUserDefinedUnit::recordKey() const {
    return "UNIT_USERDEFINED";
}

bool ClassificationRecordUserDefinedUnit::parseColumns(const std::vector<std::string>& columns) {
    std::vector<DerivedUnitElem> elems;
    std::vector<Prefix> prefixes;
    // Each step takes type, exponent and prefix.
    // "UNIT_USERDEFINED;POWERUNIT;1;KILO;AREAUNIT;-1;-;" has 7 columns, so i is 1 and 4, which
    // gives kilowatt per square metre. The tests inside the loop keep a group that is cut short
    // from being read past the end.
    for (std::size_t i = 1; i < columns.size(); i += 3) {
        const FcUnitEnum::Enum unitType = unitEnumFromName(columns[i]);
        if (i + 1 == columns.size()) throw ConfigException("SI unit exponent missing");
        const std::int32_t exponent = leadingInteger(columns[i + 1]);
        if (exponent != 1 && exponent != -1) throw ConfigException("SI unit exponent must be either 1 or -1");
        elems.push_back({unitType, exponent});
        if (i + 2 == columns.size()) throw ConfigException("Missing prefix. Empty prefixes are denoted using '-'");
        prefixes.push_back(siPrefixFromColumn(columns[i + 2]));
    }
    // Without any group no holder is made, and addUnit then returns false.
    if (!elems.empty()) unit = std::make_unique<UserDefinedDerivedUnit>(std::move(prefixes), std::move(elems));
    return true;
}

}  // namespace kelm::format::external::productlibrary::common::config
