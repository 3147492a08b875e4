/*
 * Reads the five CSV tables into one IsoTables and stops at the first row or cell that breaks a
 * rule, so the builders can index by step, range and grade. StepRows turns the bounds of a row
 * into an index and can note which steps have been seen. ReadGradeTable uses it for the two tables
 * with a column per grade, while the fundamental and general loaders use it directly. Errors carry
 * the path and a line of the table.
 */
#include "iso_tables.h"

#include <set>

#include "csv_table.h"
#include "data_error.h"
#include "engine/records.h"
#include "letters.h"

namespace datagen {
namespace {

constexpr Tenths TenthsPerMicrometre = 10;

std::string Bounds(const SizeStep& step) {
    return "over " + TenthsText(step.Over) + " up to " + TenthsText(step.UpTo) + " mm";
}

std::string GradeColumn(int grade) { return "IT" + std::to_string(grade); }

// Maps the over_mm/upto_mm cells of a row to one of `steps`, and checks that no
// other row of the same table had them (for tables with one row per step).
class StepRows {
public:
    // Keeps a reference to the table and a view of the steps, so both must outlive this object.
    // The loaders pass their local table and one of the static lists of size_ranges.h.
    StepRows(const CsvTable& table, std::span<const SizeStep> steps, std::string what)
        : table_(table), steps_(steps), what_(std::move(what)), firstLine_(steps.size(), 0) {}

    // Both bounds must match a listed step exactly. A row over 10 up to 18 mm is a main step but
    // not a size range, since the ranges split there at 14.
    std::size_t StepOf(const CsvRow& row) const {
        const auto& path = table_.Path();
        const SizeStep bounds{ParseRequiredTenths(table_.Field(row, "over_mm"), path, row.Line, "over_mm"),
                              ParseRequiredTenths(table_.Field(row, "upto_mm"), path, row.Line, "upto_mm")};
        const auto step = FindStep(steps_, bounds.Over, bounds.UpTo);
        if (!step) throw DataError(path, row.Line, "no " + what_ + " is " + Bounds(bounds));
        return *step;
    }

    // StepOf, for a table that has exactly one row per step.
    std::size_t UniqueStepOf(const CsvRow& row) {
        const auto step = StepOf(row);
        if (firstLine_[step] != 0)
            throw DataError(table_.Path(), row.Line,
                            "second row " + Bounds(steps_[step]) + " (first at line " +
                                std::to_string(firstLine_[step]) + ")");
        firstLine_[step] = row.Line;
        return step;
    }

