/*
 * Implements the generic operations on an entity's attributes: copying, reading and setting them,
 * walking to the entities they refer to, and describing them. The virtual attributes() list is the
 * common ground, with a property id as a position in it and a name matched against it. The
 * Attribute found there does the typed read or write, and the view it returns becomes text or
 * owning pointers. Whether an attribute is optional, its type and its enumerators come from the
 * schema declaration found by the attribute's name.
 */
#include "data-model/FcBase.h"

#include <algorithm>

#include "Core/NoDestructor.h"
#include "data-model/SchemaEntity.h"
#include "data-model/SiConversion.h"
#include "data-model/ValueText.h"

namespace kelm::fc {
namespace {

namespace schema = ifc::def::schema;

// Null for an index at or beyond the end: with four attributes, 3 is the last valid index. The
// same index can mean another attribute in an entity of another class.
const Attribute* attributeAt(const FcBase& entity, const object::PropertyId& id) {
    const AttributeList& attributes = entity.attributes();
    return id.index < attributes.size() ? attributes[id.index].get() : nullptr;
}

// Null has two causes, an unknown id or a name without a declaration, and callers treat both
// alike.
const schema::Attribute* declarationAt(const FcBase& entity, const object::PropertyId& id) {
    const Attribute* attribute = attributeAt(entity, id);
    return attribute ? declarationOf(entity, attribute->name) : nullptr;
}

const schema::DataTypeEnum* enumerationAt(const FcBase& entity, const object::PropertyId& id) {
    const schema::Attribute* declaration = declarationAt(entity, id);
    return declaration ? declaration->pEnumeration() : nullptr;
}

// The entity must not be null and must already be owned by a shared pointer, or `shared_from_this`
// throws `std::bad_weak_ptr`.
std::shared_ptr<FcBase> share(const Reference& reference) {
    return std::const_pointer_cast<FcBase>(reference.entity->shared_from_this());
}

// Returns owning pointers, so the result no longer depends on the view or on the member behind it.
// Views of text, numbers or nothing give an empty vector.
std::vector<std::shared_ptr<FcBase>> entitiesOf(const AttributeView& view) {
    std::vector<std::shared_ptr<FcBase>> entities;
    if (const auto* reference = std::get_if<Reference>(&view)) entities.push_back(share(*reference));
    if (const auto* references = std::get_if<References>(&view)) {
        for (std::size_t i = 0; i < references->size; ++i) {
            // A list may hold null elements, which are dropped here. A single null reference needs
            // no such test, since its field reads as unset.
            if (const Reference element = (*references)[i]; element.entity) entities.push_back(share(element));
        }
    }
    return entities;
}

}  // namespace

FcBase::~FcBase() = default;

void FcBase::accept(FcVisitorBaseNonConst& visitor) {
    visitor.visit(*this);
}

void FcBase::accept(FcVisitorBase& visitor) const {
    visitor.visit(*this);
}

std::shared_ptr<FcBase> FcBase::copy(FcCopySettings settings) const {
    std::shared_ptr<FcBase> result = doAllocateCopy();
    // Both objects have the same class, which the unchecked casts in the fields rely on. The
    // settings are this call's own copy, so an override may change them.
    if (result) result->doAssign(*this, settings);
    return result;
}

std::shared_ptr<FcBase> FcBase::doAllocateCopy() const {
    return nullptr;
}

void FcBase::doAssign(const FcBase& /*source*/, FcCopySettings& /*settings*/) {}

void FcBase::assignAttributes(const FcBase& source, const FcCopySettings& settings) {
    for (const auto& attribute : attributes()) attribute->copy(*this, source);
    // This has to follow the loop, which copies the source's id along with the other attributes
    // and would overwrite a new one.
    if (auto* rooted = dynamic_cast<GuidInterface*>(this); rooted && !settings.keepGlobalId) {
        rooted->setGuid(Guid::generate());
    }
}

bool FcBase::setAttributeFromString(const std::string& name, const std::string& value) {
    const Attribute* attribute = findAttribute(name);
    // The empty last argument is the value type, so a field that needs a type name to parse its
    // text receives none.
    return attribute && attribute->setText(*this, value, {});
}

std::optional<std::string> FcBase::getAttributeAsString(const std::string& name) const {
    return toText(readAttribute(name));
}

std::optional<double> FcBase::getAttributeAsSiUnit(const Data& data, const std::string& name) const {
    return attributeInSiUnit(data, *this, name);
}

const AttributeList& FcBase::attributes() const {
    return classAttributes();
}

const AttributeList& FcBase::classAttributes() {
    // The empty list ends the chain in which each class extends the list of its base.
    static NoDestructor<const AttributeList> none;
    return *none;
}

const Attribute* FcBase::findAttribute(std::string_view name) const {
    const AttributeList& list = attributes();
    const auto found = std::ranges::find(list, name, &Attribute::name);
    return found == list.end() ? nullptr : found->get();
}

// The view may point into the entity, as for text, ids and lists, so use it before the attribute
// changes.
AttributeView FcBase::readAttribute(std::string_view name) const {
    const Attribute* attribute = findAttribute(name);
    return attribute ? attribute->read(*this) : AttributeView();
}

void FcBase::clearInverseAttributes() {}

void FcBase::forEachEntity(const EntityCallback& callback, bool recursive) {
    const AttributeList& list = attributes();
    for (std::size_t index = 0; index < list.size(); ++index) {
        // The pointers are collected before the first callback, so a callback may change this
        // attribute without disturbing the loop.
        for (const auto& entity : entitiesOf(list[index]->read(*this))) {
            callback(entity, {index});
            // Depth first, and without a record of visits: an entity reached along two paths is
            // reported twice. The index passed on belongs to the entity that refers, not to the
            // one reported.
            if (recursive) entity->forEachEntity(callback, true);
        }
    }
}

FcBase::LocalValue FcBase::getLocalValue(const PropertyId& id) {
    const Attribute* attribute = attributeAt(*this, id);
    const AttributeView view = attribute ? attribute->read(*this) : AttributeView();
    if (const auto* reference = std::get_if<Reference>(&view)) return share(*reference);
    if (std::holds_alternative<References>(view)) return entitiesOf(view);
    if (auto text = toText(view)) return std::move(*text);
    return {};
}

bool FcBase::setLocalValue(LocalValue value, const PropertyId& id) {
    const Attribute* attribute = attributeAt(*this, id);
    if (!attribute) return false;
    // The alternatives are told apart by position: 1 is text, 2 one entity, 3 a list, and what
    // remains is the request to unset.
    if (const auto* text = std::get_if<1>(&value)) return setAttributeFromString(std::string(attribute->name), *text);
    if (const auto* entity = std::get_if<2>(&value)) return attribute->setEntities(*this, {entity, 1});
    if (const auto* entities = std::get_if<3>(&value)) return attribute->setEntities(*this, *entities);
    // A required attribute, or one the schema does not declare, refuses to be unset and keeps its
    // value.
    if (!isOptional(id)) return false;
    attribute->clear(*this);
    return true;
}

bool FcBase::isOptional(const PropertyId& id) const {
    const schema::Attribute* declaration = declarationAt(*this, id);
    return declaration && declaration->isOptional;
}

bool FcBase::hasQuantityPresentationLocal(const PropertyId& id) const {
    return createQuantityPresentationLocal(id) != nullptr;
}

std::unique_ptr<unit::QuantityPresentationBase> FcBase::createQuantityPresentationLocal(const PropertyId& id) const {
    std::optional<std::string> unitType = unitTypeOfAttribute(*this, getPropertyName(id));
    if (!unitType) return nullptr;
    return std::make_unique<unit::QuantityPresentationBase>(unit::QuantityPresentationBase{std::move(*unitType)});
}

std::string FcBase::getPropertyName(const PropertyId& id) const {
    const Attribute* attribute = attributeAt(*this, id);
    return attribute ? std::string(attribute->name) : std::string();
}

std::string FcBase::getPropertyDescription(const PropertyId& id) const {
    const schema::Attribute* declaration = declarationAt(*this, id);
    if (!declaration) return {};
    std::string description = declaration->isOptional ? "optional " : "required ";
    const schema::ObjectBase* type = declaration->pType();
    // Unwraps nested aggregates from the outside in, adding one "of" for each. An optional
    // aggregate named LIST over IfcLabel reads "optional LIST of IfcLabel".
    while (const auto* aggregate = dynamic_cast<const schema::DataTypeAggregate*>(type)) {
        description += aggregate->name + " of ";
        type = aggregate->element;
    }
    return description + type->name;
}

std::vector<std::shared_ptr<Property>> FcBase::getLocalProperties() const {
    std::vector<std::shared_ptr<Property>> properties;
    for (const auto& attribute : attributes()) {
        // The size before the insertion is the index of this attribute, so the ids agree with
        // `attributeAt`.
        properties.push_back(std::make_shared<Property>(Property{{properties.size()}, std::string(attribute->name)}));
    }
    return properties;
}

bool FcBase::hasEnumeratedValues(const PropertyId& id) const {
    return enumerationAt(*this, id) != nullptr;
}

std::vector<std::string> FcBase::getEnumeratedValues(const PropertyId& id) const {
    const schema::DataTypeEnum* enumeration = enumerationAt(*this, id);
    return enumeration ? enumeration->values : std::vector<std::string>();
}

}  // namespace kelm::fc
