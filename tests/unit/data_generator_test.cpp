// The data generator pasmir_datagen: the build's data files are the committed
// ones, byte for byte, and a fault in any ISO table stops the generator with
// "file:line: message" before it writes anything.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/fixture_files.h"

namespace fs = std::filesystem;

namespace {

// The committed data files lie directly in this directory and the ISO tables they are generated
// from in its subdirectory iso.
const std::string SourceDataDir = PASMIR_DATA_DIR;
const std::string BuiltDataDir = PASMIR_BUILT_DATA_DIR;
// Every program of the build, the generator too, lies beside the data files.
const std::string Generator = BuiltDataDir + "/pasmir_datagen";

const char* const DataFiles[] = {"pasmir.dan", "t_ogolne.dan"};
// The generator needs all five in its table directory, so the tests below copy along this list
// even when just one table matters to them.
const char* const IsoTables[] = {"it_grades.csv", "delta.csv", "shaft_fundamental.csv", "hole_fundamental.csv",
                                 "iso2768_linear.csv"};

// Makes one shell word of a path, whatever spaces or signs it holds. Nothing is special to the
// shell between single quotes except the quote itself, so each one closes the word, adds an
// escaped quote and opens it again.
std::string Quoted(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// exitStatus stays -1 when no shell could be started or the command did not exit normally, a value
// no real exit status has.
struct GeneratorRun {
    int exitStatus = -1;
    std::string errors;  // what it wrote to stderr
};

// Runs the generator through the shell and waits for it. Its stderr goes to a file in scratch, so
// callers give an output directory below scratch, where that file does not count among the
// generator's own.
GeneratorRun RunGenerator(const TempDir& scratch, const std::string& tableDir, const std::string& outputDir) {
    const std::string errorFile = scratch.File("stderr.txt");
    const std::string command =
        Quoted(Generator) + " " + Quoted(tableDir) + " " + Quoted(outputDir) + " >/dev/null 2>" + Quoted(errorFile);
    const int status = std::system(command.c_str());
    GeneratorRun run;
    // std::system returns a wait status, not the exit status, so it has to be decoded first.
    if (status != -1 && WIFEXITED(status)) run.exitStatus = WEXITSTATUS(status);
    std::ifstream in(errorFile);
    run.errors.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return run;
}

// The iterator leaves out just "." and "..", so hidden files are listed too, and a temporary file
// with a leading dot would be noticed.
std::set<std::string> FilesIn(const std::string& directory) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(directory)) names.insert(entry.path().filename().string());
    return names;
}

// Line ends are dropped, and the line at index i is line i + 1 of the file, which is how ApplyEdit
// gets the number to expect.
std::vector<std::string> ReadLines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

void WriteLines(const std::string& path, const std::vector<std::string>& lines) {
    std::ofstream out(path);
    for (const auto& line : lines) out << line << "\n";
}

TEST(DataGenerator, BuildReproducesTheCommittedDataFilesByteForByte) {
    for (const char* name : DataFiles) {
        SCOPED_TRACE(name);
        const auto built = ReadBytes(BuiltDataDir + "/" + name);
        const auto committed = ReadBytes(SourceDataDir + "/" + name);
        // Two empty files would compare equal, so the committed one must hold something for the
        // next check to mean anything.
        EXPECT_FALSE(committed.empty());
        // Compared as a bool, so that a failure prints the two sizes instead of both files' bytes.
        EXPECT_TRUE(built == committed) << "the build made " << built.size() << " bytes, the committed file has "
                                        << committed.size();
    }
}

TEST(DataGenerator, WritesExactlyTheTwoFilesAndLeavesNoTemporaryBehind) {
    TempDir scratch;
    const auto output = scratch.Path() / "out";
    fs::create_directory(output);
    const auto run = RunGenerator(scratch, SourceDataDir + "/iso", output.string());
    EXPECT_EQ(run.exitStatus, 0) << run.errors;
    // A successful run must also be silent on stderr; its stdout is discarded by RunGenerator.
    EXPECT_EQ(run.errors, "");
    EXPECT_EQ(FilesIn(output.string()), (std::set<std::string>{"pasmir.dan", "t_ogolne.dan"}));
    for (const char* name : DataFiles)
        EXPECT_TRUE(ReadBytes((output / name).string()) == ReadBytes(SourceDataDir + "/" + name)) << name;
}

