/*
 * Writes the data model to a file and gathers what the caller should be told. Both functions that
 * take a path open the file themselves and end in saveAndClose, which calls the stream overload of
 * saveLibrary and then checks the closing. The stream overload does the writing and joins the
 * conversion log with the writer's problems, but leaves the stream open for its owner to close.
 */
#include <fstream>

#include "Format/External/ProductLibrary/Common/ConverterCommon.h"
#include "Format/Ifc/VersionMapping/FoundationClassesWriter.h"

namespace kelm::format::external::productlibrary::common {
namespace {

using namespace ifc::versionmapping;

constexpr const char* writeFailure = "Error during write of ifc file";

// u8string gives char8_t characters, which do not convert to std::string, so they are copied one
// by one. path.string() would not promise UTF-8 on every platform.
std::string toUtf8(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return {text.begin(), text.end()};
}

std::string openFailure(const std::filesystem::path& path) {
    return "Not possible to open output file (" + toUtf8(path) + ")";
}

/// Some file systems report a full disk only when the file is closed.
std::optional<std::string> saveAndClose(Converter& converter, std::ofstream& stream, const std::filesystem::path& path,
                                        std::optional<IfcVersion> version) {
    std::optional<std::string> result = converter.saveLibrary(stream, toUtf8(path.filename()), version);
    // The destructor would close the file too, but could not report a failure. A failed close
    // replaces the result, including any log text in it.
    stream.close();
    if (stream.fail()) return writeFailure;
    return result;
}

}  // namespace

std::optional<std::string> Converter::createAndSaveProductLibrary(const std::filesystem::path& path,
                                                                  ProgressCallback callback,
                                                                  std::optional<IfcVersion> version) {
    std::ofstream stream(path);
    // A path that cannot be opened ends the call here, before the callback is moved or anything is
    // built.
    if (!stream.is_open()) return openFailure(path);
    // The stream's destructor closes the file on this return, and nothing has been written to it.
    if (auto error = createProductLibrary(std::move(callback))) return error;
    return saveAndClose(*this, stream, path, version);
}

std::optional<std::string> Converter::saveLibrary(const std::filesystem::path& path,
                                                  std::optional<IfcVersion> version) {
    std::ofstream stream(path);
    if (!stream.is_open()) return openFailure(path);
    return saveAndClose(*this, stream, path, version);
}

std::optional<std::string> Converter::saveLibrary(std::ofstream& stream, const std::string& fileName,
                                                  std::optional<IfcVersion> version) {
    ifc::io::WriteError problems;
    // The writer flushes, and answers for the state of the stream.
    if (!FoundationClassesWriter::writeIfc(version.value_or(stringToIfcVersion("IFC4X3_TC1")), *dataModel, stream,
                                           problems, createFileHeader(fileName), {}, {})) {
        return writeFailure;
    }
    // Asked for only after a successful write, so a failed one returns its message without the
    // log.
    std::optional<std::string> result = getConversionLog();
    if (problems.errors.empty()) return result;

    // A log "ok" and one problem "Bad value" with number 12 give "okIfc errors:", a line break and
    // "Bad value (12)". Without a log the text starts at "Ifc errors:".
    std::string text = result.value_or("") + "Ifc errors:\n";
    for (const ifc::io::WriteError::Entry& entry : problems.errors) {
        text.append(entry.message).append(" (").append(std::to_string(entry.number)).append(")");
    }
    return text;
}

}  // namespace kelm::format::external::productlibrary::common
