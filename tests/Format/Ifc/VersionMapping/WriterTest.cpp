/*
 * Checks what the IFC writer puts in a file and which problems it reports. A test fills a Data
 * model with entities and has it written: writeModel yields the instance lines and the problems,
 * while the fixture's writeTo goes to a stream of the test's choice and yields just success or
 * failure. In the expected instances, 'id' stands where a global id would be, and an instance
 * comes after those it refers to. A problem ends in # and an instance number, 0 for an object that
 * is itself left out, so the expected numbers shift when a test gains an entity.
 */
#include <gmock/gmock.h>

#include <cmath>

#include "support/IfcText.h"
#include "support/Model.h"
#include "support/Reports.h"
#include "support/Schema.h"

namespace kelm::test {
namespace {

using namespace ifc::versionmapping;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

// GoogleTest makes a new fixture for each test, so the model starts empty and nothing carries
// over. Tests that look at reports pass data to writeModel and do not read errors.
class Writer : public testing::Test {
protected:
    // The fixed name P is what the expected lines and reports show for these types.
    std::shared_ptr<FcTypeObject> addType(std::string_view ifcClass, const std::string& predefinedType) {
        auto type = addObject(data, ifcClass, "P");
        type->setPredefinedTypeFromString(predefinedType);
        return type;
    }

    bool writeTo(std::ostream& stream, const ifc::FileHeader& header = {}, IfcVersion version = IfcVersion::IFC4) {
        return FoundationClassesWriter::writeIfc(version, data, stream, errors, header, {}, {});
    }