enum class Edit { Replace, Remove, Duplicate, Append };
// Where the fault is reported: on the edited (or appended, or repeated) line,
// or, for a row that is missing, on the last line of the file.
enum class ReportedAt { EditedLine, LastLine };

// One fault put into otherwise unchanged tables. lineStart is null for Append, and text is null
// for Remove and Duplicate, which need no new line.
struct Malformation {
    // Used unchanged as the test's name, so it must be unique and made of letters and digits.
    const char* name;
    const char* table;
    Edit edit;
    const char* lineStart;  // the first line that starts with this is edited (not for Append)
    const char* text;       // the new line (Replace, Append)
    ReportedAt at;
    // Matched anywhere in the output, so a case can stop short of a part that varies, such as the
    // line number after "duplicate of line".
    const char* message;    // part of the message after "file:line: "
};

// Failure messages name the case instead of dumping its bytes.
void PrintTo(const Malformation& c, std::ostream* os) { *os << c.name; }

const Malformation Malformations[] = {
    {"ItGradesHeaderWithoutAColumn", "it_grades.csv", Edit::Replace, "over_mm,",
     "over_mm,upto_mm,IT1,IT2,IT3,IT4,IT5,IT6,ITx,IT8,IT9,IT10,IT11,IT12,IT13,IT14,IT15,IT16,IT17,IT18",
     ReportedAt::EditedLine, "missing column 'IT7'"},
    {"ItGradesRowWithoutItsLastField", "it_grades.csv", Edit::Replace, "3,6,",
     "3,6,1,1.5,2.5,4,5,8,12,18,30,48,75,120,180,300,480,750,1200", ReportedAt::EditedLine,
     "missing column 'IT18'"},
    {"ItGradesValueNotANumber", "it_grades.csv", Edit::Replace, "3,6,",
     "3,6,1,1.5,2.5,4,5,8,1x2,18,30,48,75,120,180,300,480,750,1200,1800", ReportedAt::EditedLine,
     "'1x2' in column IT7 is not a number"},
    {"ItGradesStepOutsideTheRanges", "it_grades.csv", Edit::Replace, "2500,3150,",
     "2500,3200,26,36,50,68,96,135,210,330,540,860,1350,2100,3300,5400,8600,13500,21000,33000",
     ReportedAt::EditedLine, "no main size step is over 2500 up to 3200 mm"},
    {"ItGradesStepTwice", "it_grades.csv", Edit::Duplicate, "6,10,", nullptr, ReportedAt::EditedLine,
     "second row over 6 up to 10 mm"},
    {"ItGradesStepMissing", "it_grades.csv", Edit::Remove, "10,18,", nullptr, ReportedAt::LastLine,
     "no row over 10 up to 18 mm"},
    {"DeltaValueNotANumber", "delta.csv", Edit::Replace, "30,50,", "30,50,1.5,3,4,5,nine,14",
     ReportedAt::EditedLine, "'nine' in column IT7 is not a number"},
    {"DeltaRowWithAFieldTooMany", "delta.csv", Edit::Replace, "30,50,", "30,50,1.5,3,4,5,9,14,1",
     ReportedAt::EditedLine, "9 fields, the header has only 8"},
    {"ShaftValueNotANumber", "shaft_fundamental.csv", Edit::Replace, "40,50,g,", "40,50,g,es,all,-9a,",
     ReportedAt::EditedLine, "'-9a' in column value_um is not a number"},
    {"ShaftValueFinerThanATenth", "shaft_fundamental.csv", Edit::Replace, "40,50,g,", "40,50,g,es,all,-9.25,",
     ReportedAt::EditedLine, "is not a whole number of tenths"},
    {"ShaftRowBeyondTheLastRange", "shaft_fundamental.csv", Edit::Append, nullptr, "3150,3500,a,es,all,-100,",
     ReportedAt::EditedLine, "no size range is over 3150 up to 3500 mm"},
    {"ShaftRowAcrossTwoRanges", "shaft_fundamental.csv", Edit::Replace, "40,50,g,", "40,55,g,es,all,-9,",
     ReportedAt::EditedLine, "no size range is over 40 up to 55 mm"},
    {"ShaftLetterMissingInARange", "shaft_fundamental.csv", Edit::Remove, "0,3,t,", nullptr,
     ReportedAt::LastLine, "no row for letter t over 0 up to 3 mm"},
    {"ShaftRowTwice", "shaft_fundamental.csv", Edit::Duplicate, "40,50,g,", nullptr, ReportedAt::EditedLine,
     "duplicate of line"},
    {"ShaftUnknownGradeRule", "shaft_fundamental.csv", Edit::Replace, "40,50,g,", "40,50,g,es,IT19,-9,",
     ReportedAt::EditedLine, "unknown grade rule 'IT19'"},
    {"ShaftWrongDeviationKind", "shaft_fundamental.csv", Edit::Replace, "40,50,g,", "40,50,g,ei,all,-9,",
     ReportedAt::EditedLine, "letter g has its fundamental deviation in es"},
    {"ShaftSymmetricLetterInTheTable", "shaft_fundamental.csv", Edit::Replace, "40,50,g,", "40,50,js,ei,all,0,",
     ReportedAt::EditedLine, "'js' is not a tabulated shaft letter"},
    {"HoleAddDeltaNeitherYesNorNo", "hole_fundamental.csv", Edit::Replace, "40,50,K,ES,<=IT8,",
     "40,50,K,ES,<=IT8,-2,maybe,", ReportedAt::EditedLine, "'maybe' in column add_delta is neither yes nor no"},
    {"HoleRulesOverlap", "hole_fundamental.csv", Edit::Replace, "40,50,K,ES,>IT8,", "40,50,K,ES,>IT7,,no,",
     ReportedAt::EditedLine, "holds for grade 8 as line"},
    {"HoleDeltaWhereNoneIsTabulated", "hole_fundamental.csv", Edit::Replace, "500,560,M,ES,<=IT8,",
     "500,560,M,ES,<=IT8,-26,yes,", ReportedAt::EditedLine, "has no row over 500 up to 630 mm"},
    {"HoleValueThatWouldReadAsNoValue", "hole_fundamental.csv", Edit::Replace, "0,3,A,",
     "0,3,A,EI,all,100000,no,", ReportedAt::EditedLine, "equals the no-value mark 100000"},
    {"GeneralRangeOutsideTheTable", "iso2768_linear.csv", Edit::Replace, "0.5,3,", "0,3,50,100,200,",
     ReportedAt::EditedLine, "no range of ISO 2768-1 is over 0 up to 3 mm"},
    {"GeneralValueThatWouldReadAsNoValue", "iso2768_linear.csv", Edit::Replace, "2000,4000,",
     "2000,4000,10000,2000,4000,8000", ReportedAt::EditedLine, "reaches the no-value mark 10000"},
    {"GeneralValueNotWholeMicrometres", "iso2768_linear.csv", Edit::Replace, "30,120,", "30,120,150.5,300,800,1500",
     ReportedAt::EditedLine, "column f = 150.5 is not a whole micrometre"},
    {"GeneralRangeMissing", "iso2768_linear.csv", Edit::Remove, "400,1000,", nullptr, ReportedAt::LastLine,
     "no row over 400 up to 1000 mm"},
};

