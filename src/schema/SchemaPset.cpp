#include "schema/SchemaPset.h"

#include "schema/TableParsers.h"

namespace kelm::ifc::def {

SchemaPset::SchemaPset(std::string_view schemaName, std::string_view schemaTable, std::string_view setTable)
    : Schema(schemaName, schemaTable) {
    parseSetTable(setTable, *this);
}

bool SchemaPset::addSet(std::unique_ptr<const SetDef> set) {
    if (definitionsByName.find(set->name)) return false;
    const SetDef& added = *definitions.emplace_back(std::move(set));
    return definitionsByName.insert(added.name, added);
}

const SetDef* SchemaPset::pXmlSetFromName(std::string_view setName, const SetFilter& filter) const {
    const SetDef* set = definitionsByName.find(setName);
    return set && (!filter || filter(*set)) ? set : nullptr;
}

}  // namespace kelm::ifc::def