    Data data;
    ifc::io::WriteError errors;
};

TEST_F(Writer, WritesTheHeaderAndTheFrame) {
    ifc::FileHeader header;
    // 951,782,400 seconds reach the start of 29 February 2000 in UTC; the other 45,296 are 12
    // hours, 34 minutes and 56 seconds.
    header.creationTime = std::chrono::sys_seconds(std::chrono::seconds(951'827'696));
    // Made outside data: its name goes into the file description, while the DATA section stays
    // empty.
    const auto subject = named<FcProjectLibrary>("Pumps");
    header.subject = subject;
    header.viewDefinition = "ReferenceView";
    header.name = "it's.ifc";
    header.author = {"A", "B"};
    std::ostringstream stream;
    ASSERT_TRUE(writeTo(stream, header, IfcVersion::IFC4X3_ADD2));
    EXPECT_EQ(stream.str(), R"(ISO-10303-21;
HEADER;
FILE_DESCRIPTION(('ViewDefinition [ReferenceView]','Pumps'),'2;1');
FILE_NAME('it''s.ifc','2000-02-29T12:34:56Z',('A','B'),(''),'Kelm Product Library','','');
FILE_SCHEMA(('IFC4X3_ADD2'));
ENDSEC;
DATA;
ENDSEC;
END-ISO-10303-21;
)");
}

TEST_F(Writer, EncodesHardTextsAndNumbers) {
    const struct {
        const char* type;
        std::string text, written;
    } cases[] = {
        {"Label", "it's a\\b", R"(IFCLABEL('it''s a\\b'))"},
        {"Label", "\xC3\xA6\xE2\x82\xAC-", R"(IFCLABEL('\X2\00E620AC\X0\-'))"},
        {"Label", "\xC3\xA6\xF0\x9F\x98\x80", R"(IFCLABEL('\X2\00E6\X0\\X4\0001F600\X0\'))"},
        {"Label", std::string("\n\0\x7F", 3), R"(IFCLABEL('\X2\000A0000007F\X0\'))"},
        {"Label", "caf\xE9 \xE2\x82", R"(IFCLABEL('caf\X2\00E9\X0\ \X2\00E20082\X0\'))"},  // not UTF-8
        {"Label", "\xC0\xA7\xED\xA0\x80", R"(IFCLABEL('\X2\00C000A700ED00A00080\X0\'))"},  // overlong, surrogate
        {"Real", "15", "IFCREAL(15.)"},
        {"Real", "-0.1", "IFCREAL(-0.1)"},
        {"Real", "1e-7", "IFCREAL(1.E-07)"},
        {"Real", "0.30000000000000004", "IFCREAL(0.30000000000000004)"},
        {"Real", "-1.7976931348623157e308", "IFCREAL(-1.7976931348623157E+308)"},
        {"Integer", "-9223372036854775808", "IFCINTEGER(-9223372036854775808)"},
        {"Logical", "unknown", "IFCLOGICAL(.U.)"},
        {"Binary", "fe", "IFCBINARY(\"0FE\")"},
        {"ComplexNumber", "{1,2.5}", "IFCCOMPLEXNUMBER((1.,2.5))"},
    };
    const auto property = named<FcPropertySingleValue>("V");
    propertySet(data, *addType("IfcPumpType", ""), "Set")->insertProperty(property);
    for (const auto& each : cases) {
        // The property is already part of the model, so changing it in place is enough, and each
        // pass writes the model anew. The pattern takes in the commas and the closing bracket, so
        // surplus characters beside the value fail too.
        property->NominalValue = value(each.type, each.text);
        EXPECT_THAT(writeModel(data).instances, HasSubstr("('V',$," + each.written + ",$);"));
    }
}

TEST_F(Writer, TidiesTheModelWithoutAReport) {
    // Ends up as a single line: the empty unit assignment becomes $, the empty set goes together
    // with its relation, and the missing name is written as ''.
    const auto project = data.entityCreate<FcProject>();
    project->GlobalId = Guid::generate();
    project->UnitsInContext = data.entityCreate<FcUnitAssignment>();
    propertySet(data, *project, "Empty, with its relation");
    const auto door = addType("IfcDoorType", "");
    door->Name.reset();
    propertySet(data, *door, "Empty");
    const auto width = quantity<FcQuantityLength>("Width", 2);
    // The null is dropped and the repeated pointer counts once, so the written set lists #2 a
    // single time.
    quantitySet(data, *door, "Twice")->Quantities = {width, nullptr, width};
    // The text is no number, so looking at this property would bring a report; the empty list of
    // problems shows that it is passed over.
    data.entityAdd(single("Not held", "Real", "refused"), false);
    data.entityCreate<FcPropertySet>()->insertProperty(single("In a set that is not held", "Real", "1"));
    data.entityCreate<FcSIUnit>();
    const auto properties = data.entityCreate<FcMaterialProperties>();
    // The material is not added to data here but is reached through the reference and written as
    // #6. The one without properties, further down, is left out together with its material.
    properties->Material = named<FcMaterial>("Steel");
    properties->Properties = {single("Grade", "Label", "A")};
    data.entityCreate<FcMaterialProperties>()->Material = named<FcMaterial>("Without properties");

    const Written written = writeModel(data);
    EXPECT_THAT(written.problems, IsEmpty());
    EXPECT_EQ(written.instances, R"(#1=IFCPROJECT('id',$,'',$,$,$,$,$,$);
#2=IFCQUANTITYLENGTH('Width',$,$,2.,$);
#3=IFCELEMENTQUANTITY('id',$,'Twice',$,$,(#2));
#4=IFCDOORTYPE('id',$,'',$,$,(#3),$,$,$,.NOTDEFINED.,.NOTDEFINED.,$,$);
#5=IFCPROPERTYSINGLEVALUE('Grade',$,IFCLABEL('A'),$);
#6=IFCMATERIAL('Steel',$,$);
#7=IFCMATERIALPROPERTIES($,$,(#5),#6);
)");
}

TEST_F(Writer, ReportsBadValuesByProductSetAndProperty) {
    const auto pump = addType("IfcPumpType", "CIRCULATOR");
    pump->setAttributeFromString("Tag", "A-1");
    const auto bad = single("Size", "PositiveLengthMeasure", "-1");
    const auto table = named<FcPropertyTableValue>("Size");
    // Three defining values stand against one defined value, and the 1 comes twice, so this one
    // table gives two reports.
    table->setAttributeFromString("DefiningValues", "{1,2,1}");
    table->setAttributeFromString("DefinedValues", "{1}");
    // Both calls name the same set and the second adds to the first, so two properties called Size
    // meet in #3 and are reported as a clash.
    propertySet(data, *pump, "Set")->insertProperty(bad);
    propertySet(data, *pump, "Set")->insertProperty(table);
    quantitySet(data, *pump, "Bad")->Quantities = {quantity<FcQuantityCount>("N", -1)};
    const auto occurrence = addObject<FcObject>(data, "IfcPump", "O");
    // The property is shared by two products, yet it is written once, as #1, and reported once,
    // for the pump type that comes first.
    propertySet(data, *occurrence, "Shares")->insertProperty(bad);
    // Zero is accepted, so B stays as #8 and keeps its set in the file while NaN drops out. The
    // set Bad above loses its sole quantity and goes with it, so its report carries #4, the number
    // of the pump type.
    quantitySet(data, *occurrence, "Mixed")->Quantities = {quantity<FcQuantityArea>("A", std::nan("")),
                                                           quantity<FcQuantityArea>("B", 0)};

    const Written written = writeModel(data);
    const std::string product = "IfcPumpType 'P' (tag 'A-1'), ";
    EXPECT_THAT(
        written.problems,
        ElementsAre(
            product +
                "set 'Set', property 'Size': NominalValue got no text that is a valid IfcPositiveLengthMeasure #1",
            product + "set 'Set', property 'Size': DefiningValues and DefinedValues differ in length #2",
            product + "set 'Set', property 'Size': DefiningValues holds a value twice #2",
            product + "set 'Set': HasProperties holds more than one member named 'Size' #3",
            product + "set 'Bad', quantity 'N': its value is negative; it is left out #4",
            "IfcPump 'O', set 'Mixed', quantity 'A': its value is not finite; it is left out #9"));
    EXPECT_THAT(written.instances, HasSubstr("#1=IFCPROPERTYSINGLEVALUE('Size',$,$,$);"));
    EXPECT_THAT(written.instances, HasSubstr("#9=IFCELEMENTQUANTITY('id',$,'Mixed',$,$,(#8));"));
    EXPECT_THAT(written.instances, Not(HasSubstr("'Bad'")));
}

/// A pump with this text in attributes and values of each type of text, and as the name of a set that is left out.
Written writePumpWith(const std::string& text, IfcVersion version) {
    // A model of its own for each call keeps the instance numbers the same whatever the text: 1 to
    // 3 for the properties, 4 for the set, 5 for the pump.
    Data data;
    const auto pump = addObject(data, "IfcPumpType", "P");
    for (const char* name : {"Description", "ApplicableOccurrence", "ElementType"}) {
        pump->setAttributeFromString(name, text);
    }
    const auto set = propertySet(data, *pump, "Set");
    for (const char* type : {"Text", "Identifier"}) set->insertProperty(single(type, type, text));
    const auto list = named<FcPropertyListValue>("L");
    // With the short label in front, a check of just the first value would miss the long one.
    list->ListValues = {value("Label", "short"), value("Label", text)};
    set->insertProperty(list);
    propertySet(data, *pump, text);
    return writeModel(data, version);
}

TEST_F(Writer, ReportsLabelsAndIdentifiersOfOver255CharactersAndWritesThem) {
    const std::string label = " has 256 characters; an IfcLabel holds at most 255 #";
    const std::string identifier = " has 256 characters; an IfcIdentifier holds at most 255 #";
    for (const IfcVersion version : {IfcVersion::IFC4, IfcVersion::IFC4X3_TC1, IfcVersion::IFC4X3_ADD2}) {
        // The limit counts characters, not bytes or the length in the file: 255 euro signs are 765
        // bytes and pass, an apostrophe counts once though it is written twice, and a stray byte
        // counts as one.
        for (const char* letter : {"x", "'", "\xE2\x82\xAC", "\xF0\x9F\x98\x80", "\xB0"}) {  // the last is not UTF-8
            std::string text;
            for (int i = 0; i < 255; ++i) text += letter;
            EXPECT_THAT(writePumpWith(text, version).problems, IsEmpty());
            // One more letter makes 256. Description and the Text value receive it too but have no
            // such limit, so four of the six places report.
            EXPECT_THAT(
                writePumpWith(text + letter, version).problems,
                ElementsAre("IfcPumpType 'P', set 'Set', property 'Identifier': NominalValue" + identifier + "2",
                            "IfcPumpType 'P', set 'Set', property 'L': ListValues" + label + "3",
                            "IfcPumpType 'P': ApplicableOccurrence" + identifier + "5",
                            "IfcPumpType 'P': ElementType" + label + "5"));
        }
    }
    const std::string tooLong(256, 'x');
    // A report does not shorten the value: three attributes, two single values and the list member
    // make six. The name of the empty set would make seven.
    EXPECT_EQ(countOf("'" + tooLong + "'", writePumpWith(tooLong, IfcVersion::IFC4).instances), 6u);
    // A type built on one of the two.
    EXPECT_EQ(dynamic_cast<const ifc::def::schema::Type&>(*realSchema().pObjectFromName("IfcLanguageId")).maximumLength,
              255u);
}

TEST_F(Writer, ReportsBadObjects) {
    const auto group = addObject<FcGroup>(data, "IfcGroup", "G");
    // Unlike addObject, entityCreate sets no global id, which is what the report on the wall rests
    // on.
    const auto withoutId = std::dynamic_pointer_cast<FcObject>(data.entityCreate("IfcWall"));
    group->isGroupedByConnect(data, *withoutId, {});
    group->OwnerHistory = withoutId;
    addType("IfcPumpType", "USERDEFINED")->GlobalId = group->GlobalId;
    addObject<FcObject>(data, "IfcTask", "T");
    for (const char* name : {"First", "Second"}) addObject<FcProject>(data, "IfcProject", name);

    const Written written = writeModel(data);
    EXPECT_THAT(written.problems,
                ElementsAre("IfcGroup 'G': OwnerHistory cannot refer to an IfcWall; the reference is left out #1",
                            "IfcWall: it has no global id and is left out #0",
                            "IfcPumpType 'P': PredefinedType is USERDEFINED but ElementType is not set #2",
                            "IfcPumpType 'P': the global id " + group->GlobalId.toIfcString() + " is used twice #2",
                            "IfcTask 'T': the required attribute IsMilestone is not set #3",
                            "IfcProject 'Second': a file may hold only one project #5"));
    // The group, the pump type, the task and both projects remain, so a second project is reported
    // but still written. The relation that grouped the wall is gone along with it.
    EXPECT_EQ(countOf("\n", written.instances), 5u);
}

TEST_F(Writer, MapsToAnOlderVersionAndSaysWhatChanged) {
    const auto described = single("V", "Label", "v");
    described->Specification = "Text";
    propertySet(data, *addType("IfcSignType", "MIRROR"), "Set")->insertProperty(described);
    addType("IfcCableSegmentType", "FIBERSEGMENT");
    addType("IfcCableSegmentType", "FIBERTUBE")->setAttributeFromString("ElementType", "Own");
    addType("IfcDoorType", "DOOR")->setAttributeFromString("OperationType", "LIFTING_HORIZONTAL");
    addObject<FcObject>(data, "IfcBridge", "B");
    // This version knows everything in the model, so the problems found below come from the
    // mapping to IFC4 alone.
    EXPECT_THAT(writeModel(data, IfcVersion::IFC4X3_ADD2).problems, IsEmpty());

    // A class that IFC4 lacks falls back to a supertype that can be written; the bridge has none
    // and is left out. An unknown PredefinedType becomes USERDEFINED with its name in ElementType,
    // unless that is already set: Own stays, and FIBERTUBE appears in the report but not in the
    // file. The unknown OperationType becomes NOTDEFINED.
    const Written written = writeModel(data, IfcVersion::IFC4);
    EXPECT_EQ(written.instances, R"(#1=IFCPROPERTYSINGLEVALUE('V','Text',IFCLABEL('v'),$);
#2=IFCPROPERTYSET('id',$,'Set',$,(#1));
#3=IFCTYPEPRODUCT('id',$,'P',$,$,(#2),$,$);
#4=IFCCABLESEGMENTTYPE('id',$,'P',$,$,$,$,$,'FIBERSEGMENT',.USERDEFINED.);
#5=IFCCABLESEGMENTTYPE('id',$,'P',$,$,$,$,$,'Own',.USERDEFINED.);
#6=IFCDOORTYPE('id',$,'P',$,$,$,$,$,$,.DOOR.,.NOTDEFINED.,$,$);
)");
    EXPECT_THAT(
        written.problems,
        ElementsAre(
            "IfcSignType 'P': IFC4 lacks this class; it is written as IfcTypeProduct, without PredefinedType #3",
            "IfcCableSegmentType 'P': IFC4 lacks the PredefinedType FIBERSEGMENT; it is written as USERDEFINED #4",
            HasSubstr("FIBERTUBE"),
            "IfcDoorType 'P': IFC4 lacks the OperationType LIFTING_HORIZONTAL; it is written as if unset #6",
            "IfcBridge 'B': IFC4 has no concrete class for it; it is left out #0"));
}

TEST_F(Writer, EveryTypeObjectReachesTheFileInEveryVersion) {
    for (const auto* entity : realSchema().entities()) {
        if (!entity->isAbstract && entity->isSubtypeOf(*realSchema().pEntityFromName("IfcTypeObject"))) {
            addType(entity->name, "");
        }
    }
    for (const IfcVersion version : {IfcVersion::IFC4, IfcVersion::IFC4X3_TC1, IfcVersion::IFC4X3_ADD2}) {
        const Written written = writeModel(data, version);
        // One line for each object added: a type object whose class a version lacks has to be
        // mapped, not dropped.
        EXPECT_EQ(countOf("\n", written.instances), data.addedEntities().size());
        // Each also accepts an empty list, so a version without problems passes.
        EXPECT_THAT(written.problems, testing::Each(HasSubstr("IFC4 lacks this class")));
    }
}

/// Takes so many characters, and may refuse only the flush.
class FailingBuffer : public std::streambuf {
public:
    FailingBuffer(std::streamsize capacity, bool flushFails) : room(capacity), syncResult(flushFails ? -1 : 0) {}

private:
    // A short count puts the std::ostream in a failed state, which is how a full stream shows. A
    // single character sent with put would go to overflow instead, which is not overridden and
    // fails at once, so the capacity holds for block writes.
    std::streamsize xsputn(const char*, std::streamsize count) override {
        count = std::min(count, room);
        room -= count;
        return count;
    }
    // Flushing the stream ends up here, and -1 makes it set badbit.
    int sync() override { return syncResult; }

