/*
 * Turns the collected configuration problems into one text: each entry formats its own message and
 * line number, and the log adds the heading, indentation and line ends.
 */
#include "Format/External/ProductLibrary/Common/log/Log.h"

namespace kelm::format::external::productlibrary::common::log {

std::string EntryConfig::getLog() const {
    return message + " (line: " + std::to_string(line) + ")";
}

std::string Log::getLog() const {
    if (entries.empty()) return {};
    std::string text = "Configuration:\n";
    for (const EntryConfig& entry : entries) text.append("  ").append(entry.getLog()).append("\n");
    return text + '\n';
}

void Log::clear() {
    entries.clear();
}

}  // namespace kelm::format::external::productlibrary::common::log
