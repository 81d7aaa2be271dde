#pragma once

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace catalogue {

/// Reads a CSV file (RFC 4180) with a header row, one row at a time. It also takes a byte order mark, lines that end
/// without a carriage return, and a quote within an unquoted cell, as in `1/2" valve`.
class CsvReader {
public:
    /// Reads the header. Throws `kelm::exception` when the file cannot be read or the header is of no use.
    explicit CsvReader(const std::filesystem::path& path);

    const std::filesystem::path& path() const { return filePath; }

    std::optional<std::size_t> findColumn(std::string_view name) const;

    /// Goes to the next row that is not blank; false at the end. Throws `kelm::exception` when reading fails.
    bool nextRow();

    /// What is wrong with the row, or the empty text. Only a row without a fault has cells.
    const std::string& fault() const { return rowFault; }

    /// Valid until the next row.
    std::string_view cell(std::size_t column) const;

    /// "pumps.csv, row 2". Rows count as in a spreadsheet: from 1, with the header and the blank ones.
    std::string position() const;

private:
    bool readLine();
    bool readRow();
    void readQuotedCell(std::string_view& rest);

    std::filesystem::path filePath;
    std::ifstream file;
    std::map<std::string, std::size_t, std::less<>> columns;
    std::size_t columnCount = 0;

    std::size_t rowNumber = 0;
    std::string line;
    std::string cells;                ///< The row's cells, one after the other ...
    std::vector<std::size_t> bounds;  ///< ... where cell i runs from bound i to bound i + 1.
    std::string rowFault;
};

}  // namespace catalogue
