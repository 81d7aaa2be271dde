/*
 * Declares the attributes of the object classes and links objects with property sets, groups and
 * contexts. The linking methods first look for a set or relation that already serves, and
 * otherwise create one in the data model. A link has two ends that must be kept in step: the
 * relation's own attributes and the inverse sets of the entities it joins. Inverse sets hold weak
 * references, so the loops lock each entry and pass over relations that no longer exist.
 */
#include "data-model/core/kernel/Objects.h"

#include "Core/Exception.h"
#include "data-model/Data.h"
#include "data-model/Fields.h"
#include "data-model/core/kernel/Relationships.h"
#include "data-model/core/kernel/TypeObjects.h"
#include "data-model/core/productextension/FcElementQuantity.h"

namespace kelm::fc::core::kernel {
namespace {

using productextension::FcElementQuantity;
using SetPointer = std::shared_ptr<FcPropertySetDefinition>;

template <class T>
std::shared_ptr<T> share(T& entity) {
    // Throws `std::bad_weak_ptr` if no `std::shared_ptr` owns the entity.
    return std::static_pointer_cast<T>(entity.shared_from_this());
}

// The entity joins the model while still blank; the callers fill in its attributes afterwards.
template <class T>
std::shared_ptr<T> createWithGlobalId(Data& data) {
    auto entity = std::make_shared<T>();
    data.entityAdd(entity, true);
    return entity;
}

/// The one relation that starts at `owner`, made on first use.
template <class Relation, class Owner>
std::shared_ptr<Relation> relationOf(Owner& owner, InverseSet<Relation>& relations,
                                     std::shared_ptr<Owner> Relation::*relating, Data& data,
                                     const std::function<void(Relation&)>& onNewRelation) {
    for (const auto& known : relations) {
        if (auto relation = known.lock()) return relation;
    }
    // Taken before the relation is created: should it throw, no relation without an owner is left
    // in the model.
    auto sharedOwner = share(owner);
    auto relation = createWithGlobalId<Relation>(data);
    (*relation).*relating = std::move(sharedOwner);
    relations.insert(relation);
    // Runs for a new relation only, when its owner is set but no related object has been added
    // yet.
    if (onNewRelation) onNewRelation(*relation);
    return relation;
}

// The type id must match exactly, so a property set and an element quantity of the same name are
// told apart.
bool isSet(const SetPointer& set, const std::string& name, std::uint32_t typeId) {
    return set && set->Name == name && set->getTypeId() == typeId;
}

SetPointer createSet(Data& data, const std::string& name, std::uint32_t typeId) {
    SetPointer set;
    if (typeId == FcElementQuantity::typeId) {
        auto quantities = createWithGlobalId<FcElementQuantity>(data);
        // The standard's validation rules ask this of its own quantity sets.
        if (name.starts_with("Qto_")) quantities->MethodOfMeasurement = "BaseQuantities";
        set = std::move(quantities);
    } else if (typeId == FcPropertySet::typeId) {
        set = createWithGlobalId<FcPropertySet>(data);
    } else {
        // Thrown before anything has been added to the model.
        throw exception("Only a property set or an element quantity can be made on an object");
    }
    set->Name = name;
    return set;
}

// A type object holds its sets directly, so no relation is made.
SetPointer setOfType(FcTypeObject& type, Data& data, const std::string& name, std::uint32_t typeId) {
    for (const SetPointer& set : type.getHasPropertySets()) {
        if (isSet(set, name, typeId)) return set;
    }
    SetPointer set = createSet(data, name, typeId);
    type.insertHasPropertySets(set);
    return set;
}

/// `Object` is FcContext or FcObject, each of which has its own IsDefinedBy.
template <class Object>
SetPointer setThroughRelation(Object& object, Data& data, const std::string& name, std::uint32_t typeId) {
    for (const auto& known : object.IsDefinedBy) {
        const auto relation = known.lock();
        // A relation can list several objects, which then share the set that is returned.
        if (relation && isSet(relation->RelatingPropertyDefinition, name, typeId)) {
            return relation->RelatingPropertyDefinition;
        }
    }
    auto sharedObject = share(object);
    // Comes before the relation, so that an unsupported set type throws while the model is still
    // unchanged.
    SetPointer set = createSet(data, name, typeId);
    const auto relation = createWithGlobalId<FcRelDefinesByProperties>(data);
    relation->RelatedObjects.push_back(std::move(sharedObject));
    relation->RelatingPropertyDefinition = set;
    // Without this entry the next call would not find the set and would make a second one. The
    // line after it records the same link on the side of the set.
    object.IsDefinedBy.insert(relation);
    set->DefinesOccurrence.insert(relation);
    return set;
}

}  // namespace

// For FcObject and FcGroup the number of attributes declared here also matters to `describe` in
// SchemaEntity.cpp, which takes that many of the schema's declarations as covered by the C++ class
// and makes slots for the rest.
KELM_FC_INHERITED_ATTRIBUTES(FcObjectDefinition, FcRoot)
KELM_FC_ATTRIBUTES(FcContext, FcObjectDefinition, KELM_FC_FIELD(ObjectType), KELM_FC_FIELD(LongName),
                   KELM_FC_FIELD(Phase), KELM_FC_FIELD(RepresentationContexts), KELM_FC_FIELD(UnitsInContext))
KELM_FC_INHERITED_ATTRIBUTES(FcProject, FcContext)
KELM_FC_INHERITED_ATTRIBUTES(FcProjectLibrary, FcContext)
KELM_FC_ATTRIBUTES(FcObject, FcObjectDefinition, KELM_FC_FIELD(ObjectType))
KELM_FC_INHERITED_ATTRIBUTES(FcGroup, FcObject)

void FcObjectDefinition::doGenerate(FcGenerateParams& /*params*/) const {}

void FcObjectDefinition::setPredefinedTypeFromString(const std::string& text) {
    // Addressed by name, because FcObjectDefinition has no field for it.
    setAttributeFromString("PredefinedType", text);
}

auto FcObjectDefinition::getDistributionPorts() const -> std::vector<std::shared_ptr<const FcDistributionPort>> {
    return {};
}

auto FcObjectDefinition::getDistributionPortsNonConst() -> std::vector<std::shared_ptr<FcDistributionPort>> {
    return {};
}

std::vector<std::reference_wrapper<const PortInterface>> FcObjectDefinition::getPorts() const {
    return {};
}

// Concerns this object's side alone: the relations go on listing it. Overrides call their base's
// version first and then clear what their own class adds.
void FcObjectDefinition::clearInverseAttributes() {
    clearAll(HasAssignments, Nests, IsNestedBy, HasContext, IsDecomposedBy, Decomposes, HasAssociations);
}

SetPointer FcObjectDefinition::getOrCreateSet(Data& data, const std::string& name, std::uint32_t setTypeId) {
    if (isA<FcTypeObject>(*this)) return setOfType(static_cast<FcTypeObject&>(*this), data, name, setTypeId);
    if (isA<FcContext>(*this)) return setThroughRelation(static_cast<FcContext&>(*this), data, name, setTypeId);
    // The cast to a reference throws `std::bad_cast` for an object definition that is none of the
    // three.
    return setThroughRelation(dynamic_cast<FcObject&>(*this), data, name, setTypeId);
}

void FcContext::clearInverseAttributes() {
    FcObjectDefinition::clearInverseAttributes();
    clearAll(IsDefinedBy, Declares);
}

// Connecting an object again returns the same relation and changes nothing.
std::shared_ptr<FcRelDeclares> FcContext::hasContextConnect(Data& data, FcObjectDefinition& object,
                                                            const std::function<void(FcRelDeclares&)>& onNewRelation) {
    auto declared = share(object);
    auto relation = relationOf(*this, Declares, &FcRelDeclares::RelatingContext, data, onNewRelation);
    // `connected` answers whether the object is already listed without a walk through
    // `RelatedDefinitions`, so the two must change together.
    if (relation->connected.insert(declared).second) {
        relation->RelatedDefinitions.push_back(std::move(declared));
        // Holds a single relation, the one connected last.
        object.HasContext = relation;
    }
    return relation;
}

void FcObject::clearInverseAttributes() {
    FcObjectDefinition::clearInverseAttributes();
    clearAll(IsDeclaredBy, Declares, IsTypedBy, IsDefinedBy);
}

void FcGroup::clearInverseAttributes() {
    FcObject::clearInverseAttributes();
    clearAll(IsGroupedBy, ReferencedInStructures);
}

std::shared_ptr<FcRelAssignsToGroup> FcGroup::isGroupedByConnect(
    Data& data, FcObjectDefinition& object, const std::function<void(FcRelAssignsToGroup&)>& onNewRelation) {
    auto member = share(object);
    auto relation = relationOf(*this, IsGroupedBy, &FcRelAssignsToGroup::RelatingGroup, data, onNewRelation);
    // The object's own inverse set serves as the test for duplicates: the insertion succeeds only
    // the first time. If `HasAssignments` is cleared while the relation lives on, connecting again
    // lists the object a second time.
    if (object.HasAssignments.insert(relation).second) relation->RelatedObjects.push_back(std::move(member));
    return relation;
}

}  // namespace kelm::fc::core::kernel
