/*
 * Builds entities for schema classes that have no C++ class of their own. `makeSchemaEntity` picks
 * the nearest C++ base by type id, has the class described once from the schema and gives each
 * instance a vector of slots for the attributes that the base lacks. The `Slot` objects in a
 * class's attribute list belong to all its instances: they hold a type and an index but no value,
 * and reach into the slots of whichever entity they are handed.
 */
#include "data-model/SchemaEntity.h"

#include <mutex>
#include <optional>

#include "Core/NoDestructor.h"
#include "data-model/Comparison.h"
#include "data-model/ValueText.h"
#include "data-model/core/kernel/TypeObjects.h"
#include "schema/BuiltInSchemas.h"

namespace kelm::fc {
namespace {

namespace schema = ifc::def::schema;
using namespace core::kernel;

// What all instances of one schema class share. Each instance keeps a reference to it, so it must
// outlive them and stay at its address.
struct SchemaClass {
    const schema::Entity* entity = nullptr;
    NameKey nameKey;
    AttributeList attributes;
    std::size_t slotCount = 0;
    // An index into `slots`, not a position in `attributes`, which begins with those of the base.
    std::optional<std::size_t> predefinedTypeSlot;
};

/// Holds the attributes beyond those of `Base` in slots. A slot whose attribute refers to entities stays unset.
template <class Base>
class SchemaEntity final : public Base {
public:
    // All slots start out unset. Their number comes from the parameter because `schemaClass` is
    // declared after `slots` and is not bound yet.
    explicit SchemaEntity(const SchemaClass& ofClass) : slots(ofClass.slotCount), schemaClass(ofClass) {}

    const char* getEntityNameUpper() const override { return entity().upperName.c_str(); }
    const char* getEntityName() const override { return entity().name.c_str(); }
    NameKey getEntityNameUpperKey() const override {
        return {entity().upperName.c_str(), entity().upperName.size(), entity().nameHash};
    }
    NameKey getEntityNameKey() const override { return schemaClass.nameKey; }
    const char* getSchemaArea() const override { return details::unqualifiedArea(getQualifiedSchemaArea()); }
    const char* getQualifiedSchemaArea() const override { return entity().qualifiedArea.c_str(); }
    std::uint32_t getTypeId() const override { return entity().typeId; }
    std::uint32_t getLastSubtypeId() const override { return entity().lastSubtypeId; }
    const AttributeList& attributes() const override { return schemaClass.attributes; }

    // An empty text, not null, both when the class has no such slot and when the slot is unset.
    const char* getPredefinedTypeAsString() const override {
        const auto slot = schemaClass.predefinedTypeSlot;
        const auto* enumerator = slot ? std::get_if<Enumerator>(&slots[*slot]) : nullptr;
        return enumerator ? enumerator->name.data() : "";
    }

    std::vector<SimpleValue> slots;

private:
    std::shared_ptr<FcBase> doAllocateCopy() const override { return std::make_shared<SchemaEntity>(schemaClass); }
    void doAssign(const FcBase& source, FcCopySettings& settings) override { this->assignAttributes(source, settings); }

    const schema::Entity& entity() const { return *schemaClass.entity; }

    const SchemaClass& schemaClass;
};

template <class Base>
class Slot final : public Attribute {
public:
    Slot(const schema::Attribute& declaration, std::size_t slotIndex)
        : Attribute(declaration.name), type(*declaration.pType()), index(slotIndex) {}

    // Text is returned as a view into the slot and other values as a pointer to it, so the result
    // must not be used after the slot changes.
    AttributeView read(const FcBase& entity) const override {
        const SimpleValue& value = of(entity);
        if (std::holds_alternative<std::monostate>(value)) return {};
        if (const auto* text = std::get_if<std::string>(&value)) return std::string_view(*text);
        if (const auto* enumerator = std::get_if<Enumerator>(&value)) return *enumerator;
        return &value;
    }

