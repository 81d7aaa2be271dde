// The content order of ContentOrder.h, for each type that an attribute can have.
#pragma once

#include <algorithm>
#include <array>
#include <compare>
#include <memory>
#include <optional>
#include <span>
#include <variant>
#include <vector>

#include "data-model/ContentOrder.h"
#include "data-model/MemberSet.h"
#include "data-model/resource/measure/Units.h"

namespace kelm::fc {

/// The members of two sets that are left to compare.
using MemberPointers = std::span<const FcBase*>;

/// Compares as sorted sequences of equal length. Reorders both.
std::strong_ordering compareMembers(MemberPointers a, MemberPointers b, const SkipPredicate& skip);

// Compares two values of the same type, with the overload chosen by that type. Containers and
// variants call back into it for what they hold, and references go on to `compareEntities`. It
// keeps only a reference to the predicate, which must outlive it.
struct Comparison {
    using Order = std::strong_ordering;
    using FcUnit = resource::measure::FcUnit;
    using FcValue = resource::measure::FcValue;

    template <class T>
    Order operator()(const T& a, const T& b) const {
        return a <=> b;
    }

    // The built-in `<=>` of doubles gives a partial order, which does not convert to `Order`.
    Order operator()(double a, double b) const { return std::strong_order(a, b); }

    // An unset value comes before any set one, and two unset ones are equal.
    template <class T>
    Order operator()(const std::optional<T>& a, const std::optional<T>& b) const {
        return a && b ? (*this)(*a, *b) : a.has_value() <=> b.has_value();
    }

    Order operator()(const SimpleValue& a, const SimpleValue& b) const {
        // Values of different kinds are ordered by kind alone, so the integer 1 never equals the
        // real 1.0. Past this line both hold the same alternative, so `get_if` cannot return null.
        if (a.index() != b.index()) return a.index() <=> b.index();
        return std::visit([&]<class T>(const T& held) { return (*this)(held, *std::get_if<T>(&b)); }, a);
    }

    // A value without a type comes first. Different types are ordered by name, not by address,
    // which could change from run to run.
    Order operator()(const FcValue& a, const FcValue& b) const {
        if (a.type() == b.type()) return (*this)(a.value(), b.value());
        if (!a.type() || !b.type()) return (a.type() != nullptr) <=> (b.type() != nullptr);
        return a.type()->name <=> b.type()->name;
    }

    // The same entity on both sides is equal without a look at its content, and null comes before
    // any entity.
    Order operator()(const FcBase* a, const FcBase* b) const {
        return a != b && a && b ? compareEntities(*a, *b, skip) : (a != nullptr) <=> (b != nullptr);
    }

    template <class T>
    Order operator()(const std::shared_ptr<T>& a, const std::shared_ptr<T>& b) const {
        return (*this)(pointerTo(a), pointerTo(b));
    }

    Order operator()(const FcUnit& a, const FcUnit& b) const { return (*this)(a.entity(), b.entity()); }

    // Elements that `pointerTo` accepts are references and compare as a set. Others compare in
    // their given order, so 1, 2 comes before 1, 2, 0.
    template <class T>
    Order operator()(const std::vector<T>& a, const std::vector<T>& b) const {
        if constexpr (requires { pointerTo(a.front()); }) {
            return sets(a, b);
        } else {
            return std::lexicographical_compare_three_way(a.begin(), a.end(), b.begin(), b.end(), *this);
        }
    }

    template <class Holder, class Member, InverseSet<Holder> Member::*Inverse>
    Order operator()(const MemberSet<Holder, Member, Inverse>& a, const MemberSet<Holder, Member, Inverse>& b) const {
        return sets(a.members(), b.members());
    }

    const SkipPredicate& skip;

private:
    static constexpr std::size_t usualSetSize = 32;

    template <class T>
    static const FcBase* pointerTo(const std::shared_ptr<T>& entity) {
        return entity.get();
    }
    static const FcBase* pointerTo(const FcUnit& unit) { return unit.entity().get(); }

    /// An entity that both sets hold cannot decide their order, so once properties are shared, few are left.
    template <class List>
    Order sets(const List& a, const List& b) const {
        // The smaller set comes first whatever it holds. This also gives `compareMembers` the
        // equal lengths it relies on.
        if (a.size() != b.size()) return a.size() <=> b.size();
        std::array<const FcBase*, 2 * usualSetSize> onStack;
        // Up to 32 members a side fit into the array, so the vector stays empty and allocates
        // nothing.
        std::vector<const FcBase*> onHeap(a.size() > usualSetSize ? 2 * a.size() : 0);
        const FcBase** restOfA = onHeap.empty() ? onStack.data() : onHeap.data();
        const FcBase** restOfB = restOfA + a.size();
        std::size_t count = 0;
        for (std::size_t i = 0; i < a.size(); ++i) {
            restOfA[count] = pointerTo(a[i]);
            restOfB[count] = pointerTo(b[i]);
            // A pair that is the same is overwritten by the next: p, q, r against p, s, r leaves
            // only q and s. A shared entity at different positions stays in both, which costs time
            // but does not change the result.
            if (restOfA[count] != restOfB[count]) ++count;
        }
        return compareMembers({restOfA, count}, {restOfB, count}, skip);
    }
};

}  // namespace kelm::fc
