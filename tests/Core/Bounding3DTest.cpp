/*
 * Checks how a box grows to enclose another one: on each axis the smaller lower bound and the
 * larger upper bound win. The tests also fix what NaN and the empty box do, and when an inverted
 * result is reported. Reports are gathered in a local object created before the first union.
 */
#include "Core/Math/3D/Bounding3D.h"

#include <gmock/gmock.h>

#include <cmath>
#include <limits>

#include "support/Reports.h"

namespace kelm::math::_3d {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

TEST(Extent, UnitesPerAxisAndIgnoresNaN) {
    const test::Reports reports;
    const double nan = std::nan("");
    // A NaN already in the box stays, as in the lower z, while an incoming NaN leaves the old
    // bound alone, as in the lower y and the upper z.
    Extent extent{{0, 0, nan}, {1, 1, 1}};
    extent.uniteWith({{-1, nan, -5}, {0.5, 3, nan}});
    EXPECT_EQ(extent.lowerLeft.x, -1);
    EXPECT_EQ(extent.lowerLeft.y, 0);
    EXPECT_TRUE(std::isnan(extent.lowerLeft.z));
    EXPECT_EQ(extent.upperRight, (Point{1, 3, 1}));
    EXPECT_THAT(reports.texts, IsEmpty());
}

TEST(Extent, TheEmptyBoxIsNeutralAndNotReported) {
    const test::Reports reports;
    const double max = std::numeric_limits<double>::max();
    // With the lower corner at the maximum and the upper at its negative, a union with a real box
    // yields exactly that box. United with itself it stays inverted, yet this is not reported.
    Extent extent{{max, max, max}, {-max, -max, -max}};
    extent.uniteWith(extent);
    extent.uniteWith({{1, 2, 3}, {4, 5, 6}});
    EXPECT_EQ(extent.lowerLeft, (Point{1, 2, 3}));
    EXPECT_EQ(extent.upperRight, (Point{4, 5, 6}));
    EXPECT_THAT(reports.texts, IsEmpty());
}

TEST(Extent, ReportsEachInvertedAxisOnlyWhenEnabledAndStoresTheResult) {
    const test::Reports reports;
    Extent extent{{3, 3, 3}, {1, 1, 1}};
    // The lower bound becomes min(3, 2) = 2 and the upper max(1, 1) = 1, so all three axes are
    // still inverted and each gives one report.
    extent.uniteWith({{2, 2, 2}, {1, 1, 1}});
    // The box is still inverted for the next union, so only the switch keeps a second set of three
    // reports out of the list.
    assert::Assert::setEnabled(false);
    extent.uniteWith(extent);

    EXPECT_EQ(extent.lowerLeft, (Point{2, 2, 2}));
    const std::string place = "|kelm::math::_3d::Bounding::Bounding|Core/Math/3D/Bounding3D|";
    EXPECT_THAT(reports.texts, ElementsAre("LowerLeft is not left of UpperRight" + place + "43",
                                           "LowerLeft is not lower than UpperRight" + place + "44",
                                           "LowerLeft is not nearer than UpperRight" + place + "45"));
}

}  // namespace
}  // namespace kelm::math::_3d
