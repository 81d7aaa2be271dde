// Makes a data member an Attribute. FieldKind says, once for each type of member, how to read and set it.
#pragma once

#include <concepts>
#include <initializer_list>
#include <optional>
#include <string>
#include <type_traits>

#include "Core/NoDestructor.h"
#include "data-model/Comparison.h"
#include "data-model/FcBase.h"
#include "data-model/MemberSet.h"
#include "data-model/ValueText.h"
#include "data-model/resource/measure/Units.h"

namespace kelm::fc {

using EntitySpan = std::span<const std::shared_ptr<FcBase>>;

/// A specialisation has `view`, and `fromText` or `fromEntities` if the member can be set that way.
template <class T>
struct FieldKind;

template <>
struct FieldKind<std::string> {
    // Refers to the member's characters without copying them, so the view ends with the next
    // change of the text.
    static AttributeView view(const std::string& text) { return std::string_view(text); }
    // Takes any text, the empty one included, which then counts as a value and not as unset. The
    // unnamed parameter is the value type, which matters to `FcValue` members alone.
    static std::optional<std::string> fromText(std::string_view text, std::string_view) { return std::string(text); }
};

template <>
struct FieldKind<double> {
    static AttributeView view(double number) { return number; }
    static std::optional<double> fromText(std::string_view text, std::string_view) { return parseReal(text); }
};

template <>
struct FieldKind<std::int64_t> {
    static AttributeView view(std::int64_t number) { return number; }
    static std::optional<std::int64_t> fromText(std::string_view text, std::string_view) { return parseInteger(text); }
};

template <>
struct FieldKind<Guid> {
    // Points at the member itself, so the entity has to outlive the view.
    static AttributeView view(const Guid& guid) { return &guid; }
    static std::optional<Guid> fromText(std::string_view text, std::string_view) { return Guid::fromIfcString(text); }
};

template <class Enum>
requires std::is_enum_v<Enum>
struct FieldKind<Enum> {
    using Wrapper = decltype(wrapperOf(Enum()));

    static AttributeView view(Enum value) { return Enumerator{Wrapper::nameFromEnum(value)}; }
    static std::optional<Enum> fromText(std::string_view text, std::string_view) {
        // The copy supplies the terminating zero that `enumFromName` needs and a string view does
        // not promise.
        const std::optional<Enum> value = Wrapper::enumFromName(std::string(text).c_str());
        // The lookup stops at the first zero character, so "AREA" followed by a zero and "X" would
        // pass as "AREA". Comparing the full text, six characters against four, refuses it.
        return value && text == Wrapper::nameFromEnum(*value) ? value : std::nullopt;
    }
};

template <>
struct FieldKind<resource::measure::FcValue> {
    static AttributeView view(const resource::measure::FcValue& value) {
        // A value without a type reads as unset.
        return value.type() ? AttributeView(&value) : AttributeView();
    }
    static auto fromText(std::string_view text, std::string_view type) { return parseTypedValue(type, text); }
};

// Being a full specialisation, this wins over the one for lists of references below, so a list of
// values is set from text and not from entities.
template <>
struct FieldKind<std::vector<resource::measure::FcValue>> {
    static AttributeView view(std::span<const resource::measure::FcValue> values) {
        return values.empty() ? AttributeView() : AttributeView(values);
    }
    static auto fromText(std::string_view text, std::string_view type) { return parseTypedValues(type, text); }
};

template <class T>
struct FieldKind<std::shared_ptr<T>> {
    // The second part tells whether this pointer is the sole owner. The parameter is a reference
    // for that reason: a copy would raise the count to 2. A null pointer gives a null entity and
    // false.
    static Reference reference(const std::shared_ptr<T>& entity) { return {entity.get(), entity.use_count() == 1}; }
    static AttributeView view(const std::shared_ptr<T>& entity) {
        return entity ? AttributeView(reference(entity)) : AttributeView();
    }
    static std::optional<std::shared_ptr<T>> fromEntities(EntitySpan entities) {
        // Takes exactly one entity, of class T or below. A null pointer fails the cast and is
        // refused too, so a reference is emptied through `clear`, not from here.
        auto entity = entities.size() == 1 ? std::dynamic_pointer_cast<T>(entities.front()) : nullptr;
        return entity ? std::optional(std::move(entity)) : std::nullopt;
    }
};

template <>
struct FieldKind<resource::measure::FcUnit> {
    using FcUnit = resource::measure::FcUnit;
    using Entity = FieldKind<std::shared_ptr<FcBase>>;

