/*
 * Checks how entities compare by content: by class name, by attribute values, and by the content
 * of the members and units they refer to. The sign of compareEntities gives the order, while
 * isEqual and the SkipAttributes methods answer with yes or no. A predicate can name attributes to
 * pass over, which the tests use to look past the global ids.
 */
#include <gmock/gmock.h>

#include <cmath>

#include "support/Model.h"

namespace kelm::test {
namespace {

bool isGlobalId(const SkipAttributeParams& attribute) {
    return attribute.name == "GlobalId";
}

std::shared_ptr<FcPropertySet> setOf(const std::vector<std::shared_ptr<FcProperty>>& properties) {
    auto set = named<FcPropertySet>("Set");
    // A new id for each set makes two sets with the same members unequal unless isGlobalId is
    // passed.
    set->GlobalId = Guid::generate();
    for (const auto& property : properties) set->insertProperty(property);
    return set;
}

TEST(ContentOrder, ClassesAreOrderedByName) {
    Data data;
    // The order goes by character code, with capitals before small letters: IfcRailType precedes
    // IfcRailingType because T comes before i, and IfcSIUnit precedes IfcSignType likewise.
    // Comparing the upper-case names would swap both pairs.
    const std::vector<const char*> ascending = {"IfcDerivedUnit",     "IfcDerivedUnitElement",
                                                "IfcElementQuantity", "IfcProject",
                                                "IfcProjectLibrary",  "IfcPropertyListValue",
                                                "IfcPropertySet",     "IfcPropertySingleValue",
                                                "IfcPumpType",        "IfcQuantityArea",
                                                "IfcRailType",        "IfcRailingType",
                                                "IfcSIUnit",          "IfcSignType"};
    for (std::size_t i = 0; i + 1 < ascending.size(); ++i) {
        const auto first = data.entityCreate(ascending[i]);
        const auto second = data.entityCreate(ascending[i + 1]);
        EXPECT_TRUE(compareEntities(*first, *second) < 0 && compareEntities(*second, *first) > 0) << ascending[i];
    }
    // Adds nothing to its base, yet is unequal to it because it is another C++ class.
    struct OwnProject : FcProject {};
    EXPECT_FALSE(FcProject().isEqual(OwnProject()));
    EXPECT_TRUE(FcProject().isEqual(*data.entityCreate("IFCPROJECT")));
}

TEST(ContentOrder, IsStrictAndTotalOverDifferentValues) {
    std::vector<std::shared_ptr<FcBase>> entities = {named<FcPropertySingleValue>("P"),
                                                     single("P", "Real", "refused"),
                                                     single("P", "Real", "1"),
                                                     single("P", "LengthMeasure", "1"),
                                                     single("P", "Label", "1"),
                                                     single("p", "Label", "1"),
                                                     single("P", "ComplexNumber", "{1,2}"),
                                                     single("P", "ComplexNumber", "{1,3}")};
    // NaN needs a firm place and -0.0 has to differ from 0.0, unlike with the operators of double,
    // or the ranks checked below would not be unique.
    for (const double number : {std::nan(""), -0.0, 0.0, 1.0})
        entities.push_back(quantity<FcQuantityArea>("Q", number));

    std::ranges::sort(entities, [](const auto& a, const auto& b) { return compareEntities(*a, *b) < 0; });
    for (std::size_t i = 0; i < entities.size(); ++i) {
        for (std::size_t j = 0; j < entities.size(); ++j) {
            // After sorting, the index is the rank, so each pair must compare as its indices do,
            // in both directions and without ties. Comparing with a copy makes equality rest on
            // content: even NaN equals its own copy.
            EXPECT_TRUE(compareEntities(*entities[i], *entities[j]->copy()) == (i <=> j)) << i << " and " << j;
        }
    }
}

TEST(ContentOrder, SetsCompareByTheirMembersContentInAnyOrder) {
    // One object common to the sets is mixed with members that are equal in content only, so
    // matching members by pointer would not do.
    const auto shared = single("B", "Label", "b");
    const auto set = setOf({single("A", "Label", "a"), shared, single("C", "Label", "c")});
    const auto shuffled = setOf({single("C", "Label", "c"), shared, single("A", "Label", "a")});
    const auto greater = setOf({shared, single("C", "Label", "d"), single("A", "Label", "a")});

    EXPECT_FALSE(set->isEqual(*shuffled));
    EXPECT_TRUE(set->isEqualSkipAttributes(*shuffled, isGlobalId));
    // The sets differ in the value of C alone, where c comes before d.
    EXPECT_TRUE(shuffled->isLessThanSkipAttributes(*greater, isGlobalId));
    EXPECT_FALSE(greater->isLessThanSkipAttributes(*set, isGlobalId));
    // A set that holds just some of the members is not equal either.
    EXPECT_FALSE(set->isEqualSkipAttributes(*setOf({shared}), isGlobalId));
}

TEST(ContentOrder, TellsApartWhatDiffersOnlyInAListAUnitOrOneOfManyMembers) {
    const auto list = [](std::vector<FcValue> values) {
        auto property = named<FcPropertyListValue>("P");
        property->ListValues = std::move(values);
        return property;
    };
    const auto withUnit = [](std::optional<FcSIPrefix::Enum> prefix) {
        auto unit = std::make_shared<FcSIUnit>();
        unit->Prefix = prefix;
        auto property = single("P", "Real", "1");
        property->Unit = FcUnit(unit);
        return property;
    };
    const auto largeSet = [](const char* lastValue) {
        auto set = setOf({});
        // Forty members named 10 to 49, of which the last alone can differ. With two digits
        // throughout, the names sort as text in the same order as the numbers.
        for (int i = 10; i < 50; ++i) set->insertProperty(single(std::to_string(i), "Label", i < 49 ? "a" : lastValue));
        return set;
    };
    const FcValue one = value("Real", "1"), two = value("Real", "2");
    const auto makeAll = [&]() -> std::vector<std::shared_ptr<FcBase>> {
        return {list({one}),
                list({one, one}),
                list({one, two}),
                list({two, one}),
                single("P", "Real", "1"),
                withUnit({}),
                withUnit(FcSIPrefix::MILLI),
                largeSet("a"),
                largeSet("b")};
    };
    // Two separate calls, so entities and twins have no entity in common and a match on the
    // diagonal comes from content. Anywhere else a match would mean that a difference was
    // overlooked.
    const auto entities = makeAll(), twins = makeAll();
    for (std::size_t i = 0; i < entities.size(); ++i) {
        for (std::size_t j = 0; j < twins.size(); ++j) {
            EXPECT_EQ(compareEntities(*entities[i], *twins[j], isGlobalId) == 0, i == j) << i << " and " << j;
        }
    }
}

TEST(ContentOrder, EachComparisonGetsItsOwnCopyOfThePredicate) {
    std::vector<int> counts;
    // The count is part of the predicate and is copied with it, while the vector is captured by
    // reference and gathers the numbers from all copies. Returning false skips no attribute.
    const SkipPredicate counting = [&counts, count = 0](const SkipAttributeParams&) mutable {
        counts.push_back(++count);
        return false;
    };
    EXPECT_TRUE(FcQuantityArea().isLessThanSkipAttributes(FcQuantityLength(), counting));
    EXPECT_FALSE(FcQuantityArea().isEqualSkipAttributes(FcQuantityLength(), counting));
    EXPECT_TRUE(FcDerivedUnitElement().isEqualSkipAttributes(FcDerivedUnitElement(), counting));
    // The numbers begin again at 1. One predicate state used throughout would give 1, 2, 3, 4.
    EXPECT_THAT(counts, testing::ElementsAre(1, 2, 1, 2));
}

}  // namespace
}  // namespace kelm::test
