/*
 * Tests a registry that finds factories by key, and single factories that create, copy and assign
 * objects through their base type. Two derived kinds drive the cases: one can be copied and the
 * other cannot. Failures surface as exceptions, and a wrong argument type also leaves a report.
 */
#include <gmock/gmock.h>

#include "Core/Utilities/Template/KelmFactory.h"
#include "support/Reports.h"

namespace shapes {

// The virtual destructor makes the type polymorphic, which the `dynamic_pointer_cast` below needs,
// and lets a derived object be deleted through the base.
struct Shape {
    virtual ~Shape() = default;
};
struct Circle : Shape {
    int radius = 0;
};
// The `unique_ptr` member removes the implicit copy constructor and copy assignment, so this is
// the kind that a factory must refuse to copy.
struct Unique : Shape {
    std::unique_ptr<int> part;
};

}  // namespace shapes

namespace kelm {
namespace {

using namespace shapes;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::StrEq;
using testing::ThrowsMessage;

TEST(Factories, KeysAreExactAndALaterPlantReplacesTheEarlier) {
    Factories<std::string, Shape> registry;
    registry.registerPlant(Factory<Shape, Unique>(), "b");
    registry.registerPlant(Factory<Shape, Unique>(), "A");
    registry.registerPlant(Factory<Shape, Circle>(), "b");

    // Three registrations leave two keys, since the second "b" took the place of the first. The
    // capital sorts before the small letter.
    EXPECT_THAT(registry.keys(), ElementsAre("A", "b"));
    EXPECT_EQ(registry.factory("b").typeInfo(), typeid(Circle));
    EXPECT_TRUE(std::dynamic_pointer_cast<Unique>(registry.factory("A").createShared()));
    // Neither case nor trailing space is forgiven, and the empty key is just another unregistered
    // one.
    for (const char* key : {"a", "A ", ""}) {
        EXPECT_THAT([&] { registry.factory(key); },
                    ThrowsMessage<exception>(StrEq("kelm::Factories::factory: Key is not registered")));
    }
}

TEST(Factory, CopiesAndAssignsAKindThatAllowsIt) {
    const Factory<Shape, Circle> plant;
    Circle source;
    source.radius = 4;
    Circle target;
    // The target starts at 0, so a radius of 4 can arrive only if both the duplicate and the
    // assignment carry it over.
    plant.assignment(target, *plant.duplicateInstance(source));
    EXPECT_EQ(target.radius, 4);
}

TEST(Factory, RefusesAKindThatCannotBeCopiedAndReportsAWrongOne) {
    const test::Reports reports;
    const Factory<Shape, Unique> plant;
    Unique unique;
    Circle circle;

    EXPECT_THAT(
        [&] { plant.duplicateInstance(unique); },
        ThrowsMessage<exception>(StrEq("Factory doesn't have access to copy constructor onclass shapes::Unique")));
    EXPECT_THAT(
        [&] { plant.assignment(unique, unique); },
        ThrowsMessage<exception>(StrEq("Factory doesn't have access to assign operator onclass shapes::Unique")));
    // Refusing a kind that cannot be copied throws without leaving a report.
    EXPECT_THAT(reports.texts, IsEmpty());

    // Here a Circle is passed where the plant expects a Unique, which throws and is also reported,
    // once per call.
    EXPECT_THROW(plant.duplicateInstance(circle), exception);
    EXPECT_THROW(plant.assignment(circle, unique), exception);
    const std::string start = "src is not of correct type|kelm::Factory<class shapes::Shape,class shapes::Unique>::";
    EXPECT_THAT(reports.texts, ElementsAre(start + "duplicateInstance|Core/Utilities/Template/KelmFactory|109",
                                           start + "assignment|Core/Utilities/Template/KelmFactory|115"));
}

}  // namespace
}  // namespace kelm
