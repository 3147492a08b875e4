/*
 * Reads a CSV file in one pass: the first line that is not blank becomes the header, the later
 * ones rows. Read lets in a row only if its field count equals the header's, and Field relies on
 * that when it uses a column's place in the header as an index into the row.
 */
#include "csv_table.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

#include "data_error.h"

namespace datagen {
namespace {

std::string Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    // Without this return, substr would get npos as its start and throw.
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return std::string(text.substr(first, last - first + 1));
}

std::vector<std::string> SplitFields(std::string_view line) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    // Gives one field more than there are commas, empty ones included: "a,,b," gives "a", "", "b"
    // and "".
    while (true) {
        const auto comma = line.find(',', start);
        fields.push_back(Trimmed(line.substr(start, comma == std::string_view::npos ? comma : comma - start)));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return fields;
}

}  // namespace

CsvTable CsvTable::Read(const std::string& path, const std::vector<std::string>& requiredColumns) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw DataError(path, "cannot open the file");

    CsvTable table;
    table.path_ = path;
    std::string line;
    std::size_t number = 0;
    bool haveHeader = false;
    while (std::getline(in, line)) {
        ++number;
        // A file with CRLF line ends leaves the "\r" here. Trimmed does not remove it, so it would
        // stay in the last field and the last column's name would not be found.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Skipped only after being counted, so line numbers match the file. A line of bare commas
        // is not blank and is checked as a row.
        if (Trimmed(line).empty()) continue;
        auto fields = SplitFields(line);
        if (!haveHeader) {
            for (std::size_t i = 0; i < fields.size(); ++i) {
                // Searches just the names before i; reaching begin() + i means none is equal. Two
                // empty names also count as a repeat.
                if (std::find(fields.begin(), fields.begin() + i, fields[i]) != fields.begin() + i)
                    throw DataError(path, number, "column '" + fields[i] + "' appears twice in the header");
            }
            for (const auto& column : requiredColumns) {
                if (std::find(fields.begin(), fields.end(), column) == fields.end())
                    throw DataError(path, number, "missing column '" + column + "' in the header");
            }
            table.header_ = std::move(fields);
            haveHeader = true;
            continue;
        }
        // The field count is also the index of the first column left out: with 3 fields under 5
        // columns, header_[3] names the fourth.
        if (fields.size() < table.header_.size())
            throw DataError(path, number, "missing column '" + table.header_[fields.size()] + "' (" +
                                              std::to_string(fields.size()) + " fields, the header has " +
                                              std::to_string(table.header_.size()) + ")");
        if (fields.size() > table.header_.size())
            throw DataError(path, number, std::to_string(fields.size()) + " fields, the header has only " +
                                              std::to_string(table.header_.size()));
        table.rows_.push_back({number, std::move(fields)});
    }
    // getline ends the loop at the end of the file and on a read error alike; bad() tells the
    // error apart.
    if (in.bad()) throw DataError(path, number, "read error");
    if (!haveHeader) throw DataError(path, number == 0 ? 1 : number, "the file has no header line");
    table.lastLine_ = number;
    return table;
}

const std::string& CsvTable::Field(const CsvRow& row, std::string_view column) const {
    const auto it = std::find(header_.begin(), header_.end(), column);
    // Only required columns are asked for, and Read has checked that they exist.
    if (it == header_.end()) throw std::logic_error("column " + std::string(column) + " was not required");
    // The reference points into the row, so it is valid as long as the row is. The row must come
    // from this table, as the index is taken from this header.
    return row.Fields[static_cast<std::size_t>(it - header_.begin())];
}

}  // namespace datagen
