#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "Core/Export.h"

namespace kelm::assert {

/// One report of an inconsistency. The texts are constants. `function`, `file` and `line` together identify the
/// check: clients may filter on them, so they do not follow edits of the source.
struct AssertInfo {
    std::uint32_t kind = 0;
    std::string_view message;
    std::string_view function;
    std::string_view file;
    std::uint32_t line = 0;
};

/// The process's receiver of reports. A report never stops the work. All members may be called from any thread.
class KELM_API Assert {
public:
    using Handler = std::function<void(const AssertInfo&)>;

    Assert() = delete;

    /// False until a client enables reports.
    static bool isEnabled();
    static void setEnabled(bool enabled);

    /// The handler runs on the reporting thread, so possibly on several at once. An empty one restores the default,
    /// which prints a line to standard error. The last handler is never destroyed, so take yours back before whatever
    /// it refers to ends.
    static void setHandler(Handler handler);

    static void addAssert(const AssertInfo& info);
};

/// Passes a report on if reports are enabled.
inline void report(std::string_view message, std::string_view function, std::string_view file, std::uint32_t line) {
    if (Assert::isEnabled()) Assert::addAssert({0, message, function, file, line});
}

}  // namespace kelm::assert
