// The compute command without a window: which steps it shows, in which order,
// with which figures, for each mode and each message; where a file or conversion
// error stops it; and the text the clipboard and pasmir-calc write from its result.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/calc_state.h"
#include "engine/data_files.h"
#include "engine/record_file.h"
#include "engine/str_to_int.h"
#include "support/core_requests.h"
#include "support/fixture_files.h"
#include "core/compute_core.h"
#include "core/computed_result.h"
#include "core/panel_texts.h"
#include "core/sheet_content.h"

namespace {

// Every step as a line, the figures as the panel writes them at that moment.
class TraceSink : public ComputeSink {
public:
    // The tests compare this whole list, so a call that is missing, extra or out of order fails a
    // case.
    std::vector<std::string> Steps;

    void ClearResults() override { Steps.push_back("clear"); }
    void ShowTypedSize(const std::string& text) override { Steps.push_back("typed " + text); }
    void ShowHoleResult(const std::optional<SideValues>& values) override { Steps.push_back("hole " + Column(values)); }
    void ShowShaftResult(const std::optional<SideValues>& values) override {
        Steps.push_back("shaft " + Column(values));
    }
    void ShowFitResult(const FitValues& values) override {
        const FitTexts t = FitTextsOf(values, ",");
        Steps.push_back("fit " + t.First.Caption + t.First.Value + " " + t.Second.Caption + t.Second.Value);
    }
    // std::to_string shows the number; put into a stream, a std::uint8_t would come out as a
    // character.
    void ShowError(std::uint8_t kind) override { Steps.push_back("error " + std::to_string(kind)); }

private:
    // An empty optional is a side the panel leaves blank. For H7 at 50 the six figures read "50
    // +0,025 0 0,025 50,025 50": nominal, upper, lower, tolerance, largest, smallest.
    static std::string Column(const std::optional<SideValues>& values) {
        if (!values) return "blank";
        const SideTexts t = SideTextsOf(*values, ",");
        return t.Nominal + " " + t.Upper + " " + t.Lower + " " + t.Tolerance + " " + t.Max + " " + t.Min;
    }
};

// A case's name as a test name: letters and digits, the rest as '_'.
template <class Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    // googletest wants test names that are unique and hold only letters, digits and underscores.
    // Only lower-case letters are kept here, so two case names that differ just in capitals or
    // punctuation would clash: "general below 0,5" becomes "general_below_0_5".
    std::string name;
    for (const char* p = info.param.name; *p != '\0'; ++p) {
        name += (*p >= 'a' && *p <= 'z') || (*p >= '0' && *p <= '9') ? *p : '_';
    }
    return name;
}

enum class Raised { Nothing, ReadBeyondEnd, FileNotFound, Conversion };

struct CoreCase {
    const char* name;
    ComputeRequest request;
    std::vector<std::string> steps;
    Raised raised = Raised::Nothing;
};

std::ostream& operator<<(std::ostream& out, const CoreCase& c) { return out << c.name; }

// The fixture stores its records under these numbers and the lookup works from the size, so the
// two have to agree: 50 must lead to Range40_50 and General30_120, and 1 to General0_3.
constexpr std::uint8_t Range40_50 = 9;
constexpr std::uint8_t General30_120 = 4;
constexpr std::uint8_t General0_3 = 1;

// 50 + 0,025 = 50,025 is the largest hole; the shaft's limits are 50 - 0,009 = 49,991 and 50 -
// 0,025 = 49,975, its tolerance 0,025 - 0,009 = 0,016.
const std::string H7 = "hole 50 +0,025 0 0,025 50,025 50";
const std::string G6 = "shaft 50 -0,009 -0,025 0,016 49,991 49,975";

