// catalogue-to-ifc: the steps of a conversion, and what the user is told of them.
#include <KelmProductLibrary.h>

#include <algorithm>
#include <exception>
#include <iostream>
#include <string>
#include <string_view>

#include "CatalogueConverter.h"
#include "Options.h"
#include "Platform.h"

#ifdef CATALOGUE_USES_MIMALLOC
#include <mimalloc.h>
#endif

namespace catalogue {
namespace {

enum ExitStatus { allWell = 0, writtenWithProblems = 1, failed = 2 };

/// The cursor stays at the start of the line, so that the next message replaces it.
bool showProgress(std::size_t rows) {
    if (rows == 1 || rows % 1000 == 0) std::cerr << "Rows read: " + std::to_string(rows) + '\r';
    return true;
}

/// Counts the problems that it prints, among them the library's assertion reports while it lives.
class Problems {
public:
    Problems() {
        kelm::assert::Assert::setEnabled(true);
        kelm::assert::Assert::setHandler([this](const kelm::assert::AssertInfo& info) {
            add("Assertion: " + std::string(info.message) + " [" + std::string(info.function) + "]");
        });
    }
    Problems(const Problems&) = delete;
    Problems& operator=(const Problems&) = delete;
    ~Problems() { kelm::assert::Assert::setHandler({}); }

    void add(std::string_view problem) {
        std::cerr << std::string(problem) + '\n';
        ++count;
    }

    std::size_t count = 0;
};

/// Throws unless there is a usable file.
void save(common::Converter& converter, const Options& options, Problems& problems) {
    const std::optional<std::string> result = converter.saveLibrary(options.output, options.version);
    if (!result) return;
    constexpr std::string_view heading = "Ifc errors:\n";
    if (!result->starts_with(heading)) throw kelm::exception(*result);

    // The writer's messages run together. Each begins with an IFC class and ends with an instance number in brackets.
    for (std::string_view rest = std::string_view(*result).substr(heading.size()); !rest.empty();) {
        const std::size_t length = std::min(rest.find(")Ifc"), rest.size() - 1) + 1;
        problems.add(toUtf8(options.output) + ": " + std::string(rest.substr(0, length)));
        rest.remove_prefix(length);
    }
}

ExitStatus convert(const Options& options) {
    Problems problems;
    common::log::Log log;
    auto configuration = readConfiguration(options.config, log);
    CsvReader csv(options.catalogue);
    CatalogueConverter converter(std::move(configuration), csv, options.sharing, log,
                                 [&problems](std::string&& problem) { problems.add(problem); });
    if (!log.entries.empty()) {
        std::cerr << log.getLog();
        return failed;
    }

    // In two steps, since createAndSaveProductLibrary would empty the output even if the catalogue proved unreadable.
    const auto error = converter.createProductLibrary(standardErrorIsTerminal() ? showProgress : nullptr);
    if (error) throw kelm::exception(*error);
    save(converter, options, problems);

    const CatalogueConverter::Counts& counts = converter.counts();
    std::cout << "Wrote " << toUtf8(options.output) << " (products: " << counts.products
              << ", groups: " << counts.groups << ", rows filtered out: " << counts.filteredRows
              << ", problems: " << problems.count << ")\n";
    return problems.count == 0 ? allWell : writtenWithProblems;
}

}  // namespace
}  // namespace catalogue

#ifdef _WIN32
int wmain(int argc, wchar_t** argv) {
#else
int main(int argc, char** argv) {
#endif
#ifdef CATALOGUE_USES_MIMALLOC
    // A model is millions of small objects, and getting their memory a small page at a time is slow.
    mi_option_enable(mi_option_large_os_pages);
#endif
    using namespace catalogue;
    useUtf8OnConsole();
    try {
        if (const auto options = parseOptions({argv + 1, argv + argc})) return convert(*options);
        std::cout << helpText;
        return allWell;
    } catch (const std::exception& error) {
        std::cerr << "catalogue-to-ifc: " << error.what() << '\n';
        return failed;
    }
}
