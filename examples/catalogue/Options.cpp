/*
 * Reads the command line into an Options value. Options may stand before, between or after the
 * three files, whose order gives their roles. Usage errors leave through failUsage(), which
 * throws, so a returned value has all three paths and, if a version was named, one that the
 * library knows.
 */
#include "Options.h"

#include <string>
#include <system_error>

#include "Platform.h"

namespace catalogue {

const char* const helpText = R"(usage: catalogue-to-ifc CONFIG CATALOGUE OUTPUT [--ifc-version NAME] [--no-sharing]

Converts a product catalogue to an IFC product library.

  CONFIG              units, and these records; every column ends with ';'
                        TYPE;category;class;predefined type;[user-defined type;]
                        VALUE;target;column;
                        SCRIPT;target;{script};    cell("name") is the row's cell in that column
                        FILTER;{script};           rows for which it is not true are passed over
                      A target is Class.Attribute, Set.Member or Set.Member.Attribute.
  CATALOGUE           CSV in UTF-8: a header row, then one product a row. The column Category
                      picks the TYPE; the optional column Group is a path such as Pumps/Inline.
  OUTPUT              the IFC file to write
  --ifc-version NAME  IFC4, IFC4X3_ADD2 or IFC4X3_TC1 (the default, which many readers refuse)
  --no-sharing        gives every product its own properties and sets, even where they are equal
  --help              prints this text

Exit status: 0 all is well; 1 there were problems, and everything sound is written;
2 the usage, an input or the configuration is at fault (OUTPUT is untouched), or the write failed.
)";

namespace {

[[noreturn]] void failUsage(const std::string& problem) {
    throw kelm::exception(problem + "\nTry 'catalogue-to-ifc --help'.");
}

bool isSameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code oneIsMissing;
    // Compares the files themselves, so two spellings of one path are found equal. If a file is
    // missing, as OUTPUT may well be, the error code is set and the result is false, where the
    // other overload would throw.
    return std::filesystem::equivalent(a, b, oneIsMissing);
}

}  // namespace

std::optional<Options> parseOptions(const std::vector<std::filesystem::path>& arguments) {
    Options options;
    std::vector<std::filesystem::path> files;
    for (auto argument = arguments.begin(); argument != arguments.end(); ++argument) {
        const std::string text = toUtf8(*argument);
        // Returns at once, so nothing after --help is checked.
        if (text == "--help") return std::nullopt;
        if (text == "--no-sharing") {
            options.sharing = false;
        } else if (text == "--ifc-version") {
            // The name is the next argument, so the iterator moves on to it here, and the loop's
            // own step then goes past it.
            if (++argument == arguments.end()) failUsage("--ifc-version needs a name");
            options.version = kelm::ifc::versionmapping::findIfcVersion(toUtf8(*argument));
            if (!options.version) failUsage("Unknown IFC version '" + toUtf8(*argument) + "'");
        } else if (text.starts_with('-')) {
            // A file whose name starts with a dash has to be given with a folder, such as
            // ./-pumps.csv.
            failUsage("Unknown option '" + text + "'");
        } else {
            files.push_back(*argument);
        }
    }
    // The indexes below rely on this count.
    if (files.size() != 3) failUsage("Expected three files: CONFIG CATALOGUE OUTPUT");
    if (isSameFile(files[2], files[0]) || isSameFile(files[2], files[1])) failUsage("OUTPUT is one of the inputs");
    options.config = files[0];
    options.catalogue = files[1];
    options.output = files[2];
    return options;
}

}  // namespace catalogue
