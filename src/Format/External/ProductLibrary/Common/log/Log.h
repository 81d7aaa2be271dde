#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Core/Export.h"

namespace kelm::format::external::productlibrary::common::log {

/// One problem of the configuration.
class KELM_API EntryConfig {
public:
    /// "message (line: 12)".
    std::string getLog() const;

    std::uint32_t line = 0;  ///< From 1; 0 for a problem that concerns no line.
    std::string message;
};

/// The problems of a configuration, in the order in which they were found. The client owns the log; one thread at a
/// time uses it.
class KELM_API Log {
public:
    void add(std::uint32_t line, std::string message) { entries.push_back({line, std::move(message)}); }

    /// "Configuration:", an indented line for each entry and an empty line. Without entries, the empty text.
    std::string getLog() const;

    void clear();

    std::vector<EntryConfig> entries;
};

}  // namespace kelm::format::external::productlibrary::common::log
