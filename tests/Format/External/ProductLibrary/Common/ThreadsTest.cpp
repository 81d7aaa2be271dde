// A program of its own, so that the threads race for the first use of the schemas and of every class.
#include <gtest/gtest.h>

#include <latch>
#include <set>
#include <thread>

#include "Format/External/ProductLibrary/Common/SampleLibrary.h"
#include "support/ScriptHost.h"

namespace kelm::test {
namespace {

struct Outcome {
    std::string instances;
    std::shared_ptr<Data> data;  // destroyed by another thread than the one that built it
};

// Each call has its own script host and converter, so the threads meet in what the library itself
// shares. The returned pointer keeps the data alive after the converter is gone.
Outcome convertWithScripts(ifc::versionmapping::IfcVersion version) {
    ScriptHost host;
    const auto build = [&host](TestConverter& converter) {
        EXPECT_TRUE((config::IfcObject{"IfcPumpType", "CIRCULATOR", {}}.checkClass(converter.ownLog, 1)));
        EXPECT_TRUE(referenceTo("IfcRoot.Name").checkClass(converter.ownLog, 1));
        buildSampleLibrary(converter);
        for (int i = 1; i <= 500; ++i) {
            converter.set(converter.addType("P"), "Pset_PumpTypeCommon.ConnectionSize",
                          host.evaluate("sqrt(" + std::to_string(i) + ")", 1, host.recordError()));
        }
    };
    TestConverter converter(build, sharing(true, true));
    converter.configure(sampleUnits);
    converter.createProductLibrary({});
    return {writeModel(*converter.data(), version).instances, converter.data()};
}

TEST(Threads, EightConvertersStartTogetherAndGiveNoIdTwice) {
    std::array<Outcome, 8> outcomes;
    // Lets no thread start converting until all eight are running.
    std::latch start(outcomes.size());
    std::vector<std::thread> threads;
    for (std::uint32_t i = 0; i < outcomes.size(); ++i) {
        // i is copied, since the loop changes it. Each thread writes its own element, and these
        // are read only after the joins, so no lock is needed.
        threads.emplace_back([&, i] {
            start.arrive_and_wait();
            outcomes[i] = convertWithScripts(ifc::versionmapping::IfcVersion{2 + i % 3});
        });
    }
    for (std::thread& thread : threads) thread.join();

    std::set<Guid> ids;
    for (std::size_t i = 0; i < outcomes.size(); ++i) {
        // The 500 square roots all differ, so sharing merges none of them. The sample's own pump
        // is not counted, because its ConnectionSize has a specification in place of the first $.
        EXPECT_EQ(countOf("('ConnectionSize',$,IFCPOSITIVELENGTHMEASURE(", outcomes[i].instances), 500u);
        // Outcomes i and i % 3 have the same version, so 7 is compared with 1. The texts must be
        // equal although the ids below all differ.
        EXPECT_TRUE(outcomes[i].instances == outcomes[i % 3].instances);
        for (const auto& rooted : outcomes[i].data->entitiesOfKind<FcRoot>()) {
            ASSERT_TRUE(ids.insert(rooted->GlobalId).second);
        }
    }
}

}  // namespace
}  // namespace kelm::test
