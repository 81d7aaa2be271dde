#pragma once

#include <KelmProductLibrary.h>

#include <string>

#include "CsvReader.h"
#include "Records.h"

namespace catalogue {

/// Runs the configuration's scripts on the reader's current row, which they see through `cell("column")`. A script's
/// error, and a value that it throws, go to `onError`.
class RowScripts : public common::scripting::ScriptingCommon {
public:
    /// The reader must outlive this object.
    explicit RowScripts(const CsvReader& csv);

    /// Empty after an error, and for a script without a result.
    std::string textOf(const TargetRecord& record, const common::ErrorCallback& onError);

    bool passes(const FilterRecord& filter, const common::ErrorCallback& onError);
};

}  // namespace catalogue
