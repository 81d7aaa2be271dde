/*
 * Looks a name up among the loader's own entries first and among the embedded schemas second, with
 * one mutex guarding both containers.
 */
#include "schema/SchemaLoader.h"

#include "Core/NoDestructor.h"
#include "schema/BuiltInSchemas.h"

namespace kelm::ifc::def {

SchemaLoader& SchemaLoader::curr() {
    static NoDestructor<SchemaLoader> loader;
    return *loader;
}

const SchemaPset* SchemaLoader::pSchemaFromName(const std::string& name) const {
    const std::lock_guard lock(mutex);
    const auto found = replacements.find(name);
    return found != replacements.end() ? found->second : pBuiltInSchema(name);
}

void SchemaLoader::addSchema(std::unique_ptr<const SchemaPset> schema) {
    const std::lock_guard lock(mutex);
    const SchemaPset& kept = *added.emplace_back(std::move(schema));
    replacements[kept.name()] = &kept;
}

void SchemaLoader::removeSchema(const std::string& name) {
    const std::lock_guard lock(mutex);
    // The null entry hides an embedded schema of this name; erasing the entry instead would make
    // pSchemaFromName() fall back to it.
    replacements[name] = nullptr;
}

}  // namespace kelm::ifc::def