    // The text is parsed before the slot is touched, so text that does not fit leaves the old
    // value. A type that refers to entities has no text form and ends up here as a failure too.
    bool setText(FcBase& entity, std::string_view text, std::string_view /*valueType*/) const override {
        std::optional<SimpleValue> value = parseValue(type, text);
        if (value) of(entity) = std::move(*value);
        return value.has_value();
    }

    bool setEntities(FcBase&, std::span<const std::shared_ptr<FcBase>>) const override { return false; }
    void clear(FcBase& entity) const override { of(entity) = std::monostate(); }
    void copy(FcBase& target, const FcBase& source) const override { of(target) = of(source); }

    std::strong_ordering compare(const FcBase& a, const FcBase& b, const SkipPredicate& skip) const override {
        return Comparison{skip}(of(a), of(b));
    }

private:
    // The cast is unchecked: the entity must be of the class that this attribute was described
    // for, since in another class the index may lie past the end of the slots.
    SimpleValue& of(FcBase& entity) const { return static_cast<SchemaEntity<Base>&>(entity).slots[index]; }
    const SimpleValue& of(const FcBase& entity) const {
        return static_cast<const SchemaEntity<Base>&>(entity).slots[index];
    }

    const schema::ObjectBase& type;
    std::size_t index;
};

template <class Base>
SchemaClass describe(const schema::Entity& entity) {
    // The base's attributes must be the first ones in the schema's list, because the loop skips as
    // many declarations as the base has. With 5 in the base and 8 in all, declarations 5 to 7 get
    // slots 0 to 2.
    SchemaClass result{&entity, makeNameKey(entity.name), Base::classAttributes(), 0, std::nullopt};
    const std::vector<const schema::Attribute*> declarations = entity.allAttributes();
    for (const schema::Attribute* declaration : std::span(declarations).subspan(result.attributes.size())) {
        // Has to come before the next statement, which raises `slotCount`: here it is still the
        // index of this attribute's own slot.
        if (declaration->name == "PredefinedType") result.predefinedTypeSlot = result.slotCount;
        result.attributes.push_back(std::make_shared<const Slot<Base>>(*declaration, result.slotCount++));
    }
    return result;
}

/// Empty unless the entity descends from `Base`. A class is described when its first instance is made.
template <class Base>
std::shared_ptr<FcBase> makeBelow(const schema::Entity& entity) {
    // The ids of a class's descendants form one unbroken range that starts with the class's own
    // id, so two comparisons decide descent.
    if (entity.typeId < Base::typeId || entity.typeId > Base::lastSubtypeId) return nullptr;
    struct LazyClass {
        std::once_flag once;
        SchemaClass description;
    };
    // There is one table for each `Base`, with an element for every id in its range. It is never
    // resized, as instances refer to the descriptions in it.
    static NoDestructor<std::vector<LazyClass>> classes(Base::lastSubtypeId - Base::typeId + 1);
    LazyClass& lazy = (*classes)[entity.typeId - Base::typeId];
    // Threads that make the first instance at the same time wait here until one of them has
    // finished the description.
    std::call_once(lazy.once, [&] { lazy.description = describe<Base>(entity); });
    return std::make_shared<SchemaEntity<Base>>(lazy.description);
}

}  // namespace

std::shared_ptr<FcBase> makeSchemaEntity(const schema::Entity& entity) {
    // The nearer base comes first.
    for (const auto make :
         {makeBelow<FcTypeProduct>, makeBelow<FcTypeObject>, makeBelow<FcGroup>, makeBelow<FcObject>}) {
        // With FcObject tried before FcGroup, a group would become a plain object and lack
        // `IsGroupedBy` and `isGroupedByConnect`.
        if (auto made = make(entity)) return made;
    }
    return nullptr;
}

// The lookup goes by the entity's class name, so it serves entities with a C++ class as well.
const schema::Attribute* declarationOf(const FcBase& entity, std::string_view attributeName) {
    const schema::Entity* declared = ifc::def::modelSchema().pEntityFromName(entity.getEntityName());
    return declared ? declared->pAttributeFromName(makeNameKey(attributeName), true) : nullptr;
}

}  // namespace kelm::fc
