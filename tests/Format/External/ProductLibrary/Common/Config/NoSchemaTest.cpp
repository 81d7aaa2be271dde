// A program of its own, because the checks look the schema up once in the life of a process.
#include <gmock/gmock.h>

#include "schema/SchemaLoader.h"
#include "support/TestConverter.h"

namespace kelm::test {
namespace {

TEST(NoSchema, TheConverterThrowsAndTheChecksStayWithoutOne) {
    ifc::def::SchemaLoader& loader = ifc::def::SchemaLoader::curr();
    loader.removeSchema("IFC4X3_TC1");

    auto settings = sharing(true, true);
    EXPECT_THAT([&] { TestConverter({}, std::move(settings)); },
                testing::ThrowsMessage<std::exception>(testing::StrEq("Not able to load default ifc schema")));
    EXPECT_TRUE(settings);

    format::external::productlibrary::common::log::Log log;
    for (int call = 0; call < 2; ++call) {
        EXPECT_TRUE(config::IfcObject().checkClass(log, 7));
        EXPECT_TRUE(config::AttributeOrProperty().checkClass(log, 7));
        loader.addSchema(std::make_unique<ifc::def::SchemaPset>("IFC4X3_TC1", ""));
    }
    EXPECT_EQ(countOf("  Current IFC schema not found (line: 0)\n", log.getLog()), 4u);
}

}  // namespace
}  // namespace kelm::test
