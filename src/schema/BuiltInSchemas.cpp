/*
 * Builds each embedded schema as a function-local static, so that only the schemas a program asks
 * for are parsed.
 */
#include "schema/BuiltInSchemas.h"

#include "Core/NoDestructor.h"
#include "schema/EmbeddedTables.h"

namespace kelm::ifc::def {

// The local struct is needed because addSetTable() is protected: only a class derived from
// SchemaPset can add the sets for parsing on demand.
const SchemaPset& modelSchema() {
    struct ModelSchema : SchemaPset {
        ModelSchema() : SchemaPset(modelSchemaName, embedded::ifc4x3Tc1Schema()) {
            addSetTable(embedded::ifc4x3Tc1Sets());
        }
    };
    static NoDestructor<const ModelSchema> schema;
    return *schema;
}

const SchemaPset* pBuiltInSchema(std::string_view name) {
    if (name == modelSchemaName) return &modelSchema();
    if (name == "IFC4") {
        static NoDestructor<const SchemaPset> schema(name, embedded::ifc4Schema());
        return &*schema;
    }
    if (name == "IFC4X3_ADD2") {
        static NoDestructor<const SchemaPset> schema(name, embedded::ifc4x3Add2Schema());
        return &*schema;
    }
    return nullptr;
}

}  // namespace kelm::ifc::def
