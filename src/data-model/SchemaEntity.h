// The hundreds of type objects and occurrences that have no C++ class: they get their names, ids and further
// attributes from the schema.
#pragma once

#include <memory>
#include <string_view>

#include "data-model/FcBase.h"
#include "schema/SchemaObjects.h"

namespace kelm::fc {

/// `entity` is one of the model's schema. Empty unless it is a type object or an occurrence.
std::shared_ptr<FcBase> makeSchemaEntity(const ifc::def::schema::Entity& entity);

/// How the model's schema declares an attribute of any entity's class; null when it does not.
const ifc::def::schema::Attribute* declarationOf(const FcBase& entity, std::string_view attributeName);

}  // namespace kelm::fc
