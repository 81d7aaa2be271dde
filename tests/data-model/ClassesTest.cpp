/*
 * Compares the C++ entity classes with the schema that realSchema gives, then tries how the
 * entities handle values. The first tests walk the schema or a list of classes and check names,
 * ids, attributes and enumerations, so that a change on one side alone shows up. The later ones
 * work on single entities: setting attributes from text or by index, copying, and converting
 * numbers to SI units. There, Data makes the entities and supplies the project whose units apply
 * when a number has none of its own.
 */
#include <gmock/gmock.h>

#include "support/Model.h"
#include "support/Schema.h"

namespace kelm::test {
namespace {

namespace schema = ifc::def::schema;
using testing::ElementsAre;

/// The entity's names, ids and attribute list must be those of the schema.
void expectClass(const FcBase& made, const schema::Entity& entity) {
    SCOPED_TRACE(entity.name);
    EXPECT_EQ(made.getEntityName(), entity.name);
    EXPECT_EQ(made.getEntityNameUpper(), entity.upperName);
    EXPECT_EQ(made.getEntityNameKey().hash, nameHash(entity.name));
    EXPECT_EQ(realSchema().pObjectFromKey(made.getEntityNameUpperKey()), &entity);
    EXPECT_EQ(made.getQualifiedSchemaArea(), entity.qualifiedArea);
    // The area is what follows the first point. Without a point, find gives npos, and adding 1
    // wraps to 0, so the whole text is expected.
    EXPECT_EQ(made.getSchemaArea(), entity.qualifiedArea.substr(entity.qualifiedArea.find('.') + 1));
    EXPECT_EQ(made.getTypeId(), entity.typeId);
    EXPECT_EQ(made.getLastSubtypeId(), entity.lastSubtypeId);
    // The C++ class of an abstract entity can still be constructed, as
    // AbstractClassesAgreeWithTheSchema does, but its copy is null.
    EXPECT_EQ(made.copy() == nullptr, entity.isAbstract);

    std::vector<std::string> declared, listed;
    for (const auto* attribute : entity.allAttributes()) declared.push_back(attribute->name);
    for (const auto& property : made.getLocalProperties()) listed.push_back(property->name);
    std::erase(declared, "RelatedObjectsType");  // The standard no longer allows it a value.
    // Order matters and not just the names, since an attribute is also addressed by its index, as
    // in ReflectionReachesValuesAndReferences.
    EXPECT_EQ(listed, declared);
}

TEST(Classes, EveryClassThatCanBeMadeAgreesWithTheSchema) {
    const schema::Entity& objects = *realSchema().pEntityFromName("IfcObjectDefinition");
    Data data;
    int typeProducts = 0;
    for (const schema::Entity* entity : realSchema().entities()) {
        const auto made = data.entityCreate(entity->upperName);
        // Each concrete class below IfcObjectDefinition has to be makeable. Other concrete
        // entities may have no C++ class; the continue passes them over.
        if (entity->isAbstract || entity->isSubtypeOf(objects)) {
            ASSERT_EQ(made == nullptr, entity->isAbstract) << entity->name;
        }
        if (!made) continue;
        expectClass(*made, *entity);
        // Checked on every class made, so isA must agree with the language's own cast where the
        // answer is no as well.
        EXPECT_EQ(isA<FcGroup>(*made), dynamic_cast<FcGroup*>(made.get()) != nullptr) << entity->name;
        typeProducts += dynamic_cast<FcTypeProduct*>(made.get()) != nullptr;
    }
    // A fixed count that has to change along with the schema. It catches a class derived from the
    // wrong C++ base, which matching names and ids would not show.
    EXPECT_EQ(typeProducts, 129);
    // In turn an entity that cannot be made, a type that is no entity, an unknown name and an
    // empty one.
    for (const char* name : {"IfcCartesianPoint", "IfcLabel", "Pump", ""}) EXPECT_FALSE(data.entityCreate(name));
}

// Type ids count from 1 in the order of entities(), so id 1 is found at index 0. An id past the
// end makes at throw instead of reading beyond the list.
template <class... Classes>
void expectClasses() {
    (expectClass(Classes(), *realSchema().entities().at(Classes::typeId - 1)), ...);
}

TEST(Classes, AbstractClassesAgreeWithTheSchema) {
    expectClasses<FcRoot, FcObjectDefinition, FcContext, FcObject, FcNamedUnit, FcPropertyAbstraction, FcProperty,
                  FcSimpleProperty, FcPhysicalQuantity, FcPropertySetDefinition, FcRelationship>();
    const schema::Entity& simpleQuantity = *realSchema().pEntityFromName("IfcPhysicalSimpleQuantity");
    // Compared by its static ids alone, without making an object.
    EXPECT_EQ(FcPhysicalSimpleQuantity::typeId, simpleQuantity.typeId);
    EXPECT_EQ(FcPhysicalSimpleQuantity::lastSubtypeId, simpleQuantity.lastSubtypeId);
}

// Walks the schema's values in order, so the C++ enumerators must be numbered from 0 without gaps
// in that same order. The number rises in the second check of the loop, after both have used it,
// and ends one past the last value, which must have no name.
template <class Wrapper>
void expectEnumeration(std::string_view name) {
    const auto& type = dynamic_cast<const schema::Type&>(*realSchema().pObjectFromName(name));
    std::uint32_t number = 0;
    for (const std::string& value : dynamic_cast<const schema::DataTypeEnum&>(*type.dataType).values) {
        EXPECT_EQ(Wrapper::enumFromName(value.c_str()), number);
        EXPECT_EQ(Wrapper::nameFromEnum(static_cast<typename Wrapper::Enum>(number++)), value);
    }
    EXPECT_STREQ(Wrapper::nameFromEnum(static_cast<typename Wrapper::Enum>(number)), "");
    EXPECT_FALSE(Wrapper::enumFromName(""));
}

TEST(Classes, EnumerationsAgreeWithTheSchema) {
    expectEnumeration<FcUnitEnum>("IfcUnitEnum");
    expectEnumeration<FcDerivedUnitEnum>("IfcDerivedUnitEnum");
    expectEnumeration<FcSIPrefix>("IfcSIPrefix");
    expectEnumeration<FcSIUnitName>("IfcSIUnitName");
    expectEnumeration<FcCurveInterpolationEnum>("IfcCurveInterpolationEnum");
}

TEST(Classes, AttributesAreSetAndReadAsText) {
    // A text may read back in another form: blanks and closing zeros go, and T becomes true.
    // 3.000000 passes as the whole number 3 while 3.5 does not, and two parts are too few for a
    // latitude.
    const struct {
        const char *ifcClass, *attribute, *text, *readBack, *refused;
    } cases[] = {
        {"IfcDoorType", "OperationType", "SLIDING_TO_LEFT", "SLIDING_TO_LEFT", "sliding_to_left"},
        {"IfcDoorType", "ParameterTakesPrecedence", "T", "true", "unknown"},
        {"IfcReinforcingBarType", "NominalDiameter", " 12.50 ", "12.5", "0"},
        {"IfcSite", "RefLatitude", "{55, 40,-3}", "{55,40,-3}", "{55,40}"},
        {"IfcPumpType", "GlobalId", "0123456789ABCDEFGHIJ_$", "0123456789ABCDEFGHIJ_$", "0123"},
        {"IfcSIUnit", "Prefix", "MILLI", "MILLI", "MILL"},
        {"IfcQuantityCount", "CountValue", "3.000000", "3", "3.5"},
    };
    Data data;
    for (const auto& each : cases) {
        SCOPED_TRACE(each.attribute);
        const auto entity = data.entityCreate(each.ifcClass);
        EXPECT_TRUE(entity->setAttributeFromString(each.attribute, each.text));
        // The refused text comes after the good one, so readBack also shows that a failed call
        // leaves the value alone: the diameter is still 12.5 after 0 was turned down.
        EXPECT_FALSE(entity->setAttributeFromString(each.attribute, each.refused));
        EXPECT_EQ(entity->getAttributeAsString(each.attribute), each.readBack);
    }
    const auto pump = addObject(data, "IfcPumpType", "P");
    // Names are case-sensitive, so name is not Name. The next two hold references, which text
    // cannot set, and the last belongs to the door type.
    for (const char* name : {"name", "HasPropertySets", "OwnerHistory", "OperationType"}) {
        EXPECT_FALSE(pump->setAttributeFromString(name, "x")) << name;
    }
    EXPECT_STREQ(pump->getPredefinedTypeAsString(), "");
    pump->setPredefinedTypeFromString("CIRCULATOR");
    EXPECT_STREQ(pump->getPredefinedTypeAsString(), "CIRCULATOR");
}

TEST(Classes, ACopyHasTheSameContentANewIdAndMembersThatKnowIt) {
    Data data;
    const auto pump = addObject(data, "IfcPumpType", "P");
    pump->setPredefinedTypeFromString("CIRCULATOR");
    const auto set = propertySet(data, *pump, "Set");

    const auto copy = std::dynamic_pointer_cast<FcTypeProduct>(pump->copy());
    EXPECT_STREQ(copy->getPredefinedTypeAsString(), "CIRCULATOR");
    EXPECT_THAT(copy->getHasPropertySets(), ElementsAre(set));
    // The set is shared and not copied. The second entry in DefinesType comes from copy itself, as
    // nothing else here links the set to the new type.
    EXPECT_EQ(set->DefinesType.size(), 2u);
    EXPECT_FALSE(pump->isEqual(*copy));
    // With the id kept nothing differs, so it was the new id alone that made the two unequal
    // above.
    EXPECT_TRUE(pump->isEqual(*pump->copy({.keepGlobalId = true})));
}

TEST(Classes, ReflectionReachesValuesAndReferences) {
    const auto length = named<FcQuantityLength>("L");
    // Positions in the attribute list, counted from 0. A length quantity has five attributes, so 5
    // is the first index past the end.
    const object::PropertyId name{0}, unit{2}, number{3}, beyond{5};
    const auto metre = std::make_shared<FcSIUnit>();

    EXPECT_TRUE(length->setLocalValue(std::string("2.5"), number));
    // A quantity is no unit, so this reference is refused although it points to a valid entity.
    EXPECT_FALSE(length->setLocalValue(std::shared_ptr<FcBase>(length), unit));
    EXPECT_TRUE(length->setLocalValue(std::shared_ptr<FcBase>(metre), unit));
    EXPECT_EQ(length->getLocalValue(number), FcBase::LocalValue(std::string("2.5")));
    std::vector<FcBase*> referred;
    length->forEachEntity([&](const auto& entity, auto) { referred.push_back(entity.get()); }, true);
    EXPECT_THAT(referred, ElementsAre(metre.get()));

    // An empty value clears an attribute, which works for the optional unit below but not for the
    // required name.
    EXPECT_FALSE(length->setLocalValue({}, name));
    EXPECT_FALSE(length->setLocalValue({}, beyond));
    EXPECT_TRUE(length->setLocalValue({}, unit));
    EXPECT_FALSE(length->Unit);
    EXPECT_EQ(length->getPropertyDescription(unit), "optional IfcNamedUnit");
    EXPECT_EQ(length->createQuantityPresentation()->unitType, "LENGTHUNIT");
    EXPECT_FALSE(FcQuantityCount().createQuantityPresentation());
    EXPECT_THAT(metre->getEnumeratedValues({2}), testing::Contains("KILO"));
}

TEST(Classes, NumbersConvertToSiThroughTheirOwnUnitOrTheProjects) {
    const auto siUnit = [](FcUnitEnum::Enum type, FcSIUnitName::Enum name, std::optional<FcSIPrefix::Enum> prefix) {
        auto unit = std::make_shared<FcSIUnit>();
        unit->UnitType = type, unit->Name = name, unit->Prefix = prefix;
        return unit;
    };
    Data data;
    const auto project = data.entityCreate<FcProject>();
    project->UnitsInContext = std::make_shared<FcUnitAssignment>();
    project->UnitsInContext->Units = {
        FcUnit(siUnit(FcUnitEnum::AREAUNIT, FcSIUnitName::SQUARE_METRE, FcSIPrefix::CENTI)),
        FcUnit(siUnit(FcUnitEnum::MASSUNIT, FcSIUnitName::GRAM, {}))};

    // The project's unit is the square centimetre. The prefix applies before squaring, 0.01 *
    // 0.01, so 2 becomes 2e-4 and not 2e-2.
    EXPECT_DOUBLE_EQ(*quantity<FcQuantityArea>("A", 2)->getAttributeAsSiUnit(data, "AreaValue"), 2e-4);
    // The SI unit of mass is the kilogram although the unit is named by the gram, so 500 g give
    // 0.5.
    EXPECT_DOUBLE_EQ(*single("M", "MassMeasure", "500")->getAttributeAsSiUnit(data, "NominalValue"), 0.5);
    const auto warm = single("T", "ThermodynamicTemperatureMeasure", "20");
    // The property's own unit is used, as the project has none for temperature. Celsius needs an
    // offset instead of a factor: 20 + 273.15.
    warm->Unit = FcUnit(siUnit(FcUnitEnum::THERMODYNAMICTEMPERATUREUNIT, FcSIUnitName::DEGREE_CELSIUS, {}));
    EXPECT_DOUBLE_EQ(*warm->getAttributeAsSiUnit(data, "NominalValue"), 293.15);
    EXPECT_FALSE(warm->getAttributeAsSiUnit(data, "Name"));
}

}  // namespace
}  // namespace kelm::test
