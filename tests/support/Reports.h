/*
 * Collects assertion reports as text through a handler that is installed for the whole process, so
 * only one such object should live at a time.
 */
#pragma once

#include <string>
#include <vector>

#include "Core/Assert.h"

namespace kelm::test {

/// Enables assertion reports while it lives, and keeps each as "message|function|file|line".
class Reports {
public:
    Reports() {
        assert::Assert::setEnabled(true);
        assert::Assert::setHandler([this](const assert::AssertInfo& info) {
            // Builds a string of its own, so the record outlasts the info passed in.
            texts.push_back(std::string(info.message) + "|" + std::string(info.function) + "|" +
                            std::string(info.file) + "|" + std::to_string(info.line));
        });
    }
    Reports(const Reports&) = delete;
    Reports& operator=(const Reports&) = delete;
    ~Reports() {
        assert::Assert::setEnabled(false);
        // The handler holds a pointer to this object, so it has to go before texts does.
        assert::Assert::setHandler({});
    }

    std::vector<std::string> texts;
};

}  // namespace kelm::test
