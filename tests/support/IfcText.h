/*
 * Turns a model into text that tests can compare. writeModel writes the data to memory, cuts out
 * the data section with instancesOf, and returns it with the problems the writer noted; global ids
 * are masked because they can differ between runs.
 */
#pragma once

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "Format/Ifc/VersionMapping/FoundationClassesWriter.h"

namespace kelm::test {

/// The lines of a file's data section, with each global id replaced by "id".
inline std::string instancesOf(const std::string& file) {
    // The 6 is the length of "DATA;\n", so the text starts at the first instance.
    const std::size_t start = file.find("DATA;\n") + 6;
    std::istringstream lines(file.substr(start, file.rfind("ENDSEC;") - start));
    std::string instances;
    for (std::string line; std::getline(lines, line);) {
        // Just past the bracket and the quote that open the first attribute, which is where a
        // global id would stand.
        const std::size_t first = line.find('(') + 2;
        const std::string_view rest = std::string_view(line).substr(first);
        // The second test spares names in lines such as "#5=IFCPROPERTYSINGLEVALUE('...": there
        // "VALUE('" is found at 20, before first at 27, so a name that happens to read as an id is
        // kept. If "VALUE('" is absent, npos is greater than first and the id is replaced.
        if (Guid::fromIfcString(rest.substr(0, rest.find('\''))) && line.find("VALUE('") > first) {
            line.replace(first, Guid::ifcLength, "id");
        }
        instances += line + '\n';
    }
    return instances;
}

// The search moves on by one character, so overlapping matches count: "aa" occurs twice in "aaa".
inline std::size_t countOf(std::string_view piece, std::string_view text) {
    std::size_t count = 0;
    for (std::size_t at = text.find(piece); at != std::string_view::npos; at = text.find(piece, at + 1)) ++count;
    return count;
}

struct Written {
    std::string instances;
    std::vector<std::string> problems;  ///< Each as "message #number".
};

inline Written writeModel(const fc::Data& data,
                          ifc::versionmapping::IfcVersion version = ifc::versionmapping::IfcVersion::IFC4X3_TC1) {
    std::ostringstream stream;
    ifc::io::WriteError errors;
    // Only a false result throws. Problems noted during a successful write are handed to the test
    // instead.
    if (!ifc::versionmapping::FoundationClassesWriter::writeIfc(version, data, stream, errors, {}, {}, {})) {
        throw std::runtime_error("the model was not written");
    }
    Written written{instancesOf(stream.str()), {}};
    for (const auto& entry : errors.errors)
        written.problems.push_back(entry.message + " #" + std::to_string(entry.number));
    return written;
}

}  // namespace kelm::test