    std::streamsize room;
    int syncResult;
};

TEST_F(Writer, FailsWithItsStream) {
    // Gives more than 100,000 characters but fewer than a million, so the same model fits one
    // capacity below and breaks off in the other.
    for (int i = 0; i < 3000; ++i) addType("IfcPumpType", "CIRCULATOR");
    const auto succeeds = [this](std::streamsize capacity, bool flushFails, IfcVersion version = IfcVersion::IFC4) {
        FailingBuffer buffer(capacity, flushFails);
        std::ostream stream(&buffer);
        return writeTo(stream, {}, version);
    };
    EXPECT_TRUE(succeeds(1'000'000, false));
    EXPECT_FALSE(succeeds(100'000, false));
    // All the characters fit, so the failure comes from the flush: the writer has to flush and
    // look at the result before it returns true.
    EXPECT_FALSE(succeeds(1'000'000, true));
    // The stream could take everything here; it is the version that is refused.
    EXPECT_FALSE(succeeds(1'000'000, false, IfcVersion{1}));
}

TEST(IfcVersion, AnUnknownNameIsReportedAndGivesIfc4) {
    // Has to exist before the calls to catch what they report. The known name must add nothing, so
    // the one text belongs to IFC4X3, which falls back to 2.
    const Reports reports;
    EXPECT_EQ(static_cast<int>(stringToIfcVersion("IFC4X3_TC1")), 3);
    EXPECT_EQ(static_cast<int>(stringToIfcVersion("IFC4X3")), 2);
    EXPECT_THAT(reports.texts, ElementsAre("Unknown IFC version|kelm::ifc::versionmapping::stringToIfcVersion|"
                                           "Format/Ifc/VersionMapping/IfcVersionEnum|52"));
}

}  // namespace
}  // namespace kelm::test
