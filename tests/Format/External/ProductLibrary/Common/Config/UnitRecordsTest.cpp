/*
 * Checks how UNIT and UNIT_USERDEFINED lines become the units of the project, and what is logged
 * or reported when they cannot. Where only the resulting units matter, unitsOf configures a
 * converter, creates the library and turns the units into short texts. The other tests use the
 * converter or a ClassificationRecordUnit directly to reach the written instances, the records or
 * the entities. Records must be in the configuration before the library is created, because the
 * units are made from them then.
 */
#include <gmock/gmock.h>

#include "Format/External/ProductLibrary/Common/Config/ConfigClassificationRecordUnit.h"
#include "support/Reports.h"
#include "support/TestConverter.h"

namespace kelm::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// A unit without a prefix gives its bare name: MILLI and METRE give MILLIMETRE, METRE alone gives
// METRE.
std::string describe(const FcBase& unit) {
    return unit.getAttributeAsString("Prefix").value_or("") + unit.getAttributeAsString("Name").value_or("");
}

/// The project's units, as "TYPE KILOGRAM^1 CUBIC_METRE^-1".
std::vector<std::string> unitsOf(std::string_view configuration) {
    TestConverter converter;
    converter.configure(configuration);
    EXPECT_EQ(converter.ownLog.getLog(), "");
    converter.createProductLibrary({});
    std::vector<std::string> units;
    for (const FcUnit& unit : converter.project->UnitsInContext->Units) {
        // The reference stays valid while the text is extended below, because the vector grows
        // only in the next round. UnitType is dereferenced directly, so each unit must have one.
        std::string& text = units.emplace_back(*unit.entity()->getAttributeAsString("UnitType"));
        if (unit.kind() == FcUnit::Kind::NamedUnit) {
            text += " " + describe(*unit.namedUnit());
            continue;
        }
        for (const auto& element : unit.derivedUnit()->Elements) {
            text += " " + describe(*element->Unit) + "^" + std::to_string(element->Exponent);
        }
    }
    return units;
}

// The second LENGTHUNIT and MASSDENSITYUNIT lines are dropped, while both user-defined units with
// elements stay; a user-defined line without elements gives no unit and no error. Prefixes belong
// to the elements in order, so -;KILO;- turns only the gram into KILOGRAM, and trailing ones may
// be left out. The exponent ' +1abc' is read as 1, because the leading space and the trailing
// letters are passed over.
TEST(UnitRecords, TheFirstOfAUnitTypeWinsAndUserDefinedOnesAllCount) {
    EXPECT_THAT(unitsOf("UNIT;LENGTHUNIT;MILLI;\nUNIT;LENGTHUNIT;KILO;\nUNIT;AREAUNIT;-;\nUNIT;PRESSUREUNIT;\n"
                        "UNIT;MASSDENSITYUNIT;KILO;\nUNIT;MASSDENSITYUNIT;\nUNIT;SPECIFICHEATCAPACITYUNIT;-;KILO;-;\n"
                        "UNIT_USERDEFINED;LENGTHUNIT; +1abc;-;TIMEUNIT;-1;MILLI;\nUNIT_USERDEFINED;TIMEUNIT;1;-;\n"
                        "UNIT_USERDEFINED;\n"),
                ElementsAre("LENGTHUNIT MILLIMETRE", "AREAUNIT SQUARE_METRE", "PRESSUREUNIT PASCAL",
                            "MASSDENSITYUNIT KILOGRAM^1 CUBIC_METRE^-1",
                            "SPECIFICHEATCAPACITYUNIT JOULE^1 KILOGRAM^-1 KELVIN^-1",
                            "USERDEFINED METRE^1 MILLISECOND^-1", "USERDEFINED SECOND^1"));
}

