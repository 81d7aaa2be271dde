/*
 * Splits a CSV file into rows and hands out the cells of the current one by column number.
 * nextRow() calls readRow() until a row is not blank. readRow() gets its text from readLine(),
 * which readQuotedCell() calls too when a quoted cell goes on in the next line. A malformed row is
 * still returned, with its fault set, so that the caller can report it and go on.
 */
#include "CsvReader.h"

#include <KelmProductLibrary.h>

#include <algorithm>

#include "Platform.h"

namespace catalogue {

CsvReader::CsvReader(const std::filesystem::path& path) : filePath(path), file(path, std::ios::binary) {
    if (!file.is_open()) throw kelm::exception("Cannot read " + toUtf8(path));
    // `columnCount` is still 0 here, so the header's number of cells is not checked.
    if (!nextRow()) throw kelm::exception(toUtf8(path) + ": No header row");
    if (!rowFault.empty()) throw kelm::exception(position() + ": " + rowFault);

    columnCount = bounds.size() - 1;
    for (std::size_t column = 0; column < columnCount; ++column) {
        const std::string name(cell(column));
        // Columns without a name may repeat, and findColumn() does not find them.
        if (!name.empty() && !columns.emplace(name, column).second) {
            throw kelm::exception(position() + ": Two columns are named '" + name + "'");
        }
    }
}

std::optional<std::size_t> CsvReader::findColumn(std::string_view name) const {
    const auto found = columns.find(name);
    return found == columns.end() ? std::nullopt : std::optional(found->second);
}

bool CsvReader::nextRow() {
    // A row of commas only, such as ",,", has no text and counts as blank. A faulty row is
    // returned even if it has no text.
    do {
        if (!readRow()) return false;
    } while (cells.empty() && rowFault.empty());

    const std::size_t cellCount = bounds.size() - 1;
    if (rowFault.empty() && columnCount > 0 && cellCount != columnCount) {
        rowFault = "Expected " + std::to_string(columnCount) + " cells, found " + std::to_string(cellCount);
    }
    return true;
}

std::string_view CsvReader::cell(std::size_t column) const {
    // With "A-1Pump" in `cells` and the bounds 0, 3 and 7, cell 1 starts at 3 and has 4
    // characters.
    return std::string_view(cells).substr(bounds[column], bounds[column + 1] - bounds[column]);
}

std::string CsvReader::position() const {
    return toUtf8(filePath) + ", row " + std::to_string(rowNumber);
}

bool CsvReader::readLine() {
    if (std::getline(file, line)) return true;
    if (file.bad()) throw kelm::exception("Cannot read " + toUtf8(filePath));
    return false;
}

bool CsvReader::readRow() {
    if (!readLine()) return false;
    cells.clear();
    bounds.assign(1, 0);
    rowFault.clear();

    constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
    std::string_view rest = line;
    // The number goes up once a row, however many lines its quoted cells take.
    if (++rowNumber == 1 && rest.starts_with(byteOrderMark)) rest.remove_prefix(byteOrderMark.size());

    while (true) {
        const bool isQuoted = rest.starts_with('"');
        if (isQuoted) readQuotedCell(rest);
        const std::size_t comma = rest.find(',');
        std::string_view text = rest.substr(0, comma);
        // Where lines end in CR LF, getline() leaves the CR at the end of the last cell.
        if (comma == std::string_view::npos && text.ends_with('\r')) text.remove_suffix(1);
        if (isQuoted && !text.empty()) rowFault = "Text after a closing quote";
        if (std::ranges::count(text, '\r') > 0) rowFault = "Carriage return without a line feed";
        bounds.push_back(cells.append(text).size());
        if (comma == std::string_view::npos) return true;
        rest.remove_prefix(comma + 1);
    }
}

/// Leaves in `rest` what follows the closing quote, which may be on a later line.
void CsvReader::readQuotedCell(std::string_view& rest) {
    rest.remove_prefix(1);
    while (true) {
        const std::size_t quote = rest.find('"');
        cells.append(rest.substr(0, quote));
        if (quote != std::string_view::npos) {
            rest.remove_prefix(quote + 1);
            if (!rest.starts_with('"')) return;
            // A doubled quote stands for one, so "1/2"" valve" gives 1/2" valve.
            cells += '"';
            rest.remove_prefix(1);
        } else if (readLine()) {
            cells += '\n';
            // readLine() has overwritten `line`, so the old view must not be used any more.
            rest = line;
        } else {
            rowFault = "A quote is never closed, so the rest of the file is not converted";
            rest = {};
            return;
        }
    }
}

}  // namespace catalogue