class MalformedTable : public ::testing::TestWithParam<Malformation> {
protected:
    // Copies the project's tables into scratch/iso with the one edit applied;
    // returns the line number the generator must report.
    std::size_t WriteEditedTables(const Malformation& m) {
        fs::create_directory(tableDir_);
        // Line numbers start at 1, so 0 is free to mean that no edit was made.
        std::size_t reportedLine = 0;
        for (const char* table : IsoTables) {
            auto lines = ReadLines(SourceDataDir + "/iso/" + table);
            // The edit changes lines in place and must come before they are written. The other
            // four tables are copied as they are.
            if (std::string(table) == m.table) reportedLine = ApplyEdit(m, lines);
            WriteLines(tableDir_ + "/" + table, lines);
        }
        EXPECT_NE(reportedLine, 0u) << "unknown table " << m.table;
        return reportedLine;
    }

    // Changes lines as the case asks and returns the 1-based number of the line to be reported, or
    // 0 if the line to edit was not found.
    static std::size_t ApplyEdit(const Malformation& m, std::vector<std::string>& lines) {
        std::size_t edited = lines.size();
        if (m.edit != Edit::Append) {
            for (edited = 0; edited < lines.size() && lines[edited].rfind(m.lineStart, 0) != 0;) ++edited;
            if (edited == lines.size()) {
                ADD_FAILURE() << "no line starts with " << m.lineStart;
                return 0;
            }
        }
        switch (m.edit) {
            case Edit::Replace: lines[edited] = m.text; break;
            // Afterwards edited points at the row that followed, so the cases that remove a row
            // expect the report on the last line instead.
            case Edit::Remove: lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(edited)); break;
            case Edit::Duplicate:
                lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(edited), lines[edited]);
                // The copy went in before the original. The second of the two is the one reported,
                // so edited moves on to it.
                ++edited;
                break;
            case Edit::Append: lines.push_back(m.text); break;
        }
        // The size is taken after the edit: a removed row makes the last line's number one
        // smaller.
        return m.at == ReportedAt::LastLine ? lines.size() : edited + 1;
    }

    // Must stay the first member: the initialisers of the two paths below use it, and members are
    // initialised in the order of declaration.
    TempDir scratch_;
    std::string tableDir_ = scratch_.File("iso");
    std::string outputDir_ = scratch_.File("out");
};

