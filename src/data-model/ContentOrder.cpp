#include "data-model/ContentOrder.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <memory_resource>
#include <typeinfo>

#include "Core/TypeName.h"
#include "data-model/FcBase.h"

namespace kelm::fc {
namespace {

using resource::measure::FcValue;
using Order = std::strong_ordering;

Order compareNames(std::string_view a, std::string_view b) {
    const auto [inA, inB] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
    return static_cast<unsigned char>(inA == a.end() ? '@' : *inA) <=>
           static_cast<unsigned char>(inB == b.end() ? '@' : *inB);
}

/// Compares two of whatever an attribute can hold.
class Comparison {
public:
    explicit Comparison(const SkipPredicate& predicate) : skip(predicate) {}

    Order operator()(const FcBase* a, const FcBase* b) const {
        if (a == b || !a || !b) return (a != nullptr) <=> (b != nullptr);
        if (const Order order = compareClasses(*a, *b); order != 0) return order;
        return contents(*a, *b);
    }

    Order contents(const FcBase& a, const FcBase& b) const {
        for (const auto& attribute : a.attributes()) {
            if (skip && skip({attribute->name})) continue;
            if (const Order order = (*this)(attribute->read(a), attribute->read(b)); order != 0) return order;
        }
        return Order::equal;
    }

    template <class T>
    Order operator()(const T& a, const T& b) const {
        return a <=> b;
    }

    template <class... Ts>
    Order operator()(const std::variant<Ts...>& a, const std::variant<Ts...>& b) const {
        if (a.index() != b.index()) return a.index() <=> b.index();
        return std::visit([&]<class T>(const T& held) { return (*this)(held, *std::get_if<T>(&b)); }, a);
    }

    Order operator()(double a, double b) const { return std::strong_order(a, b); }
    Order operator()(const Guid* a, const Guid* b) const { return *a <=> *b; }
    Order operator()(const SimpleValue* a, const SimpleValue* b) const { return (*this)(*a, *b); }
    Order operator()(const FcValue* a, const FcValue* b) const { return (*this)(*a, *b); }
    Order operator()(const Reference& a, const Reference& b) const { return (*this)(a.entity, b.entity); }
    Order operator()(const std::vector<double>& a, const std::vector<double>& b) const { return sequences(a, b); }
    Order operator()(std::span<const FcValue> a, std::span<const FcValue> b) const { return sequences(a, b); }

    Order operator()(const FcValue& a, const FcValue& b) const {
        if (a.type() == b.type()) return (*this)(a.value(), b.value());
        if (!a.type() || !b.type()) return (a.type() != nullptr) <=> (b.type() != nullptr);
        return a.type()->name <=> b.type()->name;
    }

    /// As sorted sequences. An entity that both hold cannot decide that, so once the properties are shared, only the
    /// few that differ are sorted.
    Order operator()(const References& a, const References& b) const {
        if (a.size != b.size) return a.size <=> b.size;
        std::array<std::byte, 1024> stack;
        std::pmr::monotonic_buffer_resource memory(stack.data(), stack.size());
        std::pmr::vector<const FcBase*> restOfA(&memory);
        std::pmr::vector<const FcBase*> restOfB(&memory);
        restOfA.reserve(a.size);
        restOfB.reserve(b.size);
        for (std::size_t i = 0; i < a.size; ++i) {
            const FcBase* inA = a[i].entity;
            const FcBase* inB = b[i].entity;
            if (inA == inB) continue;
            restOfA.push_back(inA);
            restOfB.push_back(inB);
        }
        const auto isLess = [this](const FcBase* x, const FcBase* y) { return (*this)(x, y) < 0; };
        std::ranges::sort(restOfA, isLess);
        std::ranges::sort(restOfB, isLess);
        return sequences(restOfA, restOfB);
    }

private:
    template <class Sequence>
    Order sequences(const Sequence& a, const Sequence& b) const {
        return std::lexicographical_compare_three_way(a.begin(), a.end(), b.begin(), b.end(), *this);
    }

    const SkipPredicate& skip;
};

}  // namespace

std::strong_ordering compareClasses(const FcBase& a, const FcBase& b) {
    const char* nameOfA = a.getEntityName();
    const char* nameOfB = b.getEntityName();
    if (const Order order = nameOfA == nameOfB ? Order::equal : compareNames(nameOfA, nameOfB); order != 0) {
        return order;
    }
    // A client's subclass keeps the IFC name of its base, yet is a class of its own.
    if (typeid(a) == typeid(b)) return Order::equal;
    return readableClassName(typeid(a)) <=> readableClassName(typeid(b));
}

std::strong_ordering compareEntities(const FcBase& a, const FcBase& b, const SkipPredicate& skip) {
    if (const Order order = compareClasses(a, b); order != 0) return order;
    return Comparison(skip).contents(a, b);
}

}  // namespace kelm::fc
