/*
 * Works out how one class of the model is written in a target schema version. The constructor
 * picks the target class, builds a column for each of its attributes by way of mapColumn, and
 * gathers the model attributes that no column reads. Roles come from roleOf, except that of the
 * predefined type, which depends on columns mapped earlier. The order of the target's attributes
 * therefore matters.
 */
#include "Format/Ifc/VersionMapping/ClassMapping.h"

#include <algorithm>
#include <initializer_list>

#include "data-model/core/kernel/Relationships.h"
#include "data-model/core/kernel/TypeObjects.h"
#include "data-model/resource/material/Materials.h"
#include "data-model/resource/quantity/Quantities.h"
#include "schema/BuiltInSchemas.h"

namespace kelm::ifc::versionmapping {
namespace {

using namespace def::schema;
using namespace fc::core::kernel;
using namespace fc::resource;
using Role = Column::Role;

bool isOneOf(std::string_view name, std::initializer_list<std::string_view> names) {
    return std::ranges::find(names, name) != names.end();
}

template <class... Classes>
bool isAny(const fc::FcBase& entity) {
    return (fc::isA<Classes>(entity) || ...);
}

const Entity* nearestConcreteClass(std::string_view className, const Schema& version) {
    // Climbs the model's own inheritance chain and looks up each name in the version. If the class
    // is missing there and its supertype is abstract, the next supertype is tried; null means that
    // the chain ran out.
    for (const Entity* own = def::modelSchema().pEntityFromName(className); own; own = own->supertype) {
        const Entity* candidate = version.pEntityFromName(own->name);
        if (candidate && !candidate->isAbstract) return candidate;
    }
    return nullptr;
}

// Follows lists and selects down to the classes they admit: a list of a select between two classes
// yields both. Types that lead to no class add nothing, so an empty result marks an attribute that
// holds no references.
void collectEntities(const ObjectBase* type, std::vector<const Entity*>& entities) {
    if (const auto* entity = dynamic_cast<const Entity*>(type)) entities.push_back(entity);
    if (const auto* list = dynamic_cast<const DataTypeAggregate*>(type)) collectEntities(list->element, entities);
    if (const auto* select = dynamic_cast<const Select*>(type)) {
        for (const ObjectBase* member : select->members) collectEntities(member, entities);
    }
}

const fc::Attribute* sourceOf(const fc::FcBase& entity, std::string_view name) {
    // IFC 4.3 renamed a property's Description.
    return entity.findAttribute(name == "Description" && fc::isA<property::FcProperty>(entity) ? "Specification"
                                                                                               : name);
}

Role roleOf(const fc::FcBase& entity, const Entity& target, const Column& column) {
    const std::string& name = column.declaration->name;
    // The order of the tests decides: a derived attribute stays derived even if its name fits a
    // later rule.
    if (target.derives(*column.declaration)) return Role::Derived;
    if (name == "Name" && isAny<FcProject, FcTypeObject, FcPropertySet>(entity)) return Role::RequiredName;
    if (name == "UserDefinedType" && fc::isA<measure::FcDerivedUnit>(entity)) return Role::UserDefinedUnit;
    if (isOneOf(name, {"ElementType", "ProcessType", "ResourceType", "ObjectType"})) return Role::UserType;

    // A select that admits both classes and plain values counts as a reference as well, since one
    // referable class is enough.
    const bool isRequiredReference = !column.declaration->isOptional && !column.referableClasses.empty();
    const bool isHolder =
        isAny<FcPropertySetDefinition, FcRelationship, measure::FcUnitAssignment, material::FcMaterialProperties>(
            entity);
    return isRequiredReference && isHolder ? Role::Essential : Role::Plain;
}

Column mapColumn(const fc::FcBase& entity, const Entity& target, const Attribute& declaration) {
    Column column;
    column.declaration = &declaration;
    column.source = sourceOf(entity, declaration.name);
    column.isList = dynamic_cast<const DataTypeAggregate*>(declaration.pType()) != nullptr;
    column.needsDistinctNames =
        isOneOf(declaration.name, {"HasPropertySets", "HasProperties", "Quantities", "Properties"});
    column.definedType = dynamic_cast<const Type*>(declaration.pType());
    column.enumeration = declaration.pEnumeration();
    collectEntities(declaration.pType(), column.referableClasses);
    // Must follow collectEntities, because roleOf reads the referable classes to recognise an
    // essential attribute.
    column.role = roleOf(entity, target, column);
    return column;
}

}  // namespace

bool Column::mayReferTo(const Entity& entity) const {
    // Relies on type ids being numbered so that a class and its subtypes form one unbroken range:
    // with id 10 and last subtype 14, the ids 10 to 14 are accepted.
    return std::ranges::any_of(referableClasses, [id = entity.typeId](const Entity* referable) {
        return id >= referable->typeId && id <= referable->lastSubtypeId;
    });
}

// The members are initialised in the order of their declaration, so `target` has to stay declared
// before `isSubstitute`, which reads it.
ClassMapping::ClassMapping(const fc::FcBase& entity, const Schema& version)
    : target(nearestConcreteClass(entity.getEntityName(), version)),
      isSubstitute(target && target->name != entity.getEntityName()),
      isRooted(dynamic_cast<const FcRoot*>(&entity)),
      isProject(fc::isA<FcProject>(entity)),
      isQuantity(dynamic_cast<const quantity::FcPhysicalSimpleQuantity*>(&entity)),
      isTable(dynamic_cast<const property::FcPropertyTableValue*>(&entity)),
      isDerivedUnit(dynamic_cast<const measure::FcDerivedUnit*>(&entity)) {
    // Without a target both lists stay empty, so an empty list of attributes without column does
    // not mean that nothing is lost.
    if (!target) return;
    for (const Attribute* declaration : target->allAttributes()) {
        Column column = mapColumn(entity, *target, *declaration);
        // The user type is inherited, so it has been mapped by now.
        if (declaration->name == "PredefinedType" && column.hasEnumerator("USERDEFINED") &&
            columnWithRole(Role::UserType)) {
            // Replaces the role from roleOf. Both conditions are needed: USERDEFINED must exist in
            // this version's enumeration, and there must be an attribute to say what it stands
            // for.
            column.role = Role::PredefinedType;
        }
        // Appended only now, so the search for the user type above sees just the preceding
        // columns.
        columns.push_back(std::move(column));
    }
    for (const auto& attribute : entity.attributes()) {
        // Compares the attributes themselves, not their names, so one that is written under
        // another name, as a property's Specification is, counts as having a column.
        if (std::ranges::find(columns, attribute.get(), &Column::source) == columns.end()) {
            attributesWithoutColumn.push_back(attribute.get());
        }
    }
}

const Column* ClassMapping::columnWithRole(Column::Role role) const {
    // Gives the first column with the role. The pointer leads into `columns` and is valid only
    // until that vector changes.
    const auto found = std::ranges::find(columns, role, &Column::role);
    return found == columns.end() ? nullptr : &*found;
}

}  // namespace kelm::ifc::versionmapping
