// What every entity class has in common, as one macro at the top of its declaration.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "Core/NameKey.h"
#include "data-model/ContentOrder.h"
#include "data-model/FcBase.h"

namespace kelm::fc::details {

// Decides at build time whether a class can be copied. For Abstract, `doAllocateCopy` returns an
// empty pointer and `doAssign` does nothing, so `FcBase::copy` gives an empty result.
enum class Usage { Abstract, Concrete };

/// "IfcProject" and "IFCPROJECT", worked out at build time from "FcProject".
template <std::size_t Size>
struct EntityNames {
    // Must stay implicit, because the class macro passes the bare string literal of the class name
    // as the template argument of `EntityKeys`. Size counts the terminating zero, so it is 10 for
    // "FcProject".
    constexpr EntityNames(const char (&className)[Size]) : usual{'I', 'f'} {
        // Starts at 1 because "If" takes the place of the first letter, which moves the rest up by
        // one. For "FcProject", the 'c' at 1 lands at 2 and the terminating zero at 9 lands at 10,
        // the last place of the 11.
        for (std::size_t i = 1; i < Size; ++i) usual[i + 1] = className[i];
        // Stops before the last place, which is already zero from the initialiser and ends the
        // upper-case text.
        for (std::size_t i = 0; i < Size; ++i) {
            // Shifts the letters a to z and leaves other characters alone: 'c' is 99, and 99 - 97
            // + 65 gives 67, 'C'.
            upper[i] = usual[i] >= 'a' && usual[i] <= 'z' ? static_cast<char>(usual[i] - 'a' + 'A') : usual[i];
        }
    }

    // Both arrays have to stay public: a class type can be a template parameter only if its
    // members are.
    std::array<char, Size + 1> usual{};
    std::array<char, Size + 1> upper{};
};

// Instantiated once for each distinct name. The members are static constants, so the texts that an
// entity's name functions return stay valid for as long as the program runs, and no key is
// computed at run time.
template <EntityNames Names>
struct EntityKeys {
    static constexpr auto names = Names;
    static constexpr NameKey usual = makeNameKey(names.usual.data());
    static constexpr NameKey upper = makeNameKey(names.upper.data());
};

/// "Kernel" of "Core.Kernel".
constexpr const char* unqualifiedArea(const char* qualifiedArea) {
    // Cuts at the first dot: in "Core.Kernel" it is at 4, so the result starts at 5. Without a
    // dot, `find` gives the largest `size_t`, adding 1 wraps to 0, and the whole text is returned.
    // The result points into the argument and lives as long as it does.
    return qualifiedArea + (std::string_view(qualifiedArea).find('.') + 1);
}

template <class T, Usage ClassUsage>
std::shared_ptr<FcBase> allocate() {
    // The branch not taken is discarded at build time. With an ordinary `if`, `make_shared` would
    // be instantiated for abstract classes too and fail to compile.
    if constexpr (ClassUsage == Usage::Concrete) {
        return std::make_shared<T>();
    } else {
        return nullptr;
    }
}

// Orders by class first and looks at attributes only within one class. T has to be the actual
// class of `self`, which holds because the class macro overrides the calling method in each class
// that uses it.
template <class T>
bool isLess(const T& self, const FcBase& other, const SkipPredicate& skip) {
    const auto order = compareClasses(self, other);
    // The cast is unchecked and relies on a zero order meaning that `other` is a T as well. It is
    // not reached for differing classes.
    return order != 0 ? order < 0 : self.isLessThanSkipAttributesImpl(static_cast<const T&>(other), skip);
}

// Equal means that neither entity is less than the other under the same predicate, so the result
// agrees with `isLess`. Equal entities cost two comparisons.
template <class T>
bool isEqual(const T& self, const FcBase& other, const SkipPredicate& skip) {
    // The class test has to come first, since `&&` then keeps both casts from being reached with
    // an entity of another class.
    return compareClasses(self, other) == 0 && !self.isLessThanSkipAttributesImpl(static_cast<const T&>(other), skip) &&
           !static_cast<const T&>(other).isLessThanSkipAttributesImpl(self, skip);
}

}  // namespace kelm::fc::details

/// Gives an entity class its names, its area, its type ids, copying and the four comparisons, and declares
/// `classAttributes()`, which the class's source file defines: the one list of its attributes.
#define KELM_FC_CLASS(Class, usage, area, id, lastId) KELM_FC_MEMBERS(Class, usage, area, id, lastId, , override)

/// The same for a class directly below `FcBase`, where the comparisons begin.
#define KELM_FC_ROOT_CLASS(Class, usage, area, id, lastId) KELM_FC_MEMBERS(Class, usage, area, id, lastId, virtual, )

// clang-format off
#define KELM_FC_MEMBERS(Class, usage, area, id, lastId, VIRTUAL, OVERRIDE)                                            \
protected:                                                                                                            \
    std::shared_ptr<FcBase> doAllocateCopy() const override {                                                         \
        return details::allocate<Class, details::Usage::usage>();                                                     \
    }                                                                                                                 \
    void doAssign(const FcBase& source, FcCopySettings& settings) override {                                          \
        if constexpr (details::Usage::usage == details::Usage::Concrete) assignAttributes(source, settings);          \
    }                                                                                                                 \
                                                                                                                      \
public:                                                                                                               \
    enum : std::uint32_t { typeId = (id), lastSubtypeId = (lastId) };                                                 \
    static const AttributeList& classAttributes();                                                                    \
                                                                                                                      \
    const char* getEntityNameUpper() const override { return details::EntityKeys<#Class>::upper.text; }               \
    const char* getEntityName() const override { return details::EntityKeys<#Class>::usual.text; }                    \
    NameKey getEntityNameUpperKey() const override { return details::EntityKeys<#Class>::upper; }                     \
    NameKey getEntityNameKey() const override { return details::EntityKeys<#Class>::usual; }                          \
    const char* getSchemaArea() const override { return details::unqualifiedArea(area); }                             \
    const char* getQualifiedSchemaArea() const override { return area; }                                              \
    std::uint32_t getTypeId() const override { return typeId; }                                                       \
    std::uint32_t getLastSubtypeId() const override { return lastSubtypeId; }                                         \
    const AttributeList& attributes() const override { return classAttributes(); }                                    \
                                                                                                                      \
    VIRTUAL bool isLessThan(const FcBase& other) const OVERRIDE { return compareEntities(*this, other) < 0; }         \
    VIRTUAL bool isEqual(const FcBase& other) const OVERRIDE { return compareEntities(*this, other) == 0; }           \
    VIRTUAL bool isLessThanSkipAttributes(const FcBase& other, SkipPredicate skip) const OVERRIDE {                   \
        return details::isLess(*this, other, skip);                                                                   \
    }                                                                                                                 \
    VIRTUAL bool isEqualSkipAttributes(const FcBase& other, SkipPredicate skip) const OVERRIDE {                      \
        return details::isEqual(*this, other, skip);                                                                  \
    }                                                                                                                 \
    bool operator<(const Class& other) const { return compareEntities(*this, other) < 0; }                            \
    bool isLessThanSkipAttributesImpl(const Class& other, SkipPredicate skip) const {                                 \
        return compareEntities(*this, other, skip) < 0;                                                               \
    }
// clang-format on
