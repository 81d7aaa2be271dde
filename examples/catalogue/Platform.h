// What differs between Windows and Linux.
#pragma once

#include <filesystem>
#include <string>

namespace catalogue {

/// Messages and IFC texts are UTF-8, which `path::string` is not on Windows.
std::string toUtf8(const std::filesystem::path& path);

void useUtf8OnConsole();

bool standardErrorIsTerminal();

}  // namespace catalogue
