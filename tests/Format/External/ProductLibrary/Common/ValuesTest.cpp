/*
 * Checks how one dotted reference and a text change a type product: which data type the getter is
 * asked for, which error is raised and how many members are made. Values::set hands each value to
 * the converter's callback function and gathers questions and errors in events, in their order.
 * expectCases runs tables of such calls, each on a fresh pump. Other tests point definitions at
 * small schemas of their own, or set several values on one pump to see what remains.
 */
#include <gmock/gmock.h>

#include "support/Schema.h"
#include "support/TestConverter.h"

namespace kelm::test {
namespace {

using namespace ifc::def;
using testing::HasSubstr;
using testing::IsEmpty;

/// Sets values on a circulator and records what the getter and the error callback are told.
class Values : public testing::Test {
protected:
    void set(const std::string& dotted, const std::optional<std::string>& text) {
        // The type is null where the converter has no data type to offer, as for enumeration
        // properties. If no 'asked' event is recorded, the reference was given up before a value
        // was wanted.
        const auto getter = [&](const schema::DataTypeBase* type) {
            events.push_back("asked " + (type ? type->name : "null"));
            return text;
        };
        const schema::Entity& entity = *definitions->pEntityFromName("IfcPumpType");
        Converter::updateValueStringValueCallback(*pump, getter, entity, entity, referenceTo(dotted), data,
                                                  *definitions, [&](std::string&& error) { events.push_back(error); });
    }

    // The events must match in number and order. membersMade counts properties and quantities, not
    // the sets around them.
    struct Case {
        const char* dotted;
        std::optional<std::string> text;
        std::vector<std::string> events;
        std::size_t membersMade;
    };

    void expectCases(std::initializer_list<Case> cases) {
        for (const Case& each : cases) {
            // data still holds the members made for the pumps of earlier cases, so only the
            // difference between two counts belongs to this case.
            const std::size_t before = memberCount();
            events.clear();
            pump = makePump();
            set(each.dotted, each.text);
            EXPECT_EQ(events, each.events) << each.dotted;
            EXPECT_EQ(memberCount() - before, each.membersMade) << each.dotted;
        }
    }

    std::size_t memberCount() {
        data.rebuildEntityList();
        return data.entitiesOfKind<FcProperty>().size() + data.entitiesOfKind<FcPhysicalQuantity>().size();
    }

    std::shared_ptr<FcTypeProduct> makePump() {
        return Converter::createType({"IfcPumpType", "CIRCULATOR", {}}, data, Guid::generate());
    }

