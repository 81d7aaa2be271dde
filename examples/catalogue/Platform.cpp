/*
 * Wraps the few calls that depend on the platform: the encoding of paths, the console's output and
 * the terminal test.
 */
#include "Platform.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace catalogue {

std::string toUtf8(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return {text.begin(), text.end()};
}

#ifdef _WIN32

void useUtf8OnConsole() {
    SetConsoleOutputCP(CP_UTF8);
}

bool standardErrorIsTerminal() {
    DWORD mode = 0;
    // The call fails when standard error goes to a file or a pipe.
    return GetConsoleMode(GetStdHandle(STD_ERROR_HANDLE), &mode) != 0;
}

#else

void useUtf8OnConsole() {}

bool standardErrorIsTerminal() {
    return isatty(STDERR_FILENO) != 0;
}

#endif

}  // namespace catalogue