// Binds the global State to two small files written for the test, so the figures expected below
// depend on these records and not on the built tables.
class ComputeCore : public ::testing::TestWithParam<CoreCase> {
protected:
    void SetUp() override {
        ResetCalcState();
        // Deviations are in micrometres, so 25 shows as +0,025; the 12 of JS7, though, is expected
        // as 0,0125, half of the tolerance 0,025. H6 lacks its upper and f7 its lower figure, and
        // one missing figure is enough to leave the side without a value. H8 is in no record,
        // which gives the cases that read beyond the end.
        WriteToleranceFile(dir_.File("pasmir.dan"),
                           {MakeToleranceRecord(1, 7, "H", Range40_50, 25, 0),
                            MakeToleranceRecord(0, 6, "g", Range40_50, -9, -25),
                            MakeToleranceRecord(0, 6, "h", Range40_50, 0, -16),
                            MakeToleranceRecord(1, 7, "JS", Range40_50, 12, -12),
                            MakeToleranceRecord(0, 6, "js", Range40_50, 8, -8),
                            MakeToleranceRecord(1, 6, "H", Range40_50, NoValue, 0),
                            MakeToleranceRecord(0, 7, "f", Range40_50, -25, NoValue)});
        // Class v has a record without a value and class f has no record; both end in error 3, so
        // a missing record here is a message and not an exception as in the tolerance file.
        WriteGeneralFile(dir_.File("t_ogolne.dan"),
                         {MakeGeneralRecord('m', General30_120, 300), MakeGeneralRecord('v', General0_3, NoGeneralValue)});
        BindDataFiles(State, dir_.Path().string() + "/");
    }
    // State outlives the fixture and would keep its binding to dir_, which ends with it.
    void TearDown() override { ResetCalcState(); }

private:
    TempDir dir_;
};

TEST_P(ComputeCore, ShowsTheStepsOfTheMode) {
    const CoreCase& c = GetParam();
    TraceSink sink;
    Raised raised = Raised::Nothing;
    try {
        RunCompute(c.request, sink);
    } catch (const InOutError& error) {
        raised = error.ErrorCode() == IoErrorCode::ReadBeyondEnd ? Raised::ReadBeyondEnd
                 : error.ErrorCode() == IoErrorCode::FileNotFound ? Raised::FileNotFound
                                                                  : Raised::Nothing;
    } catch (const ConvertError&) {
        raised = Raised::Conversion;
    }
    EXPECT_EQ(sink.Steps, c.steps);
    EXPECT_EQ(raised, c.raised);
}

using request::Arbitrary;
using request::General;
using request::Normal;
using request::Single;

