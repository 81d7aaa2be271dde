#pragma once

#include <KelmProductLibrary.h>

#include <filesystem>
#include <optional>
#include <vector>

namespace catalogue {

extern const char* const helpText;

struct Options {
    std::filesystem::path config;
    std::filesystem::path catalogue;
    std::filesystem::path output;
    std::optional<kelm::ifc::versionmapping::IfcVersion> version;  ///< No value: the library's default.
    bool sharing = true;
};

/// No value when help is asked for. Throws `kelm::exception` for bad usage.
std::optional<Options> parseOptions(const std::vector<std::filesystem::path>& arguments);

}  // namespace catalogue
