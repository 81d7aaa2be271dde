/*
 * Checks the corners of boxes and unites boxes. `uniteWith` works out the new corners and assigns
 * them by way of a temporary Bounding, whose constructor reports each axis that is the wrong way
 * round but keeps the corners as given.
 */
#include "Core/Math/3D/Bounding3D.h"

#include <algorithm>
#include <limits>

#include "Core/Assert.h"

namespace kelm::math::_3d {
namespace {

void checkAxis(double lower, double upper, std::string_view message, std::uint32_t line) {
    // The largest double as lower bound marks the empty box, which is the wrong way round on
    // purpose and is not reported. A NaN makes the comparison false, so it gives no report either.
    if (assert::Assert::isEnabled() && lower > upper && lower != std::numeric_limits<double>::max()) {
        assert::Assert::addAssert({0, message, "kelm::math::_3d::Bounding::Bounding", "Core/Math/3D/Bounding3D", line});
    }
}

}  // namespace

Bounding::Bounding(const Point& lower, const Point& upper) : Extent{lower, upper} {
    checkAxis(lower.x, upper.x, "LowerLeft is not left of UpperRight", 43);
    checkAxis(lower.y, upper.y, "LowerLeft is not lower than UpperRight", 44);
    checkAxis(lower.z, upper.z, "LowerLeft is not nearer than UpperRight", 45);
}

void Extent::uniteWith(const Extent& other) {
    // std::min and std::max keep their first argument when either is NaN.
    const Point lower{std::min(lowerLeft.x, other.lowerLeft.x), std::min(lowerLeft.y, other.lowerLeft.y),
                      std::min(lowerLeft.z, other.lowerLeft.z)};
    const Point upper{std::max(upperRight.x, other.upperRight.x), std::max(upperRight.y, other.upperRight.y),
                      std::max(upperRight.z, other.upperRight.z)};
    *this = Bounding(lower, upper);
}

}  // namespace kelm::math::_3d
