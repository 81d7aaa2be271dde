// A program of its own, because the checks look the schema up once in the life of a process.
#include <gmock/gmock.h>

#include "schema/SchemaLoader.h"
#include "support/Reports.h"
#include "support/TestConverter.h"

namespace kelm::test {
namespace {

// Feeds the checks a schema whose definitions break their expectations, one per case, to reach the
// branches that a regular schema does not.
TEST(OddSchema, DefinitionsThatTheStandardDoesNotHaveFailTheChecks) {
    // The three entities fail at different steps: IfcTypeProduct has no PredefinedType, Untyped
    // has one without a type, and Labelled has one whose type is a string instead of an
    // enumeration.
    auto schema = std::make_unique<ifc::def::SchemaPset>("IFC4X3_TC1",
                                                         "type\tIfcLabel\tSTRING\t-\n"
                                                         "entity\tIfcTypeProduct\t-\tconcrete\tK\n"
                                                         "entity\tUntyped\tIfcTypeProduct\tconcrete\tK\n"
                                                         "required\tPredefinedType\t-\n"
                                                         "entity\tLabelled\tIfcTypeProduct\tconcrete\tK\n"
                                                         "required\tPredefinedType\tIfcLabel\n");
    // A set of the plain base kind can be found by name but is neither a property set nor a
    // quantity set.
    auto plainSet = std::make_unique<ifc::def::SetDef>();
    plainSet->name = "Plain";
    schema->addSet(std::move(plainSet));
    // Has to happen before the first check below, and `schema` is empty from here on because the
    // loader takes ownership.
    ifc::def::SchemaLoader::curr().addSchema(std::move(schema));

    const Reports reports;
    format::external::productlibrary::common::log::Log log;
    for (const char* name : {"IfcTypeProduct", "Untyped", "Labelled"}) {
        EXPECT_FALSE((config::IfcObject{name, "", {}}.checkClass(log, 7)));
    }
    EXPECT_FALSE(referenceTo("Plain.X").checkClass(log, 7));

    const std::string place =
        "|kelm::format::external::productlibrary::common::config::IfcObject::checkClass"
        "|Format/External/ProductLibrary/Common/Config/ConfigClassificationIfcObject|";
    EXPECT_THAT(reports.texts, testing::ElementsAre("Predefined attribute not found" + place + "70",
                                                    "Predefined attribute not of expected type" + place + "64",
                                                    "Enum type not of expected type" + place + "58"));
    // Only the dotted reference writes to the log. The three class checks fail with a report
    // alone.
    EXPECT_EQ(log.getLog(), "Configuration:\n  Unknown error (line: 7)\n\n");
}

}  // namespace
}  // namespace kelm::test
