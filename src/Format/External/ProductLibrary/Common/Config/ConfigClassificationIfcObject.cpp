/*
 * Checks that a class name, its predefined type and an optional user-defined type fit together in
 * the IFC schema. The tests run from the general to the particular: the class exists, it descends
 * from IfcTypeProduct, its PredefinedType is an enumeration, that enumeration has the value, and
 * the user-defined name is there when it is needed. The first test that fails ends the check, so
 * one call gives one problem at most.
 */
#include "Format/External/ProductLibrary/Common/Config/ConfigClassificationIfcObject.h"

#include "Core/Assert.h"
#include "Core/ExactCast.h"
#include "Core/Text.h"
#include "schema/BuiltInSchemas.h"
#include "schema/SchemaLoader.h"

namespace kelm::format::external::productlibrary::common::config {
namespace {

using namespace ifc::def;

/// Null, after an assertion report, when the class has no enumeration for its PredefinedType.
const schema::DataTypeEnum* predefinedTypesOf(const schema::Entity& entity) {
    const auto fail = [](std::string_view message, std::uint32_t line) -> const schema::DataTypeEnum* {
        assert::report(message, "kelm::format::external::productlibrary::common::config::IfcObject::checkClass",
                       "Format/External/ProductLibrary/Common/Config/ConfigClassificationIfcObject", line);
        return nullptr;
    };
    const schema::Attribute* attribute = entity.pAttributeFromName(makeNameKey("PredefinedType"), true);
    if (!attribute) return fail("Predefined attribute not found", 70);
    // The attribute's type is tested before its enumeration is asked for, so each of the two
    // failures has its own report.
    if (!dynamic_cast<const schema::Type*>(attribute->pType())) {
        return fail("Predefined attribute not of expected type", 64);
    }
    const schema::DataTypeEnum* enumeration = attribute->pEnumeration();
    return enumeration ? enumeration : fail("Enum type not of expected type", 58);
}

}  // namespace

bool IfcObject::checkClass(log::Log& log, unsigned int line) const {
    static const SchemaPset* const schema = SchemaLoader::curr().pSchemaFromName(modelSchemaName);
    // Initialized after schema, on which it depends. Both lookups run once per process, and a null
    // result is kept too.
    static const schema::Entity* const typeProduct =
        schema ? exactCast<schema::Entity>(schema->pObjectFromKey(makeNameKey("IFCTYPEPRODUCT"))) : nullptr;
    if (!schema) {
        log.add(0, "Current IFC schema not found");
        return true;
    }
    const auto fail = [&](const auto&... message) {
        log.add(line, text::concat(message...));
        return false;
    };

    const schema::Entity* entity = schema->pEntityFromName(ifcClass);
    if (!entity) return fail("Illegal ifc class '", ifcClass, "'");
    // If the schema has no entity IFCTYPEPRODUCT, there is nothing to compare with and every class
    // is rejected.
    if (!typeProduct || !entity->isSubtypeOf(*typeProduct)) {
        return fail("Ifc class is not compatible to IfcTypeProduct '", ifcClass, "'");
    }
    const schema::DataTypeEnum* predefinedTypes = predefinedTypesOf(*entity);
    if (!predefinedTypes) return false;
    // USERDEFINED gets no exemption: it too must be a value of this class's enumeration.
    if (!predefinedTypes->pValueFromName(predefinedType)) {
        return fail("Illegal predefined type '", predefinedType, "' for ifc class '", ifcClass, "'");
    }
    // Both sides must agree: "USERDEFINED" with a name passes (true == true), and so does another
    // value without one (false == false). A name that is present but empty counts as present.
    if (userDefinedType.has_value() == (predefinedType == "USERDEFINED")) return true;
    return fail(userDefinedType ? "When userdefined type is set then predefined type should be USERDEFINED"
                                : "When predefined type is USERDEFINED then a used defined name should be present");
}

}  // namespace kelm::format::external::productlibrary::common::config
