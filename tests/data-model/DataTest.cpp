/*
 * Checks how a Data model lists its entities, links them by relations and lets them go. Each test
 * builds a small model with the support helpers, connects or inserts, and compares the forward
 * lists of the holders with the inverse links. Those links are weak pointers, so they must be
 * locked before use. The entity list reports properties and quantities through their holders,
 * which is why the first test calls rebuildEntityList after each change and before each query.
 */
#include <gmock/gmock.h>

#include "support/Model.h"

namespace kelm::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

TEST(Data, ListsHeldPropertiesAndQuantitiesOnceInTheOrderOfTheirHolders) {
    Data data;
    const auto type = addObject(data, "IfcPumpType", "P");
    // The property is made before the others but held by the holder created last. It must
    // therefore come last in the list, which shows that the holders set the order and not
    // creation.
    const auto late = single("Z", "Label", "made first, held last");
    const auto bounded = named<FcPropertyBoundedValue>("B");
    const auto first = propertySet(data, *type, "First");
    first->insertProperty(single("A", "Label", "a"));
    first->insertProperty(bounded);
    propertySet(data, *type, "Second")->insertProperty(bounded);
    // A null entry among the held properties must be passed over by the rebuild.
    data.entityCreate<FcMaterialProperties>()->Properties = {late, nullptr};
    // The set is already in the model through propertySet, so adding it again must leave two
    // property sets and not three.
    data.entityAdd(first, false);
    const auto weight = quantity<FcQuantityWeight>("W", 1);
    quantitySet(data, *type, "Third")->Quantities = {weight, weight};

    data.rebuildEntityList();
    EXPECT_THAT(data.entitiesOfKind<FcSimpleProperty>(), ElementsAre(first->getProperties()[0], bounded, late));
    EXPECT_THAT(data.entitiesOfType<FcQuantityWeight>(), ElementsAre(weight));
    EXPECT_THAT(data.entitiesOfType<FcPropertySet>(), testing::SizeIs(2));
    // entitiesOfType asks for the exact class, while entitiesOfKind takes subclasses too. The pump
    // type therefore answers to FcTypeProduct only in the second query.
    EXPECT_THAT(data.entitiesOfType<FcTypeProduct>(), IsEmpty());
    EXPECT_THAT(data.entitiesOfKind<FcTypeProduct>(), ElementsAre(type));

    // With its only holder gone, A drops out at the next rebuild.
    first->eraseHasProperties(first->getProperties()[0]);
    data.rebuildEntityList();
    EXPECT_THAT(data.entitiesOfKind<FcSimpleProperty>(), ElementsAre(bounded, late));
}

TEST(Data, AContextOrGroupHasOneRelationAndConnectingTwiceChangesNothing) {
    Data data;
    const auto project = data.entityCreate<FcProject>();
    const auto library = data.entityCreate<FcProjectLibrary>();
    const auto group = data.entityCreate<FcGroup>();
    const auto type = addObject(data, "IfcPumpType", "P");

    int newRelations = 0;
    // Counts a relation only if it already has its GlobalId when the callback sees it.
    const auto count = [&newRelations](FcRelationship& relation) { newRelations += !relation.GlobalId.isNil(); };
    for (int i = 0; i < 2; ++i) {
        library->hasContextConnect(data, *group, count);
        library->hasContextConnect(data, *type, count);
        project->hasContextConnect(data, *type, count);
        group->isGroupedByConnect(data, *type, count);
    }
    // The library needs one relation for both group and type, the project one and the group one,
    // which makes three. The second round finds every link in place and must not report another.
    EXPECT_EQ(newRelations, 3);
    EXPECT_THAT(group->HasContext.lock()->RelatedDefinitions, ElementsAre(group, type));
    EXPECT_THAT(group->IsGroupedBy.begin()->lock()->RelatedObjects, ElementsAre(type));
}

TEST(Data, ATypeHoldsItsSetsItselfAndAnOccurrenceThroughARelation) {
    Data data;
    for (const char* ifcClass : {"IfcPumpType", "IfcPump", "IfcProject"}) {
        const auto object = addObject<FcObjectDefinition>(data, ifcClass, "P");
        // The property set and the quantity set share a name on purpose: a lookup by name must
        // still tell the two kinds apart and return the set made first.
        const auto properties = propertySet(data, *object, "Qto_X");
        const auto quantities = quantitySet(data, *object, "Qto_X");
        EXPECT_EQ(propertySet(data, *object, "Qto_X"), properties);
        EXPECT_EQ(quantitySet(data, *object, "Qto_X"), quantities);
        EXPECT_EQ(quantities->MethodOfMeasurement, "BaseQuantities");
        EXPECT_EQ(quantitySet(data, *object, "Own")->MethodOfMeasurement, std::nullopt);
        // A type object holds the set directly, so only DefinesType is filled. For the pump and
        // the project a relation stands between, so only DefinesOccurrence is.
        EXPECT_EQ(properties->DefinesType.size(), isA<FcTypeObject>(*object) ? 1u : 0u);
        EXPECT_EQ(properties->DefinesOccurrence.size(), isA<FcTypeObject>(*object) ? 0u : 1u);
    }
}

TEST(Data, ExchangingAMemberKeepsTheOrderAndTheInverseSets) {
    const auto set = named<FcPropertySet>("Set");
    const auto a = single("A", "Label", ""), b = single("B", "Label", ""), c = single("C", "Label", "");
    // The second a is ignored, because a set holds each property once.
    for (const auto& property : {a, b, a}) set->insertProperty(property);
    EXPECT_THAT(set->getProperties(), ElementsAre(a, b));

    set->eraseHasProperties(a);
    // The new member takes the place the erased one left: (a, b) becomes (c, b). With no place
    // free, a is then appended, giving (c, b, a).
    set->insertHasProperties(c);
    EXPECT_THAT(a->PartOfPset, IsEmpty());
    EXPECT_EQ(c->PartOfPset.begin()->lock(), set);
    set->insertHasProperties(a);
    EXPECT_THAT(set->getProperties(), ElementsAre(c, b, a));
}

TEST(Data, EverythingGoesWithTheModel) {
    std::vector<std::weak_ptr<FcBase>> entities;
    {
        const auto data = std::make_shared<Data>();
        const auto group = data->entityCreate<FcGroup>();
        const auto type = addObject(*data, "IfcPumpType", "P");
        data->entityCreate<FcProject>()->hasContextConnect(*data, *group, {});
        group->isGroupedByConnect(*data, *type, {});
        propertySet(*data, *group, "Set")->insertProperty(single("A", "Label", ""));
        propertySet(*data, *type, "Set")->insertProperty(single("A", "Label", ""));
        for (const auto& entity : data->addedEntities()) entities.push_back(entity);
        // The properties were never added to the model themselves, so they are collected by kind.
        for (const auto& entity : data->entitiesOfKind<FcProperty>()) entities.push_back(entity);
    }
    // Ten are the group, the type, the project, two property sets, two properties, and the
    // relations for context, grouping and the group's set. A cycle of owning pointers would keep
    // some of them alive.
    EXPECT_EQ(std::ranges::count_if(entities, [](const auto& entity) { return entity.expired(); }), 10);
}

}  // namespace
}  // namespace kelm::test
