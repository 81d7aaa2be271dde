/*
 * Builds the header section as one string of three records: description, file name and schema. The
 * fallbacks for empty members are settled first, in timeStampOf and descriptionOf. The results go
 * to appendRecord, which picks an appendField overload for each field, one for a single text and
 * one for a list.
 */
#include "Format/Ifc/VersionMapping/HeaderSection.h"

#include <array>
#include <cstdio>

#include "Format/Ifc/VersionMapping/StepText.h"

namespace kelm::ifc::versionmapping {
namespace {

using Texts = std::vector<std::string>;

std::string timeStampOf(const FileHeader& header) {
    using namespace std::chrono;
    if (!header.timeStamp.empty()) return header.timeStamp;
    const sys_seconds time =
        header.creationTime == sys_seconds() ? floor<seconds>(system_clock::now()) : header.creationTime;
    // Rounding down to the day, even before 1970, keeps the seconds of the day within 0 to 86399.
    // 3661 of them give 01:01:01.
    const sys_days day = floor<days>(time);
    const year_month_day date(day);
    const auto second = static_cast<int>((time - day).count());
    std::array<char, 64> text{};
    std::snprintf(text.data(), text.size(), "%04d-%02u-%02uT%02d:%02d:%02dZ", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()), second / 3600,
                  second / 60 % 60, second % 60);
    return text.data();
}

Texts descriptionOf(const FileHeader& header) {
    Texts texts = header.description;
    // The subject is held weakly, so it may be gone by now; it may also have no name.
    if (const auto subject = header.subject.lock(); texts.empty() && subject && subject->Name) {
        texts.push_back(*subject->Name);
    }
    // This must follow the fallback to the subject's name, which would otherwise find the list
    // filled and be skipped.
    if (!header.viewDefinition.empty()) texts.insert(texts.begin(), "ViewDefinition [" + header.viewDefinition + "]");
    return texts;
}

void appendField(std::string& out, const std::string& text) {
    step::appendString(out, text);
}

/// The header's lists need at least one element.
void appendField(std::string& out, const Texts& texts) {
    step::appendList(out, texts.empty() ? Texts(1) : texts, step::appendString);
}

// Puts a comma after each field and turns the last one into the closing bracket, so a record needs
// at least one field. The schema IFC4 gives FILE_SCHEMA(('IFC4'));
template <class... Fields>
void appendRecord(std::string& out, std::string_view name, const Fields&... fields) {
    out.append(name) += '(';
    ((appendField(out, fields), out += ','), ...);
    out.back() = ')';
    out += ";\n";
}

}  // namespace

std::string headerSection(const FileHeader& header, std::string_view schemaName) {
    std::string out = "HEADER;\n";
    appendRecord(out, "FILE_DESCRIPTION", descriptionOf(header), header.implementationLevel);
    appendRecord(out, "FILE_NAME", header.name, timeStampOf(header), header.author, header.organization,
                 header.preprocessorVersion, header.originatingSystem, header.authorization);
    appendRecord(out, "FILE_SCHEMA", Texts{std::string(schemaName)});
    return out + "ENDSEC;\n";
}

}  // namespace kelm::ifc::versionmapping
