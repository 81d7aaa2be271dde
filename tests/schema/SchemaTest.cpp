/*
 * Checks the schema both on the real tables and on tiny ones written into the tests. Objects are
 * found by name in any case or by an exact key, and a failed lookup gives null. Table text has one
 * record per line with columns separated by tabs; building a schema from it resolves the names
 * between records and throws with the table and line of the fault. The loader hands out plain
 * pointers to schemas it owns, so the last test checks what they are worth after a removal.
 */
#include <gmock/gmock.h>

#include <algorithm>

#include "Core/Exception.h"
#include "support/Schema.h"

namespace kelm::ifc::def {
namespace {

using namespace schema;
using test::realSchema;
using testing::StrEq;
using testing::ThrowsMessage;

const Entity& entity(std::string_view name) {
    // The name must exist, since the result is dereferenced at once. A name of another sort of
    // object throws std::bad_cast and fails the test.
    return dynamic_cast<const Entity&>(*realSchema().pObjectFromName(name));
}

const Type& type(std::string_view name) {
    return dynamic_cast<const Type&>(*realSchema().pObjectFromName(name));
}

TEST(Schema, HoldsTheWholeStandard) {
    EXPECT_EQ(realSchema().entities().size(), 872u);
    const auto isPropertySet = [](const auto& set) { return dynamic_cast<const pset::PropertySetDef*>(set); };
    EXPECT_EQ(std::ranges::count_if(realSchema().sets(), isPropertySet), 640);
    // The sets that are not property sets number 115, and both kinds share one list.
    EXPECT_EQ(realSchema().sets().size(), 640u + 115u);
    for (const Entity* each : realSchema().entities()) {
        ASSERT_EQ(realSchema().pObjectFromKey(makeNameKey(each->upperName)), each);
        ASSERT_EQ(realSchema().pObjectFromName(each->upperName), each);
    }
}

TEST(Schema, KeysAreExactAndNamesTakeAnyCase) {
    EXPECT_EQ(realSchema().pObjectFromName("ifctypePRODUCT")->name, "IfcTypeProduct");
    EXPECT_FALSE(realSchema().pObjectFromName("IfcTypeProduc"));
    EXPECT_FALSE(realSchema().pObjectFromName(""));
    // makeNameKey keeps the case as given, and keys are compared exactly, so a caller must pass
    // the upper-case name. pObjectFromName takes any case.
    EXPECT_FALSE(realSchema().pObjectFromKey(makeNameKey("IfcTypeProduct")));
    // The right text with a different number must fail, and so must a text that differs in its
    // last letter. Neither part of a key is enough alone.
    EXPECT_FALSE(realSchema().pObjectFromKey({"IFCTYPEPRODUCT", 14, 0x27403777}));
    EXPECT_FALSE(realSchema().pObjectFromKey({"IFCTYPEPRODUCX", 14, 0x27403776}));
}

TEST(Schema, AnswersAboutEntitiesAndAttributes) {
    const Entity& pump = entity("IfcPumpType");
    EXPECT_TRUE(pump.isSubtypeOf(pump));
    EXPECT_TRUE(pump.isSubtypeOf(entity("IfcTypeProduct")));
    EXPECT_FALSE(entity("IfcTypeProduct").isSubtypeOf(pump));

    // The second argument decides whether inherited attributes count. Tag comes from a supertype,
    // so it is found only with true, and attribute names are matched with their case.
    EXPECT_TRUE(pump.pAttributeFromName(makeNameKey("Tag"), true));
    EXPECT_FALSE(pump.pAttributeFromName(makeNameKey("Tag"), false));
    EXPECT_FALSE(pump.pAttributeFromName(makeNameKey("tag"), true));

    // The attribute leads to a defined type and not to an entity; its enumeration holds the
    // permitted values.
    const ObjectBase& predefined = *pump.pAttributeFromName(makeNameKey("PredefinedType"), true)->pType();
    ASSERT_EQ(typeid(predefined), typeid(Type));
    EXPECT_THAT(dynamic_cast<const DataTypeEnum&>(*type(predefined.name).dataType).values,
                testing::Contains("CIRCULATOR"));
}

TEST(Schema, ResolvesDefinedTypesToTheEndWithTheirLimits) {
    const Type& length = type("IfcPositiveLengthMeasure");
    // The pointers are equal because dataType is resolved to the basic type itself, not to the
    // next defined type on the way.
    EXPECT_EQ(length.dataType, realSchema().pObjectFromName("REAL"));
    EXPECT_EQ(length.dataType->kind, DataTypeBase::Kind::Real);
    EXPECT_FALSE(length.admits(0));
    EXPECT_TRUE(type("IfcNormalisedRatioMeasure").admits(1));
    EXPECT_FALSE(type("IfcNormalisedRatioMeasure").admits(1.01));

    // C is declared before B, and B before A, so a table may use names ahead of their declaration.
    // The limits add up along the chain: A asks for more than 1 and C for less than 5, so 2 is
    // admitted while 1 and 5 are not.
    const Schema chain("X", "type\tC\tB\t<5\ntype\tB\tA\t-\ntype\tA\tINTEGER\t>1\n");
    const auto& c = dynamic_cast<const Type&>(*chain.pObjectFromName("C"));
    EXPECT_EQ(c.dataType->kind, DataTypeBase::Kind::Integer);
    EXPECT_TRUE(c.admits(2) && !c.admits(1) && !c.admits(5));
}

TEST(Schema, AnswersAboutSets) {
    const auto& common =
        dynamic_cast<const pset::PropertySetDef&>(*realSchema().pXmlSetFromName("Pset_PumpTypeCommon", {}));
    EXPECT_EQ(common.pPropertyFromName("FlowRateRange")->type->sEntityName(), "IfcPropertyBoundedValue");
    EXPECT_EQ(common.pPropertyFromName("Reference")->type->sEntityName(), "IfcPropertySingleValue");
    EXPECT_FALSE(common.pPropertyFromName("reference"));

    const ApplicableClass& mixing = realSchema().pXmlSetFromName("Pset_ValveTypeMixing", {})->applicableClasses.at(0);
    EXPECT_EQ(mixing.className + "/" + mixing.predefinedType, "IfcValve/MIXING");
    // Set names are matched with their case, unlike the names of entities.
    EXPECT_FALSE(realSchema().pXmlSetFromName("PSET_VALVETYPEMIXING", {}));
    // The second argument is a condition the set must meet. An empty one accepts any set, and one
    // that returns false hides even an existing name.
    EXPECT_FALSE(realSchema().pXmlSetFromName("Pset_ValveTypeMixing", [](const SetDef&) { return false; }));
}

TEST(Schema, AMalformedTableNamesItsLine) {
    const std::array<const char*, 3> cases[] = {
        {"\nthing\tA", "", "schema, line 2: unknown record 'thing'"},
        {"type\tA\tREAL", "", "schema, line 1: a column is missing"},
        {"enum\tA\tB\tC", "", "schema, line 1: too many columns"},
        {"enum\tA\tB\nenum\ta\tB", "", "schema, line 2: a is declared twice"},
        {"type\tA\tB\t-", "", "schema, line 1: B is not declared"},
        {"type\tA\tA\t-", "", "schema, line 1: A is defined by itself"},
        {"type\tA\tREAL\t>x", "", "schema, line 1: 'x' is no number"},
        {"type\tA\tLIST[1] REAL\t-", "", "schema, line 1: 'LIST[1] REAL' is no aggregate"},
        {"required\tA\tREAL", "", "schema, line 1: an attribute without an entity"},
        {"entity\tA\tB\tabstract\tK\nentity\tB\tA\tabstract\tK", "", "schema, line 2: A cannot be a supertype of B"},
        {"", "single\tA\tIfcLabel", "sets, line 1: expected propertyset or quantityset"},
        {"", "propertyset\tP\t-\nquantityset\tP\t-", "sets, line 2: P is declared twice"},
        {"", "propertyset\tP\t-\nlength\tA", "sets, line 2: 'length' is no kind of property"},
    };
    for (const auto& each : cases) {
        EXPECT_THAT([&] { SchemaPset("X", each[0], each[1]); },
                    ThrowsMessage<exception>(StrEq(std::string("Malformed table X.") + each[2])));
    }
}

TEST(SchemaLoader, KeepsAReplacedSchemaAlive) {
    SchemaLoader loader;
    EXPECT_TRUE(loader.pSchemaFromName("IFC4")->pEntityFromName("IfcDoorStyle"));
    EXPECT_FALSE(loader.pSchemaFromName("IFC2X3"));

    // Adding under a name already in use replaces that schema, and the loader takes ownership.
    loader.addSchema(std::make_unique<SchemaPset>("IFC4", "entity\tIfcOdd\t-\tconcrete\tK"));
    const SchemaPset* given = loader.pSchemaFromName("IFC4");
    loader.removeSchema("IFC4");
    // After the removal the name is unknown; the built-in schema does not come back.
    EXPECT_FALSE(loader.pSchemaFromName("IFC4"));
    // The pointer handed out earlier must still work, because callers may hold it while the loader
    // changes.
    EXPECT_TRUE(given->pEntityFromName("IfcOdd"));
}

}  // namespace
}  // namespace kelm::ifc::def
