// The order of entities: by class, then by the content of their forward attributes in turn. References compare by
// what they refer to, a list of references (always a SET in this model) regardless of its order, values by their type
// first, and reals by a total order, so that NaN has its place and -0 is not 0.
#pragma once

#include <compare>
#include <functional>
#include <string_view>

#include "Core/Export.h"

namespace kelm::fc {

class FcBase;

struct SkipAttributeParams {
    std::string_view name;  ///< Of the attribute about to be compared.
};

/// True leaves the attribute out of a comparison, also in the entities referred to. An empty one leaves nothing out.
using SkipPredicate = std::function<bool(const SkipAttributeParams&)>;

/// By name, bytewise, each name taken as followed by '@'. The same on every platform.
KELM_API std::strong_ordering compareClasses(const FcBase& a, const FcBase& b);

KELM_API std::strong_ordering compareEntities(const FcBase& a, const FcBase& b, const SkipPredicate& skip = {});

}  // namespace kelm::fc
