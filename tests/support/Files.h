/*
 * Gives tests a scratch directory to put input files in, and reads files back as text for
 * comparison.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "Core/Guid.h"

namespace kelm::test {

/// A new directory that is removed with this object.
class TemporaryDirectory {
public:
    TemporaryDirectory() { std::filesystem::create_directories(path); }
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;
    ~TemporaryDirectory() {
        std::error_code ignored;
        // The form with an error code is used because an exception must not leave a destructor.
        std::filesystem::remove_all(path, ignored);
    }

    std::filesystem::path write(const std::filesystem::path& name, std::string_view content) const {
        // Binary mode keeps the content byte for byte. The stream is a temporary that closes at
        // the end of this statement, so the file is complete when its path is returned.
        std::ofstream(path / name, std::ios::binary) << content;
        return path / name;
    }

    // The generated id keeps tests that run at the same time apart.
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("kelm-" + Guid::generate().toIfcString());
};

/// With the platform's line ends read as "\n".
inline std::string readText(const std::filesystem::path& path) {
    std::ostringstream text;
    // A missing or empty file both give an empty string.
    text << std::ifstream(path).rdbuf();
    return text.str();
}

}  // namespace kelm::test
