// What holds on either engine.
#include <gmock/gmock.h>

#include <latch>
#include <thread>

#include "Core/Exception.h"
#include "support/CommaLocale.h"
#include "support/ScriptHost.h"

namespace kelm::test {
namespace {

using testing::ElementsAre;

TEST(ScriptHost, AnswersAsChaiScriptWasRecordedTo) {
    expectOutcomes("script-engine/recorded.tsv");
}

TEST(ScriptHost, HasTheMathFunctions) {
    expectOutcomes("script-math/functions.tsv");
}

TEST(ScriptHost, HasTheStringFunctionsAndGivesResultsAsText) {
    expectOutcomes("Format/External/ProductLibrary/Common/scripting/results.tsv");
}

// The double nearest to -1.7e308 has 309 digits before the point, so the size must be that of the
// tag, the sign and six decimals plus 309. Checking the size catches a cut text or an exponent
// without spelling out all the digits.
TEST(ScriptHost, PrintsTheLargestNumbersInFull) {
    const std::string text = ScriptHost().outcome("-1.7e308");
    EXPECT_THAT(text, testing::AllOf(testing::StartsWith("text\t-1"), testing::EndsWith(".000000")));
    EXPECT_EQ(text.size(), std::string("text\t-.000000").size() + 309);
}

TEST(ScriptHost, GivesNoTextForAListNestedBeyondTheLimit) {
    // The empty list is one level already and the loop adds depth - 1 more: a depth of 3 runs for
    // i = 1 and 2 and gives {{{}}}. The first call below thus sits exactly on the limit, the
    // second one level past it.
    const auto nested = [](int depth) {
        return ScriptHost().outcome("var v = []; for (var i = 1; i < " + std::to_string(depth) +
                                    "; ++i) { v = [v] } v");
    };
    EXPECT_EQ(nested(scripting::maxResultDepth),
              "text\t" + std::string(scripting::maxResultDepth, '{') + std::string(scripting::maxResultDepth, '}'));
    EXPECT_EQ(nested(scripting::maxResultDepth + 1), "unknown");
}

TEST(ScriptHost, UsesAPointUnderEveryLocale) {
    const CommaLocale comma;
    EXPECT_EQ(ScriptHost().outcome("var v = [1234.5, 1234567]; v"), "text\t{1234.500000,1234567}");
#ifndef KELM_USE_CHAISCRIPT
    // Reading is checked as well as printing: "1.000" must become 1, which gives 1235.5. With the
    // point taken as a thousands separator the sum would be 2234.5.
    EXPECT_EQ(ScriptHost().outcome("to_string(to_double(\"1234.5\") + to_int(\"1.000\"))"), "text\t1235.5");
#endif
}

TEST(ScriptHost, IsOkOnlyForTheTruthValueTrue) {
    ScriptHost host;
    EXPECT_TRUE(host.evaluateOk("2 > 1", 1, host.recordError()));
    // These are false by their value and not by a failure, so they may not add to errors. The
    // check for an empty list has to stay before the syntax error below.
    for (const char* script : {"1 > 2", "1", "\"true\"", "PI", ""}) {
        EXPECT_FALSE(host.evaluateOk(script, 1, host.recordError())) << script;
    }
    EXPECT_TRUE(host.errors.empty());
    EXPECT_FALSE(host.evaluateOk("true &&", 1, host.recordError()));
    EXPECT_EQ(host.errors.size(), 1U);
}

TEST(ScriptHost, KeepsTheLineOfEveryCallHoweverItEnds) {
    ScriptHost host;
    EXPECT_EQ(host.line, 0U);
    // The handler is an empty function, so this exception shows that the syntax error did reach
    // it.
    EXPECT_THROW(host.evaluate("1 +", 7, {}), std::bad_function_call);
    EXPECT_EQ(host.line, 7U);
    try {
        // A value thrown by the script passes the error handler by and arrives boxed. ADD_FAILURE
        // covers the case that nothing is thrown.
        host.evaluateOk("throw(42)", 8, host.recordError());
        ADD_FAILURE();
    } catch (const chaiscript::Boxed_Value& thrown) {
        EXPECT_EQ(host.engine->boxed_cast<int>(thrown), 42);
    }
    EXPECT_EQ(host.line, 8U);
}

TEST(ScriptHost, KeepsDefinitionsBetweenEvaluationsAndFromOtherHosts) {
    ScriptHost host;
    // Fails at the unknown name missing, yet twice and kept, defined before it, stay. The variable
    // local ends with its braces, so the next script can declare it again and gets 2 * 4 = 8.
    EXPECT_EQ(host.outcome("def twice(x) { 2 * x } var kept = 4; { var local = 1; missing }"), "error");
    EXPECT_EQ(host.outcome("{ var local = twice(kept); local }"), "text\t8");
    EXPECT_EQ(host.outcome("var kept = 5"), "error");
    EXPECT_EQ(ScriptHost().outcome("twice(1)"), "error");
}

TEST(ScriptHost, CallsTheFunctionsOfADerivedClass) {
    struct Product {
        int diameter;
    };
    using chaiscript::fun;
    ScriptHost host;
    // Reads host.line when the script calls it, not when the function is added, hence DN1 below.
    host.engine->add(fun([&](const std::string& column) { return column + std::to_string(host.line); }), "cell");
    host.engine->add(fun([](const scripting::StringVector& list) { return list; }), "same");
    // Takes a reference it can change: a variable comes back as a!, while a literal is refused.
    host.engine->add(fun([](std::string& text) { text += '!'; }), "stress");
    host.engine->add(fun([](int diameter) { return Product{diameter}; }), "pump");
    host.engine->add(fun([](const Product& product) { return product.diameter; }), "diameter");
    host.engine->add(fun([]() -> int { throw kelm::exception("No such column"); }), "broken");

    EXPECT_EQ(host.outcome("cell(\"DN\")"), "text\tDN1");
    EXPECT_EQ(host.outcome("same(split(\"a b\", ' '))"), "text\t{a,b}");
    EXPECT_EQ(host.outcome("atOr(same(split(\"a b\", ' ')), 1)"), "text\tb");
    EXPECT_EQ(host.outcome("var s = \"a\"; stress(s); s"), "text\ta!");
    EXPECT_EQ(host.outcome("stress(\"a\")"), "error");
    // 50.5 is cut to 50 for the int parameter, but the plain 50 in the next line is not turned
    // into a Product.
    EXPECT_EQ(host.outcome("pump(50.5).diameter()"), "text\t50");
    EXPECT_EQ(host.outcome("diameter(50)"), "error");
    EXPECT_EQ(host.outcome("broken()"), "error");
    EXPECT_THAT(host.errors, ElementsAre("No such column"));
}

TEST(ScriptHost, RunsOnSeveralThreadsAtOnce) {
    constexpr int count = 8;
    // Has to be declared before threads: the jthreads join when their vector is destroyed, which
    // then happens first, so the latch outlives the waits. It lets the eight threads go together
    // once the last has arrived.
    std::latch start(count);
    std::vector<std::jthread> threads;
    for (int i = 0; i < count; ++i) {
        threads.emplace_back([&] {
            start.arrive_and_wait();
            expectOutcomes("script-engine/recorded.tsv");
        });
    }
}

}  // namespace
}  // namespace kelm::test
