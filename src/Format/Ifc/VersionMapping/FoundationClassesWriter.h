#pragma once

#include <functional>
#include <iosfwd>

#include "Core/Export.h"
#include "Format/Ifc/VersionMapping/FileHeader.h"
#include "Format/Ifc/VersionMapping/IfcVersionEnum.h"
#include "Format/Ifc/VersionMapping/WriteError.h"
#include "data-model/Data.h"

namespace kelm::ifc::versionmapping {

class KELM_API FoundationClassesWriter {
public:
    struct Options {};

    FoundationClassesWriter() = default;
    FoundationClassesWriter(const FoundationClassesWriter&) = default;
    FoundationClassesWriter(FoundationClassesWriter&&) = default;
    FoundationClassesWriter& operator=(const FoundationClassesWriter&);
    FoundationClassesWriter& operator=(FoundationClassesWriter&&) noexcept;

    /// Writes the model as an ISO 10303-21 file and flushes. False when the stream failed or `version` is none.
    ///
    /// After true, the file is valid or `errors` says why not (docs/reference.md lists the rules that are checked);
    /// `errors` also lists what `version` cannot hold. Empty sets and whatever nothing holds are left out without an
    /// entry. The model needs no rebuild and must not change meanwhile. `progress`, which may be empty, is told the
    /// fraction done, from 0 to 1.
    static bool writeIfc(IfcVersion version, const fc::Data& data, std::ostream& stream, io::WriteError& errors,
                         const FileHeader& header, std::function<void(double)> progress, const Options& options);
};

}  // namespace kelm::ifc::versionmapping