    const SchemaPset* definitions = &realSchema();
    Data data;
    std::shared_ptr<FcTypeProduct> pump = makePump();
    std::vector<std::string> events;
};

// Here the errors come before the getter is asked. A reference meant for another class is passed
// over in silence, even if its property does not exist, as with Pset_DoorCommon.X on a pump.
TEST_F(Values, AReferenceThatDoesNotResolveMakesNoSet) {
    expectCases({
        {"IfcRoot.Tag", "x", {"Not possible to find attribute on ifc class: IfcRoot.Tag"}, 0},
        {"IfcLabel.X", "x", {"Not able to find definition of entity, propertyset or quantityset: IfcLabel"}, 0},
        {"Pset_PumpTypeCommon.X", "x", {"Not possible to find property on propertyset: Pset_PumpTypeCommon.X"}, 0},
        {"Qto_PumpBaseQuantities.X",
         "x",
         {"Not possible to find quantity on quantityset: Qto_PumpBaseQuantities.X"},
         0},
        {"IfcDoorType.Name", "x", {}, 0},
        {"Pset_DoorCommon.X", "x", {}, 0},
    });
    EXPECT_THAT(data.entitiesOfKind<FcPropertySetDefinition>(), IsEmpty());
}

// An absent text makes no member, but for ConnectionSize a text that is no number still makes one,
// without an error. A bounded value needs exactly two semicolons: ';;' passes with three empty
// parts, '1;2' has too few parts and '1;2;3;' too many. A curve without an attribute fails before
// the getter is asked.
TEST_F(Values, TheGetterIsToldTheDataTypeAndEachFailureHasItsText) {
    const std::string needsAttribute =
        "Only able to set single value or enumeration property without attribute to set: ";
    const std::string needsThree = "Expected three values separated with semicolon to set for bounded value: ";
    expectCases({
        {"IfcRoot.Name", "x", {"asked STRING"}, 0},
        {"IfcPumpType.PredefinedType", "refused", {"asked ENUMERATION"}, 0},
        {"IfcRoot.OwnerHistory", "refused", {"asked null"}, 0},
        {"Pset_PumpTypeCommon.ConnectionSize", "refused", {"asked REAL"}, 1},
        {"Pset_PumpTypeCommon.ConnectionSize", {}, {"asked REAL"}, 0},
        {"Pset_PumpTypeCommon.ConnectionSize.Specification", {}, {"asked null"}, 0},
        {"Pset_PumpTypeCommon.ConnectionSize.X",
         "x",
         {"asked null", "Not able to set value on property: ConnectionSize"},
         1},
        {"Pset_PumpTypeCommon.Status", {}, {"asked null"}, 0},
        {"Pset_PumpTypeCommon.FlowRateRange", {}, {"asked REAL"}, 0},
        {"Pset_PumpTypeCommon.FlowRateRange", ";;", {"asked REAL"}, 1},
        {"Pset_PumpTypeCommon.FlowRateRange", "1;2", {"asked REAL", needsThree + "1;2"}, 0},
        {"Pset_PumpTypeCommon.FlowRateRange", "1;2;3;", {"asked REAL", needsThree + "1;2;3;"}, 0},
        {"Pset_SoundGeneration.SoundCurve", "x", {needsAttribute + "SoundCurve"}, 0},
        {"Pset_PumpPHistory.Flowrate", "x", {needsAttribute + "Flowrate"}, 0},
        {"Pset_PumpPHistory.Flowrate.Name", "x", {"asked null", "Unknown property type: Flowrate"}, 0},
        {"Qto_PumpBaseQuantities.GrossWeight", {}, {"asked REAL"}, 0},
        {"Qto_PumpBaseQuantities.GrossWeight.Formula", "a*b", {"asked null"}, 1},
        {"Qto_PumpBaseQuantities.GrossWeight.X",
         "x",
         {"asked null", "Not able to set value on quantity: GrossWeight"},
         1},
        {"Qto_BodyGeometryValidation.SurfaceGenusAfterFeatures", "1", {"asked INTEGER"}, 1},
    });
}

// The optional lines belong to the entity before them, IfcPumpType: Untyped has no data type and
// Plain is a REAL. Occurrence classes such as IfcPump are not defined here.
constexpr std::string_view oddEntities =
    "type\tIfcReal\tREAL\t-\ntype\tIfcInteger\tINTEGER\t-\n"
    "entity\tIfcTypeObject\t-\tconcrete\tK\nentity\tIfcTypeProduct\tIfcTypeObject\tconcrete\tK\n"
    "entity\tIfcPumpType\tIfcTypeProduct\tconcrete\tK\noptional\tUntyped\t-\noptional\tPlain\tREAL\n";

// An occurrence class is matched through its type class, so IfcProduct reaches the pump by way of
// IfcTypeProduct. A '-' sets no condition, the predefined type after a slash must match in case
// too, and one fitting item among several is enough.
TEST_F(Values, ASetAppliesThroughTheTypeClassOfAnyOfItsItems) {
    const std::pair<std::string, bool> cases[] = {
        {"-", true},         {"IfcObject", true},           {"IfcProduct", true},
        {"IfcPump", true},   {"IfcPumpType", true},         {"IfcPump/CIRCULATOR", true},
        {"IfcValve", false}, {"IfcPump/circulator", false}, {"IfcPump/SUMPPUMP IfcValve IfcProduct", true}};
    for (const auto& [items, applies] : cases) {
        const SchemaPset odd("Odd", oddEntities, "propertyset\tSet\t" + items + "\nsingle\tA\tIfcReal");
        // odd lives for one round only, so the pointer has to be set anew in each.
        definitions = &odd;
        events.clear();
        set("Set.A", "1");
        EXPECT_EQ(events.size(), applies ? 1u : 0u) << items;
    }
}

TEST_F(Values, OddDefinitionsAreServedByTheirExactClass) {
    // These derived classes add nothing, yet they are treated as unknown although their bases are
    // known, because the exact class counts.
    struct OwnSingle : pset::TypePropertySingleValue {};
    struct OwnLength : qto::QuantityTypeLength {};
    struct OwnSet : pset::PropertySetDef {};
    SchemaPset odd("Odd", oddEntities, "propertyset\tTable\t-\nsingle\tUnknown\tIfcNothing");
    // The name is set first, because ownership of the set then passes to the schema.
    const auto addSet = [&odd](auto set, const char* name) {
        set->name = name;
        odd.addSet(std::move(set));
    };
    auto bounded = std::make_unique<pset::TypePropertyBoundedValue>();
    bounded->dataTypeName = "IfcReal";
    bounded->upperBoundTypeName = "IfcLabel";  // not in this schema
    bounded->lowerBoundTypeName = "IfcInteger";
    auto properties = std::make_unique<pset::PropertySetDef>();
    properties->properties.emplace_back(new pset::PropertyDef{"Untyped", nullptr});
    properties->properties.emplace_back(new pset::PropertyDef{"Own", std::make_unique<OwnSingle>()});
    properties->properties.emplace_back(new pset::PropertyDef{"Bounded", std::move(bounded)});
    auto quantities = std::make_unique<qto::QuantitySetDef>();
    quantities->quantities.emplace_back(new qto::QuantityDef{"Untyped", nullptr});
    quantities->quantities.emplace_back(new qto::QuantityDef{"Own", std::make_unique<OwnLength>()});
    addSet(std::move(properties), "P");
    addSet(std::move(quantities), "Q");
    addSet(std::make_unique<OwnSet>(), "OwnSet");
    definitions = &odd;

    expectCases({
        {"IfcPumpType.Untyped", "1", {"asked null"}, 0},
        {"IfcPumpType.Plain", "1", {"asked REAL"}, 0},
        {"OwnSet.X", "1", {}, 0},
        {"Table.Unknown", "1", {}, 0},
        {"P.Untyped", "1", {}, 0},
        {"P.Own.Name", "1", {"asked null", "Unknown property type: Own"}, 0},
        {"Q.Untyped", "1", {}, 0},
        {"Q.Own", "1", {"asked null"}, 0},
        {"Q.Own.Name", "1", {"asked null", "Unknown quantity type: Own"}, 0},
        {"P.Bounded", "3;1;2", {"asked REAL"}, 1},
    });
    // Of 3;1;2 the upper bound is left out, as its type is not in the schema. The lower bound 1
    // has its own type, IfcInteger, and the set point 2 takes the general one, IfcReal.
    EXPECT_THAT(writeModel(data).instances, HasSubstr("('Bounded',$,$,IFCINTEGER(1),$,IFCREAL(2.));"));
}

// -1 is no positive length, so the 20 stays. Of ';0;x' only the lower bound is taken: the empty
// part leaves the upper bound at 3, and the x leaves the set point at 2.
TEST_F(Values, ASecondValueGoesToTheSamePropertyAndARefusedOneChangesNothing) {
    for (const char* text : {"10", "20", "-1"}) set("Pset_PumpTypeCommon.ConnectionSize", text);
    for (const char* text : {"3;1;2", ";0;x"}) set("Pset_PumpTypeCommon.FlowRateRange", text);
    EXPECT_THAT(
        writeModel(data).instances,
        testing::StartsWith(
            "#1=IFCPROPERTYSINGLEVALUE('ConnectionSize',$,IFCPOSITIVELENGTHMEASURE(20.),$);\n"
            "#2=IFCPROPERTYBOUNDEDVALUE('FlowRateRange',$,IFCMASSFLOWRATEMEASURE(3.),IFCMASSFLOWRATEMEASURE(0.),$,"
            "IFCMASSFLOWRATEMEASURE(2.));\n#3=IFCPROPERTYSET("));
}

// An existing member is reused only if name and kind both fit. The single value therefore goes
// behind the list, and the first weight behind the area; the second weight then finds the first,
// so the size stays 2.
TEST_F(Values, ANamesakeOfAnotherKindStaysBesideTheNewMember) {
    const auto properties = propertySet(data, *pump, "Pset_PumpTypeCommon");
    const auto quantities = quantitySet(data, *pump, "Qto_PumpBaseQuantities");
    properties->insertProperty(named<FcPropertyListValue>("Reference"));
    quantities->Quantities.push_back(named<FcQuantityArea>("GrossWeight"));

    set("Pset_PumpTypeCommon.Reference", "R");
    for (const char* text : {"1", "2"}) set("Qto_PumpBaseQuantities.GrossWeight", text);
    EXPECT_EQ(properties->getProperties().at(1)->getAttributeAsString("NominalValue"), "R");
    ASSERT_EQ(quantities->Quantities.size(), 2u);
    EXPECT_EQ(quantities->Quantities[1]->getAttributeAsString("WeightValue"), "2");
}

// Digits after the point are cut off towards zero, so -2.9 gives -2. Text without a number and nan
// give 0, and values beyond 64 bits give the nearest limit, even -1e999, which is too large for a
// double. One quantity takes all the values in turn, so index 0 serves each case.
TEST_F(Values, ACountIsTheLeadingNumberTruncatedAndSaturated) {
    const std::pair<const char*, const char*> cases[] = {{" 2.9 pieces", "2"},
                                                         {"-2.9", "-2"},
                                                         {"none", "0"},
                                                         {"nan", "0"},
                                                         {"1e30", "9223372036854775807"},
                                                         {"-1e999", "-9223372036854775808"}};
    for (const auto& [text, count] : cases) {
        set("Qto_BodyGeometryValidation.SurfaceGenusAfterFeatures", text);
        EXPECT_EQ(quantitySet(data, *pump, "Qto_BodyGeometryValidation")
                      ->Quantities.at(0)
                      ->getAttributeAsString("CountValue"),
                  count);
    }
}

}  // namespace
}  // namespace kelm::test
