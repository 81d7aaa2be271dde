// Any file is a configuration: its unit records must give a library that the writer has nothing to say about.
#include <algorithm>
#include <cstdint>

#include "Require.h"
#include "support/TestConverter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(bytes), size);
    kelm::test::TestConverter converter;
    converter.configure(text);

    const auto lines = static_cast<std::size_t>(std::ranges::count(text, '\n')) + 1;
    require(converter.config()->records.size() + converter.ownLog.entries.size() <= lines,
            "at most one record or log entry for a line");
    require(!converter.createProductLibrary({}), "a successful build");
    require(kelm::test::writeModel(*converter.data()).problems.empty(), "no problems in writing");
    return 0;
}
