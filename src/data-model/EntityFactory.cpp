/*
 * Makes an entity from the name of its class. The name is looked up in the model's schema, and the
 * type id found there selects a C++ class from a fixed list. A class that is not in the list is
 * left to `makeSchemaEntity`.
 */
#include "data-model/EntityFactory.h"

#include "data-model/SchemaEntity.h"
#include "data-model/core/kernel/Relationships.h"
#include "data-model/core/kernel/TypeObjects.h"
#include "data-model/core/productextension/FcElementQuantity.h"
#include "data-model/resource/material/Materials.h"
#include "schema/BuiltInSchemas.h"

namespace kelm::fc {
namespace {

// Tests the id against each class in turn and makes the one that matches. The pointer stays empty
// if none does, which tells the caller to try another way.
template <class... Classes>
std::shared_ptr<FcBase> makeOneOf(std::uint32_t typeId) {
    std::shared_ptr<FcBase> entity;
    ((typeId == Classes::typeId ? void(entity = std::make_shared<Classes>()) : void()), ...);
    return entity;
}

std::shared_ptr<FcBase> makeOfOwnClass(std::uint32_t typeId) {
    using namespace core::kernel;
    using namespace core::productextension;
    using namespace resource::material;
    using namespace resource::measure;
    using namespace resource::property;
    using namespace resource::quantity;
    // A class missing from this list never gets its own C++ type by name, as the request then goes
    // to `makeSchemaEntity`.
    return makeOneOf<FcProject, FcProjectLibrary, FcGroup, FcTypeObject, FcTypeProduct, FcPropertySet,
                     FcElementQuantity, FcRelDeclares, FcRelAssignsToGroup, FcRelDefinesByProperties, FcMaterial,
                     FcMaterialProperties, FcUnitAssignment, FcSIUnit, FcDerivedUnit, FcDerivedUnitElement,
                     FcPropertySingleValue, FcPropertyBoundedValue, FcPropertyEnumeratedValue, FcPropertyTableValue,
                     FcPropertyListValue, FcQuantityLength, FcQuantityArea, FcQuantityCount, FcQuantityTime,
                     FcQuantityVolume, FcQuantityWeight>(typeId);
}

}  // namespace

std::shared_ptr<FcBase> makeEntityOfClass(std::string_view className) {
    const ifc::def::schema::Entity* entity = ifc::def::modelSchema().pEntityFromName(className);
    // Unknown names and abstract classes end here, before anything is made.
    if (!entity || entity->isAbstract) return nullptr;
    if (auto made = makeOfOwnClass(entity->typeId)) return made;
    return makeSchemaEntity(*entity);
}

}  // namespace kelm::fc