    static Reference reference(const FcUnit& unit) { return Entity::reference(unit.entity()); }
    static AttributeView view(const FcUnit& unit) { return Entity::view(unit.entity()); }
    // Tries the two accepted kinds in turn. An entity that is neither a named nor a derived unit
    // is refused.
    static std::optional<FcUnit> fromEntities(EntitySpan entities) {
        using namespace resource::measure;
        if (auto named = FieldKind<std::shared_ptr<FcNamedUnit>>::fromEntities(entities)) return FcUnit(*named);
        if (auto derived = FieldKind<std::shared_ptr<FcDerivedUnit>>::fromEntities(entities)) return FcUnit(*derived);
        return std::nullopt;
    }
};

/// A list of references.
template <class Element>
struct FieldKind<std::vector<Element>> {
    static AttributeView view(const std::vector<Element>& list) {
        // An empty list reads as unset, not as a list of size zero.
        if (list.empty()) return {};
        // The list is passed on as an untyped pointer, and the function beside it restores the
        // element type, so one `References` serves lists of different elements. It is valid until
        // the vector changes.
        return References{list.data(), list.size(), [](const void* elements, std::size_t index) {
                              return FieldKind<Element>::reference(static_cast<const Element*>(elements)[index]);
                          }};
    }
    // All or nothing: if the second of three entities has the wrong class, the whole list is
    // refused. No entities at all give an empty list, which is accepted.
    static std::optional<std::vector<Element>> fromEntities(EntitySpan entities) {
        std::vector<Element> list;
        for (const auto& entity : entities) {
            std::optional<Element> element = FieldKind<Element>::fromEntities({&entity, 1});
            if (!element) return std::nullopt;
            list.push_back(std::move(*element));
        }
        return list;
    }
};

// Inherits `fromEntities`, which yields a plain vector and not a set; `Field::store` hands that to
// the set's `assign`.
template <class Holder, class Member, InverseSet<Holder> Member::*Inverse>
struct FieldKind<MemberSet<Holder, Member, Inverse>> : FieldKind<std::vector<std::shared_ptr<Member>>> {
    static AttributeView view(const MemberSet<Holder, Member, Inverse>& set) {
        return FieldKind<std::vector<std::shared_ptr<Member>>>::view(set.members());
    }
};

// Inherits the setters of the inner kind. They yield a T, and assigning it makes the optional hold
// a value.
template <class T>
struct FieldKind<std::optional<T>> : FieldKind<T> {
    static AttributeView view(const std::optional<T>& value) {
        return value ? FieldKind<T>::view(*value) : AttributeView();
    }
};

// Holds no entity, so one object serves the entities of Class and of its descendants. Its casts
// are unchecked: the entities passed in must be of that class, as they are when the field comes
// from their own `attributes()`.
template <class Class, class T>
class Field final : public Attribute {
public:
    Field(std::string_view attributeName, T Class::*pointer) : Attribute(attributeName), member(pointer) {}

    AttributeView read(const FcBase& entity) const override { return Kind::view(of(entity)); }

    bool setText([[maybe_unused]] FcBase& entity, [[maybe_unused]] std::string_view text,
                 [[maybe_unused]] std::string_view valueType) const override {
        // The test has to be made at build time, because a kind without `fromText` would not
        // compile in this branch.
        if constexpr (takesText) {
            return storeIfPresent(entity, Kind::fromText(text, valueType));
        } else {
            return false;
        }
    }

    bool setEntities([[maybe_unused]] FcBase& entity, [[maybe_unused]] EntitySpan targets) const override {
        // A member is set either from text or from entities; a kind that has `fromText` refuses
        // entities.
        if constexpr (takesText) {
            return false;
        } else {
            return storeIfPresent(entity, Kind::fromEntities(targets));
        }
    }

    // Stores a default value, which reads as unset for an optional, a reference or a list, whereas
    // a bare double becomes 0 and still reads as a number.
    void clear(FcBase& entity) const override { store(entity, T()); }
    // For references this copies the pointer, so source and target share the entity referred to.
    void copy(FcBase& target, const FcBase& source) const override { store(target, of(source)); }

    std::strong_ordering compare(const FcBase& a, const FcBase& b, const SkipPredicate& skip) const override {
        return Comparison{skip}(of(a), of(b));
    }

private:
    using Kind = FieldKind<T>;
    static constexpr bool takesText = requires { &Kind::fromText; };
    // Recognises a `MemberSet` by its nested type `List`.
    static constexpr bool isMemberSet = requires { typename T::List; };

    const T& of(const FcBase& entity) const { return static_cast<const Class&>(entity).*member; }

    template <class Value>
    void store(FcBase& entity, Value value) const {
        auto& owner = static_cast<Class&>(entity);
        // A member set cannot simply be overwritten, as its `assign` needs the owner. The value is
        // either another set, when copying or clearing, or a plain list from `fromEntities`.
        if constexpr (!isMemberSet) {
            owner.*member = std::move(value);
        } else if constexpr (std::same_as<Value, T>) {
            (owner.*member).assign(owner, value.members());
        } else {
            (owner.*member).assign(owner, std::move(value));
        }
    }

    template <class Value>
    bool storeIfPresent(FcBase& entity, std::optional<Value> value) const {
        // Without a value the entity is not touched, which keeps the promise that a refused
        // setting changes nothing. Moving the content out leaves the optional engaged, so the
        // result below is still true.
        if (value) store(entity, std::move(*value));
        return value.has_value();
    }

    T Class::*member;
};

template <class Class, class T>
std::shared_ptr<const Attribute> field(std::string_view name, T Class::*member) {
    return std::make_shared<const Field<Class, T>>(name, member);
}

// The attributes of the base come first and keep their indices in each descendant: if the base has
// four, the first of `own` gets index 4. The attribute objects are shared with the base's list,
// not duplicated.
template <class Base>
AttributeList extendAttributes(std::initializer_list<std::shared_ptr<const Attribute>> own) {
    AttributeList list = Base::classAttributes();
    list.insert(list.end(), own);
    return list;
}

/// Empties inverse attributes, sets and single references alike.
template <class... Inverses>
void clearAll(Inverses&... inverses) {
    ((inverses = Inverses()), ...);
}

}  // namespace kelm::fc

/// Defines `Class::classAttributes()`: those of `Base`, then the given `KELM_FC_FIELD`s.
#define KELM_FC_ATTRIBUTES(Class, Base, ...)                                                  \
    const AttributeList& Class::classAttributes() {                                           \
        using Self = Class;                                                                   \
        static NoDestructor<const AttributeList> list(extendAttributes<Base>({__VA_ARGS__})); \
        return *list;                                                                         \
    }

/// The same for a class that adds none.
#define KELM_FC_INHERITED_ATTRIBUTES(Class, Base)   \
    const AttributeList& Class::classAttributes() { \
        return Base::classAttributes();             \
    }

/// A data member, as the attribute of the same name.
#define KELM_FC_FIELD(member) field(#member, &Self::member)
