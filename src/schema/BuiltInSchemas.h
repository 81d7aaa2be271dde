// The embedded schemas, whatever a loader has been given. Each is parsed on first use, once, thread-safely, and is
// never destroyed.
#pragma once

#include <string_view>

#include "schema/SchemaPset.h"

namespace kelm::ifc::def {

/// The version that the data model's classes follow and the converter works in.
inline constexpr const char* modelSchemaName = "IFC4X3_TC1";
const SchemaPset& modelSchema();

/// Null when no embedded schema has that name.
const SchemaPset* pBuiltInSchema(std::string_view name);

}  // namespace kelm::ifc::def
