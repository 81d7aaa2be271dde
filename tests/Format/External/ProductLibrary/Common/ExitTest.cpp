// A client whose global object is older than everything that the library builds on first use, and so is destroyed
// last. It needs a program of its own, and fails by that program's exit status.
#include <cstdlib>
#include <iostream>

#include "Core/Assert.h"
#include "Format/External/ProductLibrary/Common/SampleLibrary.h"
#include "schema/SchemaLoader.h"
#include "support/ScriptHost.h"

namespace {

using namespace kelm::test;
using kelm::assert::Assert;
using kelm::ifc::def::SchemaLoader;
using kelm::ifc::def::SchemaPset;

// Ends the program at once with std::_Exit, because it also runs in the destructor of a global: by
// then the test results are already decided, and std::exit must not be called again.
void require(bool holds, const char* what) {
    if (holds) return;
    std::cerr << "Expected " << what << '\n';
    std::_Exit(EXIT_FAILURE);
}

class Client {
public:
    void start() {
        // The handler adds a number held in shared memory, so the final check for 1 also shows
        // that the captured state is still alive.
        Assert::setHandler([this, weight = std::make_shared<int>(1)](const auto&) { reports += *weight; });
        SchemaLoader::curr().addSchema(std::make_unique<SchemaPset>("Own", ""));
        scripts.emplace();
        converter.emplace(buildSampleLibrary, sharing(true, true));
        converter->configure(sampleUnits);
        require(!converter->createProductLibrary({}), "a successful build");
        expected = saveInEveryVersion(*converter);
    }

    // Repeats what start did and compares: it saves the old library, builds a new one from the
    // same configuration, looks up the added schema, runs a script and makes a report. The members
    // can still be used, since they are destroyed only after this body.
    ~Client() {
        if (!converter) return;  // The tests were only listed.
        require(saveInEveryVersion(*converter) == expected, "the same files as before");

        TestConverter late(buildSampleLibrary, sharing(true, true));
        late.configuration = converter->config();
        require(!late.createProductLibrary({}) && saveInEveryVersion(late) == expected, "the same from a new build");
        require(SchemaLoader::curr().pSchemaFromName("Own")->name() == "Own", "the schema that was added");
        require(scripts->outcome("to_string(42)") == "text\t42", "a script's result");
        Assert::addAssert({});
        require(reports == 1, "the report in the handler");
    }

private:
    // Joins the instances of three versions, so that one comparison covers them. Each save goes to
    // the same path, so the file is read before the next one.
    static std::string saveInEveryVersion(TestConverter& source) {
        using enum Converter::IfcVersion;
        const TemporaryDirectory directory;
        std::string instances;
        for (const auto version : {IFC4, IFC4X3_TC1, IFC4X3_ADD2}) {
            require(!source.saveLibrary(directory.path / "out.ifc", version), "a successful save");
            instances += instancesOf(readText(directory.path / "out.ifc"));
        }
        return instances;
    }

    std::optional<TestConverter> converter;
    std::optional<ScriptHost> scripts;
    std::string expected;
    int reports = 0;
} client;

TEST(Exit, AGlobalObjectsDestructorCanBuildAndSave) {
    client.start();
}

}  // namespace