TEST_P(MalformedTable, StopsWithFileAndLineAndWritesNoFile) {
    const auto& m = GetParam();
    const std::size_t line = WriteEditedTables(m);
    // The directory exists and is empty before the run, so whatever is found in it later was put
    // there by the generator.
    fs::create_directory(outputDir_);

    const auto run = RunGenerator(scratch_, tableDir_, outputDir_);

    EXPECT_NE(run.exitStatus, 0);
    // The generator is expected to name the table by the directory it was given, so the location
    // is built from the same tableDir_.
    const std::string location = tableDir_ + "/" + m.table + ":" + std::to_string(line) + ": ";
    EXPECT_EQ(run.errors.rfind(location, 0), 0u) << "expected " << location << "..., got: " << run.errors;
    EXPECT_NE(run.errors.find(m.message), std::string::npos) << run.errors;
    // One line end means one message: the generator stops at the first fault and adds nothing
    // after it.
    EXPECT_EQ(std::count(run.errors.begin(), run.errors.end(), '\n'), 1) << run.errors;
    EXPECT_TRUE(FilesIn(outputDir_).empty());
}

INSTANTIATE_TEST_SUITE_P(IsoTables, MalformedTable, ::testing::ValuesIn(Malformations),
                         [](const auto& info) { return std::string(info.param.name); });

// The general table is read last: a fault there must not leave a new
// pasmir.dan behind either, and the data files already there stay as they were.
TEST(DataGenerator, AFaultLeavesTheDataFilesAlreadyThereUntouched) {
    TempDir scratch;
    const std::string tableDir = scratch.File("iso");
    const std::string outputDir = scratch.File("out");
    fs::create_directory(tableDir);
    fs::create_directory(outputDir);
    for (const char* table : IsoTables) fs::copy_file(SourceDataDir + "/iso/" + table, tableDir + "/" + table);
    // The table keeps its header and first range only, so the next range, over 3 up to 6 mm, is
    // missing and is reported on the last line, 2. The empty last field stands for class v and is
    // not itself the fault.
    WriteLines(tableDir + "/iso2768_linear.csv", {"over_mm,upto_mm,f,m,c,v", "0.5,3,50,100,200,"});
    // Three bytes that no generated file would consist of, so any rewriting of the old files
    // shows.
    const std::vector<std::uint8_t> earlier = {1, 2, 3};
    for (const char* name : DataFiles) WriteBytes(outputDir + "/" + name, earlier);

    const auto run = RunGenerator(scratch, tableDir, outputDir);

    EXPECT_NE(run.exitStatus, 0);
    EXPECT_NE(run.errors.find("iso2768_linear.csv:2: no row over 3 up to 6 mm"), std::string::npos) << run.errors;
    EXPECT_EQ(FilesIn(outputDir), (std::set<std::string>{"pasmir.dan", "t_ogolne.dan"}));
    for (const char* name : DataFiles) EXPECT_EQ(ReadBytes(outputDir + "/" + name), earlier) << name;
}

TEST(DataGenerator, AMissingTableIsNamed) {
    TempDir scratch;
    const std::string tableDir = scratch.File("iso");
    const std::string outputDir = scratch.File("out");
    fs::create_directory(tableDir);
    fs::create_directory(outputDir);
    for (const char* table : IsoTables) {
        if (std::string(table) != "delta.csv") fs::copy_file(SourceDataDir + "/iso/" + table, tableDir + "/" + table);
    }

    const auto run = RunGenerator(scratch, tableDir, outputDir);

    EXPECT_NE(run.exitStatus, 0);
    // There is no line number, since nothing could be read. The whole output is compared, so no
    // second message may follow.
    EXPECT_EQ(run.errors, tableDir + "/delta.csv: cannot open the file\n");
    EXPECT_TRUE(FilesIn(outputDir).empty());
}

}  // namespace
