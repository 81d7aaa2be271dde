#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Core/Export.h"
#include "schema/SchemaPset.h"

namespace kelm::ifc::def {

/// Schemas by name. A new loader knows the embedded ones: "IFC4X3_TC1" with the standard property and quantity sets,
/// and "IFC4" and "IFC4X3_ADD2" without. All members may be called from any thread.
class KELM_API SchemaLoader {
public:
    /// The loader that the converter and the configuration checks ask. It is never destroyed.
    static SchemaLoader& curr();

    /// Null when there is none. The schema stays valid as long as the loader, even if it is replaced or removed.
    const SchemaPset* pSchemaFromName(const std::string& name) const;

    /// Takes the schema over, in place of any other of its name.
    void addSchema(std::unique_ptr<const SchemaPset> schema);
    void removeSchema(const std::string& name);

private:
    mutable std::mutex mutex;
    std::map<std::string, const SchemaPset*> replacements;  // null for a removed one
    std::vector<std::unique_ptr<const SchemaPset>> added;
};

}  // namespace kelm::ifc::def
