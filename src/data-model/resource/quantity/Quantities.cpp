/*
 * Lists the attributes of the quantity classes and defines the conversion by which a count stores
 * a double as a 64-bit integer.
 */
#include "data-model/resource/quantity/Quantities.h"

#include <cmath>
#include <limits>

#include "data-model/Fields.h"

namespace kelm::fc::resource::quantity {

// In the concrete classes the value must stay ahead of Formula, because valueId() takes it to be
// the first own attribute.
KELM_FC_ATTRIBUTES(FcPhysicalQuantity, FcBase, KELM_FC_FIELD(Name), KELM_FC_FIELD(Description))
KELM_FC_ATTRIBUTES(FcPhysicalSimpleQuantity, FcPhysicalQuantity, KELM_FC_FIELD(Unit))
KELM_FC_ATTRIBUTES(FcQuantityArea, FcPhysicalSimpleQuantity, KELM_FC_FIELD(AreaValue), KELM_FC_FIELD(Formula))
KELM_FC_ATTRIBUTES(FcQuantityCount, FcPhysicalSimpleQuantity, KELM_FC_FIELD(CountValue), KELM_FC_FIELD(Formula))
KELM_FC_ATTRIBUTES(FcQuantityLength, FcPhysicalSimpleQuantity, KELM_FC_FIELD(LengthValue), KELM_FC_FIELD(Formula))
KELM_FC_ATTRIBUTES(FcQuantityTime, FcPhysicalSimpleQuantity, KELM_FC_FIELD(TimeValue), KELM_FC_FIELD(Formula))
KELM_FC_ATTRIBUTES(FcQuantityVolume, FcPhysicalSimpleQuantity, KELM_FC_FIELD(VolumeValue), KELM_FC_FIELD(Formula))
KELM_FC_ATTRIBUTES(FcQuantityWeight, FcPhysicalSimpleQuantity, KELM_FC_FIELD(WeightValue), KELM_FC_FIELD(Formula))

void FcPhysicalQuantity::clearInverseAttributes() {
    clearAll(HasExternalReferences, PartOfComplex);
}

std::int64_t toCount(double number) {
    // 2^63 is exact as a double but one more than the largest 64-bit integer, hence the test with
    // >= below.
    constexpr double limit = 0x1p63;
    if (std::isnan(number)) return 0;
    if (number >= limit) return std::numeric_limits<std::int64_t>::max();
    if (number <= -limit) return std::numeric_limits<std::int64_t>::min();
    // Casting a number outside the range would be undefined, so the tests above must come first.
    // 2.9 gives 2 and -2.9 gives -2.
    return static_cast<std::int64_t>(number);
}

}  // namespace kelm::fc::resource::quantity
