#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "data-model/FcBase.h"

namespace kelm::fc {

/// A SET attribute of `Holder` whose members know their holders through the inverse set `Inverse`.
///
/// New members go to the end, except that an insertion right after an erasure takes the erased member's place:
/// exchanging one member for another keeps the order.
template <class Holder, class Member, InverseSet<Holder> Member::*Inverse>
class MemberSet {
public:
    using List = std::vector<std::shared_ptr<Member>>;

    const List& members() const { return list; }

    /// An empty pointer and a member already held change nothing.
    void insert(Holder& holder, std::shared_ptr<Member> member) {
        const std::size_t place = std::exchange(nextPlace, end);
        if (!member || std::ranges::find(list, member) != list.end()) return;
        ((*member).*Inverse).insert(weakReferenceTo(holder));
        list.insert(place == end ? list.end() : list.begin() + static_cast<std::ptrdiff_t>(place), std::move(member));
    }

    void erase(Holder& holder, const std::shared_ptr<Member>& member) {
        const auto found = std::ranges::find(list, member);
        if (found == list.end()) return;
        InverseSet<Holder>& holders = (*member).*Inverse;
        if (const auto link = holders.find(holder.weak_from_this()); link != holders.end()) holders.erase(link);
        nextPlace = static_cast<std::size_t>(found - list.begin());
        list.erase(found);
    }

    void assign(Holder& holder, List newMembers) {
        while (!list.empty()) erase(holder, list.back());
        for (auto& member : newMembers) insert(holder, std::move(member));
    }

private:
    static constexpr std::size_t end = SIZE_MAX;

    List list;
    std::size_t nextPlace = end;
};

}  // namespace kelm::fc