// Each text is input and expectation at once: the part before the first space becomes the record,
// such as UNIT;AREADENSITYUNIT;, and the whole must come back. Without a prefix a mass is in GRAM,
// not in kilograms.
TEST(UnitRecords, EachUnitTypeHasItsSiNameOrItsComposition) {
    for (const std::string unit : {
             "ABSORBEDDOSEUNIT GRAY",
             "AMOUNTOFSUBSTANCEUNIT MOLE",
             "AREAUNIT SQUARE_METRE",
             "DOSEEQUIVALENTUNIT SIEVERT",
             "ELECTRICCAPACITANCEUNIT FARAD",
             "ELECTRICCHARGEUNIT COULOMB",
             "ELECTRICCONDUCTANCEUNIT SIEMENS",
             "ELECTRICCURRENTUNIT AMPERE",
             "ELECTRICRESISTANCEUNIT OHM",
             "ELECTRICVOLTAGEUNIT VOLT",
             "ENERGYUNIT JOULE",
             "FORCEUNIT NEWTON",
             "FREQUENCYUNIT HERTZ",
             "ILLUMINANCEUNIT LUX",
             "INDUCTANCEUNIT HENRY",
             "LENGTHUNIT METRE",
             "LUMINOUSFLUXUNIT LUMEN",
             "LUMINOUSINTENSITYUNIT CANDELA",
             "MAGNETICFLUXDENSITYUNIT TESLA",
             "MAGNETICFLUXUNIT WEBER",
             "MASSUNIT GRAM",
             "PLANEANGLEUNIT RADIAN",
             "POWERUNIT WATT",
             "PRESSUREUNIT PASCAL",
             "RADIOACTIVITYUNIT BECQUEREL",
             "SOLIDANGLEUNIT STERADIAN",
             "THERMODYNAMICTEMPERATUREUNIT KELVIN",
             "TIMEUNIT SECOND",
             "VOLUMEUNIT CUBIC_METRE",
             "AREADENSITYUNIT GRAM^1 SQUARE_METRE^-1",
             "INTEGERCOUNTRATEUNIT SECOND^-1",
             "MASSDENSITYUNIT GRAM^1 CUBIC_METRE^-1",
             "MASSPERLENGTHUNIT GRAM^1 METRE^-1",
             "SPECIFICHEATCAPACITYUNIT JOULE^1 GRAM^-1 KELVIN^-1",
             "THERMALCONDUCTANCEUNIT WATT^1 METRE^-1 KELVIN^-1",
             "THERMALRESISTANCEUNIT SQUARE_METRE^1 KELVIN^1 WATT^-1",
             "THERMALTRANSMITTANCEUNIT WATT^1 SQUARE_METRE^-1 KELVIN^-1",
             "VOLUMETRICFLOWRATEUNIT CUBIC_METRE^1 SECOND^-1",
         }) {
        EXPECT_THAT(unitsOf("UNIT;" + unit.substr(0, unit.find(' ')) + ";"), ElementsAre(unit));
    }
}

// Only the first of the three units is reported, yet it is still written. The second also has a
// single element, but with the exponent -1, and the third has two elements.
TEST(UnitRecords, ADerivedUnitOfOneElementWithTheExponent1IsWrittenAndReported) {
    TestConverter converter;
    converter.configure(
        "UNIT_USERDEFINED;LENGTHUNIT;1;MILLI;\nUNIT_USERDEFINED;LENGTHUNIT;-1;-;\n"
        "UNIT_USERDEFINED;LENGTHUNIT;1;-;LENGTHUNIT;1;-;\n");
    converter.createProductLibrary({});
    converter.project->Name = "P";
    const Written written = writeModel(*converter.data());
    EXPECT_THAT(written.instances, HasSubstr("#3=IFCDERIVEDUNIT((#2),.USERDEFINED.,'MILLIMETRE',$);"));
    EXPECT_THAT(
        written.problems,
        ElementsAre(
            "IfcProject 'P', IfcUnitAssignment, IfcDerivedUnit: its only element, MILLIMETRE, has the exponent 1 #3"));
}

TEST(UnitRecords, ARecordAddedByHandComesAfterThoseOfTheFile) {
    // In the first case the CENTI record is alone and gives the unit. In the second the MILLI line
    // comes first, and CENTI, being of the same unit type, is ignored.
    const std::pair<const char*, const char*> cases[] = {{"", ".CENTI.,.METRE."},
                                                         {"UNIT;LENGTHUNIT;MILLI;", ".MILLI.,.METRE."}};
    for (const auto& [file, unit] : cases) {
        TestConverter converter;
        converter.configure(file);
        auto record = std::make_unique<config::ClassificationRecordUnit>();
        record->initiateLengthUnit(FcSIPrefix::CENTI);
        converter.config()->addRecord(std::move(record));
        converter.createProductLibrary({});
        EXPECT_THAT(writeModel(*converter.data()).instances,
                    HasSubstr(std::string(unit) + ");\n#2=IFCUNITASSIGNMENT((#1));"));
    }
}

