#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "Format/Ifc/VersionMapping/WriteError.h"
#include "data-model/FcBase.h"

namespace kelm::ifc::versionmapping {

/// The writer's problems on their way to the error list. An instance gets its number only when it is complete, so a
/// problem waits for that, and passes to the holder if the instance is left out.
class ProblemList {
public:
    using Effect = io::WriteError::Effect;

    explicit ProblemList(io::WriteError& target) : errors(target) {}

    /// `path` leads from an entity that stands on its own down to the one concerned.
    void add(std::span<const fc::FcBase* const> path, Effect effect, std::string_view problem);

    std::size_t waitingCount() const { return waiting.size(); }

    /// Passes all waiting problems but the first `keep` on, with this instance number.
    void settle(std::size_t keep, std::uint32_t number);

    /// For an instance that is left out after all: forgets what would only have been wrong in its line. The first
    /// `keep` waiting problems are those of its holders.
    void dropWrittenAsItIs(std::size_t keep);

private:
    io::WriteError& errors;
    std::vector<io::WriteError::Entry> waiting;
};

}  // namespace kelm::ifc::versionmapping
