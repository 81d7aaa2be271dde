/*
 * Checks how equal properties, quantities and sets are merged when the library is created. The two
 * arguments of sharing switch the merging of members and of sets separately. The first test
 * compares what each product holds and counts instances in the file; the others fill the data by
 * hand, call createProductLibrary and check which of several equal objects is kept. Those checks
 * compare pointers, so an equal copy would not pass.
 */
#include <gmock/gmock.h>

#include "support/TestConverter.h"

namespace kelm::test {
namespace {

using testing::ElementsAre;

/// Six pumps of three sizes and two weights, from one manufacturer.
void buildPumps(TestConverter& converter) {
    for (int i = 0; i < 6; ++i) {
        FcTypeProduct& pump = converter.addType("P" + std::to_string(i));
        converter.set(pump, "Pset_PumpTypeCommon.Status", "NEW");
        // Sizes repeat after three pumps and weights after two, so all six pairs differ: size 10
        // comes with weight 0 in P0 and with 1 in P3.
        converter.set(pump, "Pset_PumpTypeCommon.ConnectionSize", std::to_string(10 + i % 3));
        converter.set(pump, "Pset_ManufacturerTypeInformation.Manufacturer", "Works");
        converter.set(pump, "Qto_PumpBaseQuantities.GrossWeight", std::to_string(i % 2));
    }
}

/// Every attribute but the global ids, of each type and of all that it holds, in order.
std::string contentOf(Data& data) {
    // Global ids are left out because they differ between two builds. A shared set is visited
    // under each type that holds it, so merging must leave the text as it was.
    std::string content;
    const auto append = [&content](const std::shared_ptr<FcBase>& entity, auto) {
        for (const auto& attribute : entity->getLocalProperties()) {
            if (attribute->name != "GlobalId")
                content += entity->getAttributeAsString(attribute->name).value_or("") + ",";
        }
    };
    for (const auto& type : data.entitiesOfKind<FcTypeObject>()) {
        append(type, 0);
        type->forEachEntity(append, true);
    }
    return content;
}

TEST(Sharing, ChangesNoProductsValuesAndLeavesNoDuplicateInTheFile) {
    TestConverter withoutSettings(buildPumps);
    withoutSettings.createProductLibrary({});
    // Unshared, each of the six pumps has three properties, two property sets and one quantity
    // set. Sharing properties leaves one status, three sizes and one manufacturer, so 5. Sharing
    // sets leaves one set per size and one for the manufacturer, so 4, and these hold 3 * 2 + 1 =
    // 7 properties.
    const struct {
        bool shareProperties, shareSets;
        std::size_t properties, quantities, propertySets, quantitySets;
    } cases[] = {
        {false, false, 18, 6, 12, 6}, {true, false, 5, 2, 12, 6}, {false, true, 7, 2, 4, 2}, {true, true, 5, 2, 4, 2}};
    for (const auto& each : cases) {
        TestConverter converter(buildPumps, sharing(each.shareProperties, each.shareSets));
        converter.createProductLibrary({});
        EXPECT_EQ(contentOf(*converter.data()), contentOf(*withoutSettings.data()));
        const std::string file = writeModel(*converter.data()).instances;
        EXPECT_THAT((std::vector{countOf("VALUE(", file), countOf("=IFCQUANTITY", file),
                                 countOf("=IFCPROPERTYSET", file), countOf("=IFCELEMENTQUANTITY", file)}),
                    ElementsAre(each.properties, each.quantities, each.propertySets, each.quantitySets));
    }
}

TEST(Sharing, KeepsTheFirstOfEqualMembersAndOnlyThose) {
    const auto first = single("A", "Real", "1");
    // Near misses that must stay: a name in another case, another type for the same number,
    // another kind of property.
    const std::vector<std::shared_ptr<FcProperty>> different = {
        single("a", "Real", "1"), single("A", "LengthMeasure", "1"), named<FcPropertyListValue>("A")};
    const auto weight = quantity<FcQuantityWeight>("W", 1);
    const auto grade = single("Grade", "Label", "A");
    TestConverter converter({}, sharing(true, false));
    Data& data = *converter.data();
    const auto set = data.entityCreate<FcPropertySet>();
    set->insertProperty(first);
    // A duplicate of first, because 1 and 1.0 are the same number.
    set->insertProperty(single("A", "Real", "1.0"));
    // The duplicate also enters a set that is destroyed with this statement, so merging meets a
    // member whose other holder has vanished.
    named<FcPropertySet>("A holder that is gone")->insertProperty(set->getProperties().back());
    for (const auto& property : different) set->insertProperty(property);
    const auto quantities = data.entityCreate<FcElementQuantity>();
    quantities->Quantities = {weight, quantity<FcQuantityWeight>("W", 1)};
    data.entityCreate<FcMaterialProperties>()->Properties = {grade};
    const auto material = data.entityCreate<FcMaterialProperties>();
    material->Properties = {single("Grade", "Label", "A")};

    converter.createProductLibrary({});
    // The property set drops the duplicate, whereas the list of quantities keeps its length and
    // holds the first one twice. Merging also reaches across holders: the second material gets the
    // grade of the first.
    EXPECT_THAT(set->getProperties(), ElementsAre(first, different[0], different[1], different[2]));
    EXPECT_THAT(quantities->Quantities, ElementsAre(weight, weight));
    EXPECT_THAT(material->Properties, ElementsAre(grade));
}

TEST(Sharing, LeavesAloneTheSetsOfOccurrencesAndThoseWithoutAName) {
    TestConverter converter({}, sharing(false, true));
    Data& data = *converter.data();
    const auto type = addObject(data, "IfcPumpType", "P");
    const auto occurrence = addObject<FcObject>(data, "IfcPump", "O");
    const auto ofType = propertySet(data, *type, "");
    const auto ofOccurrence = propertySet(data, *occurrence, "");
    const auto unnamed = data.entityCreate<FcPropertySet>(), alsoUnnamed = data.entityCreate<FcPropertySet>();
    const auto namesake = data.entityCreate<FcPropertySet>();
    namesake->Name = "";
    for (const auto& set : {unnamed, alsoUnnamed, namesake}) type->insertHasPropertySets(set);

    converter.createProductLibrary({});
    // namesake has the same name as ofType, which the type already holds, so its entry disappears.
    // The two sets without a name stay apart though they are equal.
    EXPECT_THAT(type->getHasPropertySets(), ElementsAre(ofType, unnamed, alsoUnnamed));
    EXPECT_EQ(propertySet(data, *occurrence, ""), ofOccurrence);
}

TEST(Sharing, NeverReplacesASetThatHasAGlobalIdByOneWithout) {
    TestConverter converter({}, sharing(false, true));
    Data& data = *converter.data();
    const auto unheld = data.entityCreate<FcPropertySet>();
    const auto held = data.entityCreate<FcElementQuantity>();
    unheld->Name = "Set";
    held->Name = "Quantities";
    const auto first = addObject(data, "IfcPumpType", "First"), second = addObject(data, "IfcPumpType", "Second");
    first->insertHasPropertySets(held);
    const auto set = propertySet(data, *first, "Set");
    const auto quantities = quantitySet(data, *second, "Quantities");
    propertySet(data, *second, "Set");

    converter.createProductLibrary({});
    // unheld and held are the oldest of their kind and name, but have no global id, unlike the
    // sets from propertySet and quantitySet. So held gives way to the younger quantities of
    // second, while the set of first stays and replaces that of second.
    EXPECT_THAT(first->getHasPropertySets(), ElementsAre(quantities, set));
    EXPECT_THAT(second->getHasPropertySets(), ElementsAre(quantities, set));
}

}  // namespace
}  // namespace kelm::test