// A fit's first figure is the hole's upper less the shaft's lower deviation, its second the hole's
// lower less the shaft's upper. H7/g6: 0,025 + 0,025 = 0,05 and 0 + 0,009 = 0,009. JS7/h6: 0,0125
// + 0,016 = 0,0285 and -0,0125 - 0; a negative figure is written without its sign as interference,
// Wmax=0,0125. A side without a value gives error 1 and two blanks in the single mode, but error 3
// in its own place in a fit, and then no fit line follows.
INSTANTIATE_TEST_SUITE_P(
    EveryMode, ComputeCore,
    ::testing::Values(
        CoreCase{"single hole", Single("50", true, "H", "7"), {"clear", "typed 50", H7, "shaft blank"}},
        CoreCase{"single shaft", Single("50,0", false, "g", "6"), {"clear", "typed 50,0", "hole blank", G6}},
        CoreCase{"single two letters", Single("50", false, "js", "6"),
                 {"clear", "typed 50", "hole blank", "shaft 50 +0,008 -0,008 0,016 50,008 49,992"}},
        // The size is refused before the grade text is read: no conversion error.
        CoreCase{"single size refused", Single("", true, "H", "x"), {"clear", "error 1"}},
        CoreCase{"single above 3150", Single("3150,001", true, "H", "7"), {"clear", "error 1"}},
        CoreCase{"single without value", Single("50", true, "H", "6"),
                 {"clear", "typed 50", "error 1", "hole blank", "shaft blank"}},
        CoreCase{"single grade not a number", Single("50", true, "H", "7a"), {"clear"}, Raised::Conversion},
        CoreCase{"single record missing", Single("50", true, "H", "8"), {"clear"}, Raised::ReadBeyondEnd},
        CoreCase{"hole-basis fit", Normal("50", true, "H7", "g6"), {"clear", H7, G6, "fit Lmax=0,05 Lmin=0,009"}},
        CoreCase{"shaft-basis fit", Normal("50", false, "JS7", "h6"),
                 {"clear", "hole 50 +0,0125 -0,0125 0,025 50,0125 49,9875", "shaft 50 0 -0,016 0,016 50 49,984",
                  "fit Lmax=0,0285 Wmax=0,0125"}},
        CoreCase{"arbitrary fit", Arbitrary("50", "H", "7", "g", "6"), {"clear", H7, G6, "fit Lmax=0,05 Lmin=0,009"}},
        CoreCase{"fit size refused", Arbitrary("0", "H", "x", "g", "6"), {"clear", "error 1"}},
        CoreCase{"fit hole without value", Arbitrary("50", "H", "6", "g", "6"), {"clear", "error 3", G6}},
        CoreCase{"fit shaft without value", Arbitrary("50", "H", "7", "f", "7"), {"clear", H7, "error 3"}},
        CoreCase{"fit without values", Arbitrary("50", "H", "6", "f", "7"), {"clear", "error 3", "error 3"}},
        // The hole's lookup fails: the shaft is not looked up.
        CoreCase{"fit hole record missing", Arbitrary("50", "H", "8", "g", "6"), {"clear"}, Raised::ReadBeyondEnd},
        CoreCase{"fit shaft grade not a number", Arbitrary("50", "H", "7", "g", ""), {"clear"}, Raised::Conversion},
        CoreCase{"general", General("50", "m"),
                 {"clear", "hole 50 +0,3 -0,3 0,6 50,3 49,7", "shaft 50 +0,3 -0,3 0,6 50,3 49,7",
                  "fit Lmax=0,6 Wmax=0,6"}},
        CoreCase{"general below 0,5", General("0,3", "m"), {"clear", "error 2"}},
        CoreCase{"general zero", General("abc", "m"), {"clear", "error 1"}},
        CoreCase{"general negative", General("-5", "m"), {"clear", "error 1"}},
        CoreCase{"general without value", General("1", "v"), {"clear", "error 3"}},
        CoreCase{"general class without record", General("50", "f"), {"clear", "error 3"}},
        CoreCase{"no such mode", [] {
                     // A good single-field request changed only in its mode, so the lone "clear"
                     // is due to the mode and not to the size or grade.
                     ComputeRequest r = Single("50", true, "H", "7");
                     r.Mode = 4;
                     return r;
                 }(),
                 {"clear"}}),
    CaseName<CoreCase>);

// What the command leaves for the diagram is what the window draws: the
// flags and the zeroed pair of a side that was not computed, from one
// computation to the next; the fit it returns is exact.
TEST_F(ComputeCore, LeavesTheDiagramsFiguresAsTheWindowDoes) {
    TraceSink sink;
    // One DiagramFigures passes through all three computations, since what one leaves behind is
    // part of what is tested.
    DiagramFigures diagram;
    RunCompute(State, Single("50", false, "g", "6"), sink, diagram);
    EXPECT_FALSE(diagram.HoleValid);
    EXPECT_TRUE(diagram.ShaftValid);
    EXPECT_EQ(diagram.ShaftUpper, -0.009);
    const ComputedResult fit = RunCompute(State, Arbitrary("50", "H", "7", "f", "7"), sink, diagram);
    EXPECT_TRUE(diagram.HoleValid);
    EXPECT_FALSE(diagram.ShaftValid);
    EXPECT_EQ(diagram.HoleUpper, 0.025);
    // The record of f7 does hold an upper figure of -25, yet both shaft figures come out as 0
    // because the lower is missing.
    EXPECT_EQ(diagram.ShaftUpper, 0.0);
    EXPECT_EQ(diagram.ShaftLower, 0.0);
    EXPECT_FALSE(diagram.ValueFound);
    EXPECT_FALSE(fit.Fit.has_value());
    const ComputedResult general = RunCompute(State, General("50", "m"), sink, diagram);
    ASSERT_TRUE(general.Fit.has_value());
    // The fit counts tenths of a micrometre: 0,3 + 0,3 = 0,6 mm is 6000, and -0,3 - 0,3 is -6000.
    // The panel's Wmax=0,6 is that second figure without its sign.
    EXPECT_EQ(*general.Fit, (FitValues{6000, -6000}));
    EXPECT_EQ(diagram, (DiagramFigures{true, true, true, 0.3, -0.3, 0.3, -0.3}));
}

