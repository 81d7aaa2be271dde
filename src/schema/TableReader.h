#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "Core/Exception.h"
#include "Core/Text.h"

namespace kelm::ifc::def {

/// Walks the records of a table of tab-separated columns. A copy remembers a record, for a later visit.
class TableReader {
public:
    /// Both texts must outlive the reader.
    TableReader(std::string_view tableName, std::string_view table) : name(tableName), remainingLines(table) {}

    /// Moves to the next line that is not empty; false at the end.
    bool nextRecord() {
        do {
            if (remainingLines.empty()) return false;
            remainingColumns = cut(remainingLines, '\n');
            if (remainingColumns.ends_with('\r')) remainingColumns.remove_suffix(1);
            ++line;
        } while (remainingColumns.empty());
        return true;
    }

    std::string_view nextColumn() {
        const std::string_view column = cut(remainingColumns, '\t');
        if (column.empty()) fail("a column is missing");
        return column;
    }

    /// The items of the next column.
    std::vector<std::string_view> nextList() {
        const std::string_view column = nextColumn();
        return column == "-" ? std::vector<std::string_view>() : text::split(column, ' ');
    }

    void expectEnd() const {
        if (!remainingColumns.empty()) fail("too many columns");
    }

    template <class... Pieces>
    [[noreturn]] void fail(const Pieces&... problem) const {
        throw exception(text::concat("Malformed table ", name, ", line ", std::to_string(line), ": ", problem...));
    }

private:
    static std::string_view cut(std::string_view& text, char separator) {
        const std::string_view first = text.substr(0, text.find(separator));
        text.remove_prefix(std::min(first.size() + 1, text.size()));
        return first;
    }

    std::string_view name;
    std::string_view remainingLines;
    std::string_view remainingColumns;
    std::size_t line = 0;
};

}  // namespace kelm::ifc::def
