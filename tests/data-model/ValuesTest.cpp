/*
 * Checks how text becomes typed values, first on a single FcValue and then through the attributes
 * of properties. A value needs its type before its text: setTypeFromString chooses the type and
 * with it the kind, and setValueOnTypeFromString either takes the whole text or leaves the stored
 * value alone. Property attributes take the type from the definition of the set that holds the
 * property, or judge by the text if there is none.
 */
#include <gmock/gmock.h>

#include "support/Model.h"

namespace kelm::test {
namespace {

TEST(FcValue, TakesATextOnlyIfAllOfItFitsTheType) {
    // The integers probe the edges: 9223372036854775808 is one more than 64 signed bits hold, and
    // 9007199254740993 is 2^53 + 1, which a double would round. A zero fraction is accepted, but
    // the digits must not pass through floating point.
    const struct {
        const char* type;
        std::vector<const char*> accepted;
        SimpleValue expected;
        std::vector<const char*> refused;
    } cases[] = {
        {"Real", {"2.5", " +2.5\t", "25e-1"}, 2.5, {"", "2,5", "2.5 mm", "0x10", "inf", "nan", "1e999", "+-1"}},
        {"Integer", {"120", "120.000000", "+120."}, std::int64_t{120}, {"12.5", ".0", "1.0.0", "9223372036854775808"}},
        {"CountMeasure", {"9007199254740993.0"}, std::int64_t{9007199254740993}, {}},
        {"PositiveInteger", {"1"}, std::int64_t{1}, {"0"}},
        {"PositiveLengthMeasure", {"1e-9"}, 1e-9, {"0", "-1"}},
        {"NormalisedRatioMeasure", {"1"}, 1.0, {"1.1", "-0.1"}},
        {"Boolean", {"true", "TRUE", "t", "1"}, Logical::Yes, {"yes", "U", "2", ""}},
        {"Boolean", {"False", "F", "0"}, Logical::No, {}},
        {"Logical", {"unknown", "u"}, Logical::Unknown, {"?"}},
        {"Label", {" as it is "}, std::string(" as it is "), {}},
        {"Binary", {"0aF"}, Binary{"0AF"}, {"0G"}},
        {"ComplexNumber", {"{1,-2.5}", " {1.0, -2.5} "}, std::vector{1.0, -2.5}, {"1", "{1}", "{1,2,3}", "{1,x}"}},
        {"CompoundPlaneAngleMeasure", {"{1,2,3}"}, std::vector<std::int64_t>{1, 2, 3}, {"{1,2,3.5}"}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.type);
        for (const char* text : each.accepted) EXPECT_TRUE(value(each.type, text).value() == each.expected) << text;
        FcValue earlier = value(each.type, each.accepted.front());
        for (const char* text : each.refused) {
            // Setting the same type again must keep the value, or the comparison after the refused
            // text would fail.
            EXPECT_TRUE(earlier.setTypeFromString(each.type));
            EXPECT_FALSE(earlier.setValueOnTypeFromString(text)) << text;
            EXPECT_TRUE(earlier.value() == each.expected) << text;
        }
    }
}

TEST(FcValue, TheTypeDecidesTheKindAndAnotherDropsTheValue) {
    FcValue changing;
    // Without a type there is nothing to parse the text by, so even a plain number is refused.
    EXPECT_FALSE(changing.setValueOnTypeFromString("1"));
    // Type names are given without their Ifc prefix.
    EXPECT_FALSE(changing.setTypeFromString("IfcLabel"));
    EXPECT_EQ(static_cast<int>(changing.kind()), 3);

    changing = value("PressureMeasure", "1");
    EXPECT_EQ(changing.kind(), FcValue::Kind::DerivedMeasureValue);
    // The name resolves to the type IfcText, and the change from a pressure drops the stored 1.
    EXPECT_TRUE(changing.setTypeFromString("URIReference"));
    EXPECT_EQ(changing.type()->name, "IfcText");
    EXPECT_FALSE(changing.hasValue());
}

std::vector<std::string> typesOf(const std::optional<std::vector<FcValue>>& values) {
    std::vector<std::string> names;
    // value() throws if the attribute is unset, so a list that was not taken fails the test
    // instead of passing as empty.
    for (const FcValue& each : values.value()) names.push_back(each.type()->name);
    return names;
}

TEST(PropertyText, ValuesTakeTheTypeOfTheirDefinition) {
    const auto set = named<FcPropertySet>("Pset_AirTerminalTypeCommon");
    const auto table = named<FcPropertyTableValue>("AirFlowrateVersusFlowControlElement");
    // The definition is found through the names of set and property, so the table must be in its
    // set before it gets text.
    set->insertProperty(table);

    EXPECT_TRUE(table->setAttributeFromString("DefiningValues", "{1,2.500000}"));
    EXPECT_TRUE(table->setAttributeFromString("DefinedValues", "{0.5,1}"));
    EXPECT_THAT(typesOf(table->DefiningValues), testing::Each("IfcVolumetricFlowRateMeasure"));
    EXPECT_THAT(typesOf(table->DefinedValues), testing::Each("IfcPositiveRatioMeasure"));
    // Zero is outside a positive ratio, and the others have an empty item, no braces or no closing
    // brace. One bad item refuses the whole list.
    for (const char* refused : {"{1,0}", "{1,}", "1,2", "{"}) {
        EXPECT_FALSE(table->setAttributeFromString("DefinedValues", refused)) << refused;
    }
    EXPECT_EQ(table->getAttributeAsString("DefinedValues"), "{0.5,1}");
    // An empty list unsets the attribute, so it then reads as nullopt and not as "{}".
    EXPECT_TRUE(table->setAttributeFromString("DefinedValues", "{}"));
    EXPECT_EQ(table->getAttributeAsString("DefinedValues"), std::nullopt);
}

TEST(PropertyText, WithoutADefinitionNumbersAreRealsAndTheRestLabels) {
    const auto list = named<FcPropertyListValue>("L");
    list->setAttributeFromString("ListValues", "{1,2}");
    EXPECT_THAT(typesOf(list->ListValues), testing::ElementsAre("IfcReal", "IfcReal"));
    // The items are "1", "" and "a{". As not all are numbers, the whole list becomes labels,
    // including the 1, so that a list never mixes types.
    list->setAttributeFromString("ListValues", "{1,,a{}");
    EXPECT_THAT(typesOf(list->ListValues), testing::ElementsAre("IfcLabel", "IfcLabel", "IfcLabel"));

    const auto bounded = named<FcPropertyBoundedValue>("B");
    bounded->setAttributeFromString("LowerBoundValue", "7");
    EXPECT_EQ(bounded->LowerBoundValue.type()->name, "IfcReal");
}

}  // namespace
}  // namespace kelm::test