// A refused size in the single field leaves the flags of the computation
// before and zeroes only the pair of the side not asked for.
TEST_F(ComputeCore, RefusedSingleFieldSizeKeepsTheEarlierFlags) {
    TraceSink sink;
    DiagramFigures diagram;
    RunCompute(State, General("50", "m"), sink, diagram);
    // The hole is the side asked for, so its 0.3 and -0.3 stay from the general computation, while
    // the shaft's pair, the last two figures, becomes 0.
    RunCompute(State, Single("0", true, "H", "7"), sink, diagram);
    EXPECT_EQ(diagram, (DiagramFigures{true, true, true, 0.3, -0.3, 0.0, 0.0}));
}

// pasmir-calc's sheet draws what the command leaves from the start-up state,
// told from the result alone.
TEST_F(ComputeCore, TheFreshDiagramOfAResultIsWhatTheCommandLeaves) {
    for (const ComputeRequest& r :
         {Single("50", true, "H", "7"), Single("50", false, "g", "6"), Single("50", true, "H", "6"),
          Single("0", true, "H", "7"), Normal("50", true, "H7", "g6"), Arbitrary("50", "H", "6", "g", "6"),
          Arbitrary("50", "H", "7", "f", "7"), Arbitrary("50", "H", "6", "f", "7"), General("50", "m"),
          General("2", "v"), General("0.2", "m")}) {
        SCOPED_TRACE(RequestDesignation(r) + " at " + r.SizeText);
        TraceSink sink;
        // Declared inside the loop: FreshDiagramOf is given only the result, so figures left by an
        // earlier request could make the two differ.
        DiagramFigures diagram;
        const ComputedResult result = RunCompute(State, r, sink, diagram);
        EXPECT_EQ(FreshDiagramOf(result), diagram);
    }
}

// The basic field's grade is read before the mating field's, in either system,
// so with both unreadable the error names the basic one.
TEST_F(ComputeCore, NormalFitReadsTheBasicFieldsGradeFirst) {
    // The "x" is in the basic field both times: the hole H in the first request, the shaft h in
    // the second.
    for (const ComputeRequest& r : {Normal("50", true, "Hx", "gy"), Normal("50", false, "JSy", "hx")}) {
        TraceSink sink;
        try {
            RunCompute(r, sink);
            ADD_FAILURE() << "no conversion error";
        } catch (const ConvertError& error) {
            EXPECT_STREQ(error.what(), "'x' is not a valid integer value");
        }
    }
}

// A plain TEST and not the fixture, whose SetUp would write the very files that have to be
// missing.
TEST(ComputeCoreFiles, MissingDataFileIsTheInputOutputError) {
    ResetCalcState();
    TempDir empty;
    BindDataFiles(State, empty.Path().string() + "/");
    // Two requests for the two data files: the single field needs the tolerances, the general
    // class the general file.
    for (const ComputeRequest& r : {Single("50", true, "H", "7"), General("50", "m")}) {
        TraceSink sink;
        EXPECT_EQ(InOutErrorOf([&] { RunCompute(r, sink); }), IoErrorCode::FileNotFound);
        EXPECT_EQ(sink.Steps, std::vector<std::string>{"clear"});
    }
    ResetCalcState();
}

// --- The text of a result -----------------------------------------------------

ComputedResult Computed(const ComputeRequest& r) {
    // The designation goes in before the computation and stands after the size in the text, as in
    // "50 H7/g6"; the sink collects the steps into the result.
    RecordingSink sink;
    sink.Begin(RequestDesignation(r));
    RunCompute(r, sink);
    return sink.Result();
}

struct TextCase {
    const char* name;
    ComputeRequest request;
    const char* separator;
    std::string text;
    std::vector<std::uint8_t> errors;
};

std::ostream& operator<<(std::ostream& out, const TextCase& c) { return out << c.name; }

// Works on the data files the build produced, so these cases also check the real tables: they need
// that directory built, and their expected figures must follow any change to a record they use.
class ResultTextOfRealData : public ::testing::TestWithParam<TextCase> {
protected:
    void SetUp() override {
        ResetCalcState();
        BindDataFiles(State, std::string(PASMIR_BUILT_DATA_DIR) + "/");
    }
    void TearDown() override { ResetCalcState(); }
};