    // After all rows: every step must have had its row.
    void CheckAllPresent() const {
        for (std::size_t i = 0; i < steps_.size(); ++i) {
            if (firstLine_[i] == 0)
                throw DataError(table_.Path(), table_.LastLine(), "no row " + Bounds(steps_[i]));
        }
    }

private:
    const CsvTable& table_;
    std::span<const SizeStep> steps_;
    std::string what_;
    // Per step, the line of its first row, filled by UniqueStepOf alone; 0 means no row so far.
    std::vector<std::size_t> firstLine_;
};

// A table of one row per main size step, its bounds in over_mm and upto_mm,
// and one column per grade from First to Last. Each cell is parsed (blank:
// none), then given to the table's own check, then, for a grade from 5 up,
// checked to be whole micrometres: the data file stores those grades in
// micrometres. Gives each row's step, line and cells.
struct GradeRow {
    std::size_t Step = 0;
    std::size_t Line = 0;
    GradeValues Cells{};
};

// checkCell runs on blank cells as well, so the caller decides whether a blank is allowed. With
// everyStep false, a step may lack a row and then does not appear in the result.
template <class CheckCell>
std::vector<GradeRow> ReadGradeTable(const std::string& path, int first, int last, CheckCell checkCell,
                                     bool everyStep) {
    std::vector<std::string> columns = {"over_mm", "upto_mm"};
    for (int g = first; g <= last; ++g) columns.push_back(GradeColumn(g));
    const auto table = CsvTable::Read(path, columns);
    StepRows steps(table, MainSteps(), "main size step");
    std::vector<GradeRow> rows;
    for (const auto& row : table.Rows()) {
        GradeRow read{steps.UniqueStepOf(row), row.Line, {}};
        for (int g = first; g <= last; ++g) {
            const auto column = GradeColumn(g);
            const auto value = ParseTenths(table.Field(row, column), table.Path(), row.Line, column);
            checkCell(value, table.Path(), row.Line, column);
            // Values are in tenths, so 12.5 arrives as 125 and leaves 5 over: refused for grade 5,
            // kept for grade 4.
            if (value && g >= 5 && *value % TenthsPerMicrometre != 0)
                throw DataError(table.Path(), row.Line, column + " = " + TenthsText(*value) +
                                                            " is not a whole micrometre");
            // Grades outside first to last keep their empty optional, so the Δ of grade 9 looks
            // just like a blank cell.
            read.Cells[static_cast<std::size_t>(g)] = value;
        }
        rows.push_back(read);
    }
    if (everyStep) steps.CheckAllPresent();
    return rows;
}

// Every main step has its IT1..IT18, each a positive number.
void LoadItGrades(IsoTables& tables) {
    const auto positive = [](const std::optional<Tenths>& value, const std::string& path, std::size_t line,
                             const std::string& column) {
        if (!value) throw DataError(path, line, "column " + column + " is empty");
        if (*value <= 0) throw DataError(path, line, column + " must be positive");
    };
    for (const GradeRow& row : ReadGradeTable(tables.ItGradesPath, MinGrade, MaxGrade, positive, true)) {
        tables.ItLine[row.Step] = row.Line;
        for (int g = MinGrade; g <= MaxGrade; ++g) {
            tables.It[row.Step][static_cast<std::size_t>(g)] = *row.Cells[static_cast<std::size_t>(g)];
        }
    }
}

// Δ exists for IT3..IT8 and only up to 500 mm; steps without a row have none.
void LoadDelta(IsoTables& tables) {
    constexpr int FirstDeltaGrade = 3;
    constexpr int LastDeltaGrade = 8;
    const auto notNegative = [](const std::optional<Tenths>& value, const std::string& path, std::size_t line,
                                const std::string& column) {
        if (value && *value < 0) throw DataError(path, line, column + " must not be negative");
    };
    for (const GradeRow& row : ReadGradeTable(tables.DeltaPath, FirstDeltaGrade, LastDeltaGrade, notNegative, false)) {
        // Assigning the cells marks the step as having a row even if they are all blank. The
        // tolerance builder tells the two apart: where a rule adds Δ, a missing row is an error,
        // but a blank cell gives a record without values.
        tables.Delta[row.Step] = row.Cells;
    }
}

bool ParseYesNo(const std::string& text, const std::string& file, std::size_t line, const std::string& column) {
    if (text == "yes") return true;
    if (text == "no") return false;
    throw DataError(file, line, "'" + text + "' in column " + column + " is neither yes nor no");
}

// Keeps the choice of row for a grade unambiguous: within one letter and range, two rows of the
// same kind may not share a grade.
void CheckNoOverlap(const FundamentalRows& rows, const FundamentalRow& added, const std::string& file) {
    for (const auto& row : rows) {
        // A single-grade row may overlap a row of several grades, because RowFor prefers the
        // single one: "IT6" beside "all" is accepted.
        if (row.Rule.SingleGrade != added.Rule.SingleGrade) continue;
        if (row.Rule.Grades == added.Rule.Grades)
            throw DataError(file, added.Line, "duplicate of line " + std::to_string(row.Line));
        // "<=IT8" and ">IT7" share bit 8, so the later row is refused with grade 8 in the message.
        const auto common = row.Rule.Grades & added.Rule.Grades;
        for (int g = MinGrade; g <= MaxGrade; ++g) {
            if (common.test(static_cast<std::size_t>(g)))
                throw DataError(file, added.Line, "holds for grade " + std::to_string(g) + " as line " +
                                                      std::to_string(row.Line) + " does");
        }
    }
}

void LoadFundamental(FundamentalTable& target, std::uint8_t Hole) {
    std::vector<std::string> columns = {"over_mm", "upto_mm", "letter", "which", "grade_rule", "value_um"};
    if (Hole) columns.push_back("add_delta");
    const auto table = CsvTable::Read(target.Path, columns);
    const auto& path = table.Path();
    StepRows ranges(table, ToleranceRanges(), "size range");
    // JS and js are left out, so a row for them is refused; their limits come from the IT grades
    // alone.
    std::set<std::string> tabulated;
    for (const auto& letter : FullLetters(Hole)) {
        if (!IsSymmetricLetter(letter)) tabulated.insert(letter);
    }
    for (const auto& row : table.Rows()) {
        const auto& letter = table.Field(row, "letter");
        if (tabulated.count(letter) == 0)
            throw DataError(path, row.Line, "'" + letter + "' is not a tabulated " +
                                                (Hole ? "hole" : "shaft") + " letter");
        // StepOf, not UniqueStepOf: a letter and range may have several rows, one per grade rule,
        // and every letter repeats the ranges.
        const auto range = ranges.StepOf(row);
        const auto& which = table.Field(row, "which");
        // The letter already decides this text, so the column serves as a cross-check: a hole row
        // for K must say ES, one for F must say EI.
        const auto expected = FundamentalName(Hole, letter);
        if (which != expected)
            throw DataError(path, row.Line, "letter " + letter + " has its fundamental deviation in " + expected +
                                                ", not '" + which + "'");
        FundamentalRow parsed;
        parsed.Line = row.Line;
        parsed.Rule = ParseGradeRule(table.Field(row, "grade_rule"), path, row.Line);
        // A blank value still makes a row: it satisfies the presence check below and gives records
        // without limits for its grades.
        parsed.Value = ParseTenths(table.Field(row, "value_um"), path, row.Line, "value_um");
        if (Hole) {
            parsed.AddDelta = ParseYesNo(table.Field(row, "add_delta"), path, row.Line, "add_delta");
            if (parsed.AddDelta && which != "ES")
                throw DataError(path, row.Line, "delta is added only to ES");
        }
        auto& rows = target.Rows[letter][range];
        CheckNoOverlap(rows, parsed, path);
        rows.push_back(parsed);
    }
    // Requires at least one row per letter and range, not a rule for each grade; a grade that no
    // rule covers gets no value in the data file. The tolerance builder relies on this when it
    // looks up a letter with at().
    for (const auto& letter : FullLetters(Hole)) {
        if (!tabulated.count(letter)) continue;
        const auto found = target.Rows.find(letter);
        for (std::size_t r = 0; r < ToleranceRangeCount; ++r) {
            if (found == target.Rows.end() || found->second[r].empty())
                throw DataError(path, table.LastLine(),
                                "no row for letter " + letter + " " + Bounds(ToleranceRanges()[r]));
        }
    }
}

void LoadGeneral(IsoTables& tables) {
    std::vector<std::string> columns = {"over_mm", "upto_mm"};
    for (char c : GeneralClasses()) columns.emplace_back(1, c);
    const auto table = CsvTable::Read(tables.GeneralPath, columns);
    StepRows ranges(table, GeneralRanges(), "range of ISO 2768-1");
    for (const auto& row : table.Rows()) {
        const auto range = ranges.UniqueStepOf(row);
        for (std::size_t c = 0; c < GeneralClasses().size(); ++c) {
            const std::string column(1, GeneralClasses()[c]);
            const auto value = ParseTenths(table.Field(row, column), table.Path(), row.Line, column);
            if (value && *value <= 0) throw DataError(table.Path(), row.Line, "column " + column + " must be positive");
            if (value && *value % TenthsPerMicrometre != 0)
                throw DataError(table.Path(), row.Line, "column " + column + " = " + TenthsText(*value) +
                                                            " is not a whole micrometre");
            // BuildGeneralFile relies on this limit when it narrows the value to 32 bits. The mark
            // is in micrometres, so it is scaled to tenths for the comparison, and widened first
            // so that the product is formed in 64 bits.
            if (value && *value >= Tenths{NoGeneralValue} * TenthsPerMicrometre)
                throw DataError(table.Path(), row.Line, "column " + column + " = " + TenthsText(*value) +
                                                            " reaches the no-value mark " +
                                                            std::to_string(NoGeneralValue));
            tables.General[range][c] = value;
        }
    }
    ranges.CheckAllPresent();
}

}  // namespace

const std::array<char, 4>& GeneralClasses() {
    static constexpr std::array<char, 4> classes = {'f', 'm', 'c', 'v'};
    return classes;
}

IsoTables LoadIsoTables(const std::string& directory) {
    IsoTables tables;
    const auto in = [&](const char* name) { return directory + "/" + name; };
    tables.ItGradesPath = in("it_grades.csv");
    tables.DeltaPath = in("delta.csv");
    tables.Shafts.Path = in("shaft_fundamental.csv");
    tables.Holes.Path = in("hole_fundamental.csv");
    tables.GeneralPath = in("iso2768_linear.csv");
    // The paths must be set before this point, as each loader opens its table by the stored path.
    // The tolerance builder also names them in its messages.
    LoadItGrades(tables);
    LoadDelta(tables);
    LoadFundamental(tables.Shafts, 0);
    LoadFundamental(tables.Holes, 1);
    LoadGeneral(tables);
    return tables;
}

}  // namespace datagen
