/*
 * Gives tests the IFC4X3_TC1 schema that the shared loader holds.
 */
#pragma once

#include "schema/SchemaLoader.h"

namespace kelm::test {

inline const ifc::def::SchemaPset& realSchema() {
    return *ifc::def::SchemaLoader::curr().pSchemaFromName("IFC4X3_TC1");
}

}  // namespace kelm::test
