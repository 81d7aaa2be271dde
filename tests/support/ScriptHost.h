#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "Format/External/ProductLibrary/Common/scripting/ScriptingCommon.h"

namespace kelm::test {

namespace scripting = format::external::productlibrary::common::scripting;

/// A client's host with everything in reach.
struct ScriptHost : scripting::ScriptingCommon {
    using ScriptingCommon::engine;
    using ScriptingCommon::evaluate;
    using ScriptingCommon::evaluateOk;
    using ScriptingCommon::line;

    /// "text", a tab and the result; "nothing"; "unknown" for the error "Unknown type"; "error" for any other; or
    /// "thrown". The tab is left out for an empty text.
    std::string outcome(const std::string& script) {
        errors.clear();
        try {
            const auto text = evaluate(script, 1, recordError());
            if (errors.size() + text.has_value() > 1) return "more than one outcome";
            if (text) return text->empty() ? "text" : "text\t" + *text;
            return errors.empty() ? "nothing" : errors[0] == "Unknown type" ? "unknown" : "error";
        } catch (const chaiscript::Boxed_Value&) {
            return errors.empty() ? "thrown" : "more than one outcome";
        }
    }

    std::function<void(const std::string&)> recordError() {
        return [this](const std::string& error) { errors.push_back(error); };
    }

    std::vector<std::string> errors;
};

/// Runs a table under tests/ whose lines are a script, a tab and its outcome, each on a new host. A line without a
/// tab is a comment.
inline void expectOutcomes(const std::string& table) {
    std::ifstream file(KELM_TEST_SOURCE_DIR "/" + table);
    int cases = 0;
    for (std::string row; std::getline(file, row);) {
        const std::size_t tab = row.find('\t');
        if (tab == row.npos) continue;
        ScriptHost host;
        const std::string script = row.substr(0, tab);
        EXPECT_EQ(host.outcome(script), row.substr(tab + 1)) << script << '\n' << testing::PrintToString(host.errors);
        EXPECT_EQ(host.outcome("1 + 1"), "text\t2") << "after " << script;
        ++cases;
    }
    EXPECT_GT(cases, 0) << table;
}

}  // namespace kelm::test
