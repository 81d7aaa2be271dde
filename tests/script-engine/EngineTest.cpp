// What holds for our own engine only.
#include <gmock/gmock.h>

#include "script-engine/Limits.h"
#include "support/ScriptHost.h"
#include "support/SmallStack.h"

namespace kelm::test {
namespace {

using testing::HasSubstr;
namespace limits = chaiscript::detail;

// The count is taken by value and counted down to zero, so a count of 0 gives an empty string.
std::string repeat(const std::string& text, std::size_t count) {
    std::string repeated;
    while (count-- > 0) repeated += text;
    return repeated;
}

// Gives the text of the first error only if the outcome is "error". Any other outcome comes back
// as it is, so a script that unexpectedly succeeds shows up in the failed comparison as, say,
// "nothing" or its result.
std::string errorOf(const std::string& script) {
    ScriptHost host;
    const std::string outcome = host.outcome(script);
    return outcome == "error" ? host.errors[0] : outcome;
}

TEST(ScriptEngine, FollowsTheRulesOfTheLanguage) {
    expectOutcomes("script-engine/language.tsv");
}

TEST(ScriptEngine, ContinuesAStatementOnTheNextLineOnlyIfItIsUnfinished) {
    // The "+" leaves the first statement open, so a is 1 + 2 = 3, while "-1" on its own line
    // starts a new statement. The map then doubles [3, 4] to [6, 8] and the reversal gives {8,6}.
    // Had "-1" been joined to the line before, a would be 2 and the result {8,4}.
    EXPECT_EQ(ScriptHost().outcome("var a = 1 +\r\n  2 // three\r\n"
                                   "-1\n"
                                   "def f(x,\n y)\n{\n  x * y\n}\n"
                                   "var v = [\n a,\n 4\n].map(fun(x) {\n var y = x\n f(y, 2)\n})\n  .reverse()\n"
                                   "if (a > 3)\n{ 0 }\nelse\n{ v }\n"),
              "text\t{8,6}");
    // Line ends inside "${...}" follow the same rule, even within a string in parentheses: n is 2
    // + 3 = 5, and the last statement, 5 * 10, supplies the text.
    EXPECT_EQ(ScriptHost().outcome("(\"DN${\nvar n = 2 +\n3\nn * 10\n}\")"), "text\tDN50");
}

TEST(ScriptEngine, RefusesToRedefineAHelperAndNamesIt) {
    // Grouped by parameter list because each name is defined below with the parameters of its
    // group. "contains" stands in two groups, so both its forms are tried.
    const std::pair<const char*, std::vector<std::string>> helpers[] = {
        {"(a)", {"sum", "product", "reverse", "odd", "even", "print", "puts"}},
        {"(a, b)",
         {"for_each", "map", "filter", "reduce", "join", "contains", "any_of", "all_of", "concat", "take", "drop",
          "take_while", "drop_while", "zip", "generate_range", "min", "max"}},
        {"(a, b, c)", {"foldl", "contains", "zip_with"}}};
    for (const auto& [parameters, names] : helpers) {
        for (const std::string& name : names) {
            EXPECT_THAT(errorOf("def " + name + parameters + " { 1 }"), HasSubstr("'" + name + "' is built in"));
        }
    }
}

TEST(ScriptEngine, NamesThePlaceOfAnErrorAndWhatWasExpected) {
    // Lines and columns count from 1. The place is that of the token at fault: the "3" here, the
    // opening bracket of the index in the next case, and the name of the called function in the
    // third.
    EXPECT_EQ(errorOf("1\n  (2 3"), "Error at line 2, column 6: expected ')', found '3'");
    EXPECT_EQ(errorOf("def f(v) {\n  v[2]\n}\nf([1])"), "Error at line 2, column 4: expected an index from 0 to 0");
    EXPECT_EQ(errorOf("1 + sqrt(\"4\")"),
              "Error at line 1, column 5: expected arguments that fit one form of 'sqrt', found (const string)");
    // Each of these has to fail with a message that mentions the build option, not with a general
    // syntax error.
    for (const char* leftOut :
         {"class A { }", "def A::f() { }", "Dynamic_Object()", "to_json(1)", "sqrt.get_arity()"}) {
        EXPECT_THAT(errorOf(leftOut), HasSubstr("KELM_USE_CHAISCRIPT")) << leftOut;
    }
}

TEST(ScriptEngine, PrintsToStandardOutput) {
    testing::internal::CaptureStdout();
    // puts adds no line end and print adds one, hence "1.5[a]" on a single line. Neither leaves a
    // result, so the outcome is "nothing".
    EXPECT_EQ(ScriptHost().outcome("puts(1.5); print([\"a\"])"), "nothing");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "1.5[a]\n");
}

TEST(ScriptEngine, SurvivesHostileScripts) {
    // On 1 MB, recursion that the engine fails to limit overflows here even on platforms whose
    // main thread has a larger stack.
    onSmallStack([] { expectOutcomes("script-engine/hostile.tsv"); });
}

TEST(ScriptEngine, RefusesDeepNestingOfEveryKind) {
    // The texts repeated before and after a "1". Pairs with an empty side nest without brackets: "
    // + 1" gives 1 + 1 + 1 and so on, a chain that grows deeper with each operator.
    const std::pair<const char*, const char*> nestings[] = {{"(", ")"},
                                                            {"[", "]"},
                                                            {"{", "}"},
                                                            {"\"${", "}\""},
                                                            {"fun{", "}"},
                                                            {"- ", ""},
                                                            {"x = ", ""},
                                                            {"", " + 1"},
                                                            {"", ".abs()"},
                                                            {"true ? 1 : ", ""},
                                                            {"if (false) {} else ", ""}};
    onSmallStack([&] {
        for (const auto& [before, after] : nestings) {
            EXPECT_THAT(errorOf(repeat(before, 100'000) + "1" + repeat(after, 100'000)), HasSubstr("too deeply"))
                << before << after;
        }
        // The limit has to leave room for moderate nesting: 100 brackets that each add 1 to the
        // inner 1 give 101.
        EXPECT_EQ(errorOf(repeat("(", 100) + "1" + repeat(" + 1)", 100)), "text\t101");
    });
}

TEST(ScriptEngine, CountsTheStackOfScriptsThatANativeFunctionRuns) {
    onSmallStack([] {
        ScriptHost host;
        // Each call of again() starts another eval on top of those still running. A depth that was
        // counted from zero for each eval would not stop this before the stack ran out.
        host.engine->add(chaiscript::fun([&] { return host.engine->eval("again()"); }), "again");
        EXPECT_EQ(host.outcome("again()"), "error");
    });
}

TEST(ScriptEngine, LimitsTheSizeOfScripts) {
    EXPECT_THAT(errorOf(repeat(";", limits::maxTokens)), HasSubstr("too long"));
    // A name of exactly the greatest length is accepted, and one character more is refused. The
    // declaration itself yields no text, hence "nothing".
    EXPECT_EQ(errorOf("var " + repeat("x", limits::maxNameLength)), "nothing");
    EXPECT_THAT(errorOf("var " + repeat("x", limits::maxNameLength + 1)), HasSubstr("shorter name"));
    std::string globals;
    // The "<=" is intended: it declares g0 up to g followed by maxVariables, which is one global
    // more than the limit.
    for (std::size_t i = 0; i <= limits::maxVariables; ++i) globals += "global g" + std::to_string(i) + ";";
    EXPECT_THAT(errorOf(globals), HasSubstr("too many"));
}

}  // namespace
}  // namespace kelm::test
