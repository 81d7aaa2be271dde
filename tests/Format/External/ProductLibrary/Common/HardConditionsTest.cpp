/*
 * Converts libraries under a locale with a decimal comma and on a small stack, and looks at the
 * saved file. Each test hands a build step to convertToInstances, which configures the sample
 * units, saves with both kinds of sharing and returns the instances. The file is read back inside
 * that function, as its directory is temporary.
 */
#include <gmock/gmock.h>

#include "Format/External/ProductLibrary/Common/SampleLibrary.h"
#include "support/CommaLocale.h"
#include "support/SmallStack.h"

namespace kelm::test {
namespace {

std::string convertToInstances(const TestConverter::Step& step,
                               const testing::Matcher<std::optional<std::string>>& result = testing::Eq(std::nullopt)) {
    const TemporaryDirectory directory;
    TestConverter converter(step, sharing(true, true));
    converter.configure(sampleUnits);
    EXPECT_THAT(converter.createAndSaveProductLibrary(directory.path / "out.ifc", {}, {}), result);
    return instancesOf(readText(directory.path / "out.ifc"));
}

TEST(HardConditions, ADecimalCommaAndDigitGroupingChangeNoByte) {
    const auto build = [](TestConverter& converter) {
        for (int i = 0; i < 1000; ++i) converter.createGroup("For instance numbers beyond 999", nullptr);
        buildSampleLibrary(converter);
    };
    const std::string usual = convertToInstances(build);
    // In force until the end of the test, so the usual text has to be made before it.
    const CommaLocale locale;
    EXPECT_TRUE(convertToInstances(build) == usual);
}

TEST(HardConditions, AQuantityAlsoTakesTheLocalesSeparator) {
    const auto build = [](TestConverter& converter) {
        converter.set(converter.addType("P"), "Qto_PumpBaseQuantities.GrossWeight", "2,5 kg.");
    };
    // In the usual locale reading stops at the comma, so '2,5 kg.' gives 2; under CommaLocale it
    // gives 2.5. The file has a decimal point both times.
    EXPECT_THAT(convertToInstances(build), testing::HasSubstr("('GrossWeight',$,$,2.,$)"));
    const CommaLocale locale;
    EXPECT_THAT(convertToInstances(build), testing::HasSubstr("('GrossWeight',$,$,2.5,$)"));
}

TEST(HardConditions, DeepGroupsAndAHugeTextFitASmallStack) {
    const std::string huge(10'000'000, 'x');
    const auto build = [&](TestConverter& converter) {
        FcGroup* group = nullptr;
        for (int depth = 0; depth < 10'000; ++depth) group = &converter.createGroup("G", group);
        for (const char* name : {"P", "Q"})
            converter.set(converter.addType(name), "Pset_PumpTypeCommon.Reference", huge);
    };
    std::string instances;
    onSmallStack([&] {
        instances = convertToInstances(build, testing::Optional(testing::HasSubstr("has 10000000 characters")));
    });
    // The outermost of the 10,000 groups has no parent and so no relation. P and Q have equal
    // properties, which are shared, so the huge text is written once.
    EXPECT_EQ(countOf("=IFCRELASSIGNSTOGROUP", instances), 9'999u);
    EXPECT_EQ(countOf("('" + huge + "')", instances), 1u);
}

}  // namespace
}  // namespace kelm::test
