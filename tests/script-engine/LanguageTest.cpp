/*
 * Checks the engine against a table of recorded scripts and their outcomes.
 */
#include "support/ScriptHost.h"

namespace kelm::test {
namespace {

TEST(ScriptLanguage, AnswersAsChaiScriptWasRecordedTo) {
    expectOutcomes("script-engine/recorded.tsv");
}

}  // namespace
}  // namespace kelm::test