TEST_P(ResultTextOfRealData, WritesWhatThePanelShows) {
    const TextCase& c = GetParam();
    const ComputedResult result = Computed(c.request);
    EXPECT_EQ(ResultText(result, c.separator), c.text);
    EXPECT_EQ(result.Errors, c.errors);
}

const std::string H7g6At50 =
    "50 H7/g6\n"
    "Otwór: ES=+0,025 EI=0 T=0,025 Nmax=50,025 Nmin=50\n"
    "Wałek: es=-0,009 ei=-0,025 T=0,016 Nmax=49,991 Nmin=49,975\n"
    "Luzy i wciski: Lmax=0,05 Lmin=0,009\n";

// F8/h7 at 25: 0,053 + 0,021 = 0,074 and 0,02 - 0 = 0,02. H1/zc1: 0,0045 - 1,35 = -1,3455 and 0 -
// 1,3545 are both negative, so both are interference, written 1,346 and 1,355 with the half
// rounded away from zero. The size 12,3456789 is rounded to 12,3457 only for display: 12,3456789 +
// 0,0055 = 12,3511789 gives Nmax=12,351179, where the rounded size would give 12,3512. A single
// field has a line for its own side and no fit line.
INSTANTIATE_TEST_SUITE_P(
    Cases, ResultTextOfRealData,
    ::testing::Values(
        TextCase{"hole-basis fit", Normal("50", true, "H7", "g6"), ",", H7g6At50, {}},
        TextCase{"the same as an arbitrary fit", Arbitrary("50", "H", "7", "g", "6"), ",", H7g6At50, {}},
        TextCase{"with a point", Arbitrary("50", "H", "7", "g", "6"), ".",
                 "50 H7/g6\n"
                 "Otwór: ES=+0.025 EI=0 T=0.025 Nmax=50.025 Nmin=50\n"
                 "Wałek: es=-0.009 ei=-0.025 T=0.016 Nmax=49.991 Nmin=49.975\n"
                 "Luzy i wciski: Lmax=0.05 Lmin=0.009\n",
                 {}},
        TextCase{"interference fit, rounded at the last digit", Arbitrary("240", "H", "1", "zc", "1"), ",",
                 "240 H1/zc1\n"
                 "Otwór: ES=+0,0045 EI=0 T=0,0045 Nmax=240,0045 Nmin=240\n"
                 "Wałek: es=+1,3545 ei=+1,35 T=0,0045 Nmax=241,3545 Nmin=241,35\n"
                 "Luzy i wciski: Wmin=1,346 Wmax=1,355\n",
                 {}},
        TextCase{"shaft-basis fit", Normal("25", false, "F8", "h7"), ",",
                 "25 F8/h7\n"
                 "Otwór: ES=+0,053 EI=+0,02 T=0,033 Nmax=25,053 Nmin=25,02\n"
                 "Wałek: es=0 ei=-0,021 T=0,021 Nmax=25 Nmin=24,979\n"
                 "Luzy i wciski: Lmax=0,074 Lmin=0,02\n",
                 {}},
        TextCase{"one shaft field, typed size rounded", Single("12,3456789", false, "js", "6"), ",",
                 "12,3457 js6\n"
                 "Wałek: es=+0,0055 ei=-0,0055 T=0,011 Nmax=12,351179 Nmin=12,340179\n",
                 {}},
        TextCase{"general class", General("100", "c"), ",",
                 "100 c\n"
                 "Otwór: ES=+0,8 EI=-0,8 T=1,6 Nmax=100,8 Nmin=99,2\n"
                 "Wałek: es=+0,8 ei=-0,8 T=1,6 Nmax=100,8 Nmin=99,2\n"
                 "Luzy i wciski: Lmax=1,6 Wmax=1,6\n",
                 {}},
        TextCase{"size message: nothing to write", Single("0", true, "H", "7"), ",", "", {1}},
        TextCase{"general below 0,5", General("0,2", "f"), ",", "", {2}},
        TextCase{"general without value", General("0,5", "v"), ",", "", {3}}),
    CaseName<TextCase>);

}  // namespace
