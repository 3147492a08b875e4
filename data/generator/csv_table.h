#pragma once
// A CSV file read whole: a header line of column names, then rows of plain
// comma-separated fields (the tables hold no quoted fields). Every row keeps
// its line number so that later checks can point at it.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace datagen {

struct CsvRow {
    std::size_t Line = 0;
    std::vector<std::string> Fields;
};

class CsvTable {
public:
    // Reads `path`; every name in `requiredColumns` must be in the header and
    // every row must have exactly as many fields as the header. Blank lines are
    // skipped. Throws DataError.
    static CsvTable Read(const std::string& path, const std::vector<std::string>& requiredColumns);

    const std::string& Path() const { return path_; }
    const std::vector<CsvRow>& Rows() const { return rows_; }
    // The number of the last line of the file: where a missing row is reported.
    std::size_t LastLine() const { return lastLine_; }
    // The field of `row` in the named column (which must be a required one).
    const std::string& Field(const CsvRow& row, std::string_view column) const;

private:
    std::string path_;
    std::vector<std::string> header_;
    std::vector<CsvRow> rows_;
    std::size_t lastLine_ = 0;
};

}  // namespace datagen