// ACCELERATIONUNIT gives two equal reports and no unit, USERDEFINED one report and a unit all the
// same. Neither line is refused while the configuration is read, since unitsOf expects an empty
// log.
TEST(UnitRecords, UnitsThatTheLibraryDoesNotKnowMakeOnlyReports) {
    const Reports reports;
    EXPECT_THAT(unitsOf("UNIT;ACCELERATIONUNIT;\nUNIT;USERDEFINED;\n"), ElementsAre("USERDEFINED WEBER"));
    const std::string scope = "|kelm::format::external::productlibrary::common::config::ClassificationRecordUnit::";
    const std::string file = "|Format/External/ProductLibrary/Common/Config/ConfigClassificationRecordUnit|";
    const std::string noComposition =
        "Not implemented yet." + scope + "DerivedUnit::getDerivedUnitElems" + file + "382";
    EXPECT_THAT(reports.texts, ElementsAre(noComposition, noComposition,
                                           "Unknown enum." + scope + "NamedUnit::getSIUnitName" + file + "269"));
}

// A faulty line is refused as a whole: it leaves one message and no record. With NOUNIT and an
// empty prefix, only the prefix is mentioned. A '-' counts as a prefix, so a single one is already
// too many for ACCELERATIONUNIT.
TEST(UnitRecords, EachErrorHasItsText) {
    // -2147483648 is the smallest 32-bit value, so it is parsed and then refused as an exponent;
    // 2147483648 is one above the largest and fails in parsing. In '+-1' no digit follows the
    // first sign, so no number is found.
    const std::pair<const char*, const char*> cases[] = {
        {"UNIT;", "Too few columns"},
        {"UNIT;NOUNIT;;", "Empty SI prefixes must be denoted using '-'"},
        {"UNIT;LENGTHUNIT;milli;", "milli: Not a valid IfcSIPrefix"},
        {"UNIT;LENGTHUNIT;MILLI;KILO;", "Too many SI prefixes, there can be max 1 for LENGTHUNIT"},
        {"UNIT;METRE;", "METRE: Not a valid IfcUnitEnum or IfcDerivedUnitEnum"},
        {"UNIT;MASSDENSITYUNIT;-;-;-;", "Too many SI prefixes, there can be max 2 for MASSDENSITYUNIT"},
        {"UNIT;ACCELERATIONUNIT;-;", "Too many SI prefixes, there can be max 0 for ACCELERATIONUNIT"},
        {"UNIT_USERDEFINED;MASSDENSITYUNIT;1;-;", "MASSDENSITYUNIT is not an SI unit enum"},
        {"UNIT_USERDEFINED;LENGTHUNIT;1;-;TIMEUNIT;", "SI unit exponent missing"},
        {"UNIT_USERDEFINED;LENGTHUNIT;-2147483648;-;", "SI unit exponent must be either 1 or -1"},
        {"UNIT_USERDEFINED;LENGTHUNIT;1;", "Missing prefix. Empty prefixes are denoted using '-'"},
        {"UNIT_USERDEFINED;LENGTHUNIT;+-1;-;", "Exception: invalid stol argument"},
        {"UNIT_USERDEFINED;LENGTHUNIT;2147483648;-;", "Exception: stol argument out of range"},
    };
    for (const auto& [line, message] : cases) {
        TestConverter converter;
        converter.configure(line);
        EXPECT_EQ(converter.ownLog.getLog(), "Configuration:\n  " + std::string(message) + " (line: 1)\n\n");
        EXPECT_TRUE(converter.config()->records.empty());
    }
}

// addUnit returns whether it added a unit: false before the record has one, and false again once
// the list holds that unit type. The single entity at the end covers all three calls.
TEST(UnitRecords, ALengthUnitNeedsNoLineAndADuplicateMakesNoEntity) {
    config::ClassificationRecordUnit record;
    std::vector<FcUnit> units;
    Data data;
    EXPECT_FALSE(record.addUnit(units, data));
    record.initiateLengthUnit(FcSIPrefix::CENTI);
    EXPECT_TRUE(record.addUnit(units, data));
    EXPECT_FALSE(record.addUnit(units, data));
    ASSERT_EQ(data.addedEntities().size(), 1u);
    EXPECT_EQ(describe(*units.at(0).namedUnit()), "CENTIMETRE");
}

}  // namespace
}  // namespace kelm::test
