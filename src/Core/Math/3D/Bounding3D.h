#pragma once

#include "Core/Export.h"

namespace kelm::math::_3d {

struct Point {
    double x = 0;
    double y = 0;
    double z = 0;

    friend bool operator==(const Point&, const Point&) = default;
};

/// An axis-aligned box. A lower corner of the largest finite double with an upper corner of the lowest is the empty
/// box: uniting it with another gives that other.
class KELM_API Extent {
public:
    /// Widens this extent to hold `other`. A NaN on either side leaves this extent's value in place. The result is
    /// checked as a `Bounding` is, and stored in every case.
    void uniteWith(const Extent& other);

    Point lowerLeft;
    Point upperRight;
};

/// An extent whose corners were checked: each axis on which they are the wrong way round makes an assertion report.
class KELM_API Bounding : public Extent {
public:
    Bounding(const Point& lower, const Point& upper);
};

}  // namespace kelm::math::_3d
