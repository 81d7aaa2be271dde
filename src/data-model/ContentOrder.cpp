/*
 * Puts entities in order by class and then by content. `compareEntities` settles the class first
 * and then asks each attribute in turn, stopping at the first difference. Attributes that refer to
 * other entities can lead back to it through `Comparison`, and `compareMembers` does the same for
 * sets.
 */
#include "data-model/ContentOrder.h"

#include <algorithm>
#include <typeinfo>

#include "Core/TypeName.h"
#include "data-model/Comparison.h"

namespace kelm::fc {
namespace {

using Order = std::strong_ordering;

// A name that ends counts as '@' there, which sorts before the letters: "Wall" against "WallType"
// compares '@' with 'T' and comes first. The casts keep bytes above 0x7F in the same place whether
// `char` is signed or not.
Order compareNames(std::string_view a, std::string_view b) {
    const auto [inA, inB] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
    return static_cast<unsigned char>(inA == a.end() ? '@' : *inA) <=>
           static_cast<unsigned char>(inB == b.end() ? '@' : *inB);
}

}  // namespace

Order compareClasses(const FcBase& a, const FcBase& b) {
    const char* nameOfA = a.getEntityName();
    const char* nameOfB = b.getEntityName();
    if (const Order order = nameOfA == nameOfB ? Order::equal : compareNames(nameOfA, nameOfB); order != 0) {
        return order;
    }
    // A client's subclass keeps the IFC name of its base, yet is a class of its own.
    if (typeid(a) == typeid(b)) return Order::equal;
    return readableClassName(typeid(a)) <=> readableClassName(typeid(b));
}

Order compareEntities(const FcBase& a, const FcBase& b, const SkipPredicate& skip) {
    // Must come first: the loop hands both entities to the attributes of `a`, which accept only
    // their own class.
    if (const Order order = compareClasses(a, b); order != 0) return order;
    for (const auto& attribute : a.attributes()) {
        if (skip && skip({attribute->name})) continue;
        if (const Order order = attribute->compare(a, b, skip); order != 0) return order;
    }
    return Order::equal;
}

Order compareMembers(MemberPointers a, MemberPointers b, const SkipPredicate& skip) {
    // `std::ranges::min` must not be given an empty range.
    if (a.empty()) return Order::equal;
    const Comparison compare{skip};
    const auto isLess = [&compare](const FcBase* x, const FcBase* y) { return compare(x, y) < 0; };
    // The least members nearly always decide, and finding them is cheaper than sorting.
    if (const Order order = compare(std::ranges::min(a, isLess), std::ranges::min(b, isLess)); order != 0) return order;
    std::ranges::sort(a, isLess);
    std::ranges::sort(b, isLess);
    return std::lexicographical_compare_three_way(a.begin(), a.end(), b.begin(), b.end(), compare);
}

}  // namespace kelm::fc
