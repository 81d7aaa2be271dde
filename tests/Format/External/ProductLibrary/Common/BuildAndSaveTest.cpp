/*
 * Runs a converter from its build function through to the saved IFC file and compares the text
 * written and the message returned. An empty optional means success; otherwise the result is an
 * error, or the conversion log followed by the writer's problems. A build first creates a project
 * and a project library, then calls the function given to the test converter. Groups and types
 * depend on that library, so they fail before a build.
 */
#include <gmock/gmock.h>

#include "Format/External/ProductLibrary/Common/SampleLibrary.h"
#include "support/Reports.h"

namespace kelm::test {
namespace {

using ifc::versionmapping::IfcVersion;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class BuildAndSave : public testing::Test {
protected:
    TemporaryDirectory directory;
    // Must be declared after `directory`, because its initializer uses the path.
    std::filesystem::path file = directory.path / "out.ifc";
};

TEST_F(BuildAndSave, GoesFromAConfigurationToTheExpectedFile) {
    TestConverter converter(buildSampleLibrary);
    converter.configure(sampleUnits);
    EXPECT_EQ(converter.createAndSaveProductLibrary(file, {}), std::nullopt);
    EXPECT_THAT(converter.errors, IsEmpty());
    EXPECT_THAT(readText(file), HasSubstr("FILE_SCHEMA(('IFC4X3_TC1'));"));
    EXPECT_EQ(instancesOf(readText(file)),
              readText(KELM_TEST_SOURCE_DIR "/Format/External/ProductLibrary/Common/SampleLibrary.txt"));

    // The same data is saved again under another schema. The save after it names no version and
    // returns to the default, so a version applies to one save only.
    EXPECT_EQ(converter.saveLibrary(file, IfcVersion::IFC4), std::nullopt);
    EXPECT_THAT(readText(file), HasSubstr("FILE_SCHEMA(('IFC4'));"));
    EXPECT_EQ(converter.saveLibrary(file), std::nullopt);
    EXPECT_THAT(readText(file), HasSubstr("FILE_SCHEMA(('IFC4X3_TC1'));"));
}

TEST_F(BuildAndSave, TheBareSkeletonIsSavedWithoutAWordUnderANonAsciiName) {
    TestConverter converter;
    file.replace_filename(u8"k\u00e6lm-\u4e00.ifc");
    EXPECT_EQ(converter.createAndSaveProductLibrary(file, {}, {}), std::nullopt);
    // The header holds the name as UTF-8 bytes, whatever the platform's own encoding of paths.
    EXPECT_EQ(converter.headerFileName, "k\xC3\xA6lm-\xE4\xB8\x80.ifc");
    EXPECT_EQ(instancesOf(readText(file)), R"(#1=IFCPROJECT('id',$,'',$,$,$,$,$,$);
#2=IFCPROJECTLIBRARY('id',$,$,$,$,$,$,$,$);
#3=IFCRELDECLARES('id',$,$,$,#1,(#2));
)");
}

TEST_F(BuildAndSave, AnUnwritablePathBuildsNothing) {
    TestConverter converter;
    const std::filesystem::path path = u8"no such directory/\u00e6.ifc";
    const std::string message = "Not possible to open output file (no such directory/\xC3\xA6.ifc)";
    EXPECT_EQ(converter.createAndSaveProductLibrary(path, {}, {}), message);
    EXPECT_EQ(converter.saveLibrary(path, {}), message);
    // Even the skeleton is absent, so the output file is opened before anything is built.
    EXPECT_THAT(converter.data()->addedEntities(), IsEmpty());
}

TEST_F(BuildAndSave, AFailedWriteIsAllThatIsReported) {
    // An entity without a global id would normally add a problem, and the log is set as well.
    // Neither may show up beside the write error.
    TestConverter converter([](TestConverter& self) { self.data()->entityCreate("IfcWall"); });
    converter.conversionLog = "Log";
    converter.createProductLibrary({});
    // A stream that was never opened fails on the first write.
    std::ofstream closed;
    EXPECT_EQ(converter.saveLibrary(closed, ""), "Error during write of ifc file");
#ifdef __linux__
    // This device opens normally but fails every write for lack of space, which reaches the error
    // after a successful open.
    EXPECT_EQ(converter.saveLibrary("/dev/full", {}), "Error during write of ifc file");
    EXPECT_EQ(converter.createAndSaveProductLibrary("/dev/full", {}, {}), "Error during write of ifc file");
#endif
}

TEST_F(BuildAndSave, TheWritersProblemsFollowTheConversionLog) {
    const Reports reports;
    TestConverter converter([](TestConverter& self) {
        // IfcWall is not a type class, so the call fails and is reported, but the entity stays in
        // the data without a global id. The writer then leaves it out and says so.
        EXPECT_FALSE(Converter::createType({"IfcWall", "", {}}, *self.data(), Guid::generate()));
        self.addType("P", {"IfcPumpType", "USERDEFINED", {}});
    });
    const std::string problems =
        "Ifc errors:\nIfcWall: it has no global id and is left out (0)"
        "IfcPumpType 'P': PredefinedType is USERDEFINED but ElementType is not set (3)";
    EXPECT_EQ(converter.createAndSaveProductLibrary(file, {}, {}), problems);
    converter.conversionLog = "Log";
    // The log is put in front without a separator. The problems are the same as in the first save,
    // so they are found anew and do not pile up.
    EXPECT_EQ(converter.saveLibrary(file, {}), "Log" + problems);
    EXPECT_THAT(reports.texts,
                ElementsAre("Illegal ifc class|kelm::format::external::productlibrary::common::Converter::createType|"
                            "Format/External/ProductLibrary/Common/ConverterCommon|498"));
}

TEST_F(BuildAndSave, OnlyTheLibrarysExceptionsBecomeTheResult) {
    directory.write(file, "old");
    TestConverter failing([](TestConverter&) { throw config::ConfigException("Bad row"); });
    EXPECT_EQ(failing.createAndSaveProductLibrary(file, [](std::size_t) { return true; }, {}), "Bad row");
    // The old text is gone although the build failed, because opening the file had already
    // truncated it.
    EXPECT_EQ(readText(file), "");
    // A failed build leaves the callback set, whereas a successful one clears it, as the next test
    // shows.
    EXPECT_TRUE(failing.progressCallback);
    // The two contexts are the project and its library, which existed before the build function
    // threw.
    EXPECT_EQ(failing.data()->entitiesOfKind<FcContext>().size(), 2u);

    TestConverter throwing([](TestConverter&) { throw std::runtime_error("Other"); });
    EXPECT_THROW(throwing.createProductLibrary({}), std::runtime_error);
}

TEST_F(BuildAndSave, EachBuildHasItsOwnSkeletonAndProgress) {
    // The counter starts from zero in each build, so two builds report 1 and 1, not 1 and 2.
    TestConverter converter([](TestConverter& self) { self.progressCallback(++self.progressCount); });
    std::vector<std::size_t> calls;
    const auto record = [&calls](std::size_t count) { return calls.emplace_back(count) > 0; };
    converter.createProductLibrary(record);
    converter.createProductLibrary(record);
    EXPECT_THAT(calls, ElementsAre(1, 1));
    EXPECT_FALSE(converter.progressCallback);
    // Data from the first build is kept, so there are two projects, and the converter points to
    // the newer one.
    EXPECT_THAT(converter.data()->entitiesOfType<FcProject>(), ElementsAre(testing::_, converter.project));
}

TEST(GroupsAndTypes, NeedTheProjectLibrary) {
    TestConverter converter;
    const auto saysSo = testing::ThrowsMessage<exception>(HasSubstr("project library does not exist"));
    EXPECT_THAT([&] { converter.createGroup("G", nullptr); }, saysSo);
    EXPECT_THAT([&] { converter.addType("P"); }, saysSo);
}

TEST(GroupsAndTypes, InstanceNameFromTypeName) {
    // Each exact "Type" is removed, wherever it stands, and a name without one gives an empty
    // result. The removal is a single pass: "TyTypepe" loses its middle and the "Type" formed by
    // the rest stays.
    const std::pair<const char*, const char*> cases[] = {{"IfcPumpType", "IfcPump"}, {"IfcTypeObject", "IfcObject"},
                                                         {"IfcObject", ""},          {"IFCPUMPTYPE", ""},
                                                         {"ATypeTypeBType", "AB"},   {"TyTypepe", "Type"}};
    for (const auto& [typeName, name] : cases) EXPECT_EQ(Converter::instanceNameFromTypeName(typeName), name);
}

}  // namespace
}  // namespace kelm::test
