// pasmir-calc's fit at work and press fits, run as a process: the options and
// the batch's keys give the same object, the text follows the locale's
// separator, every refusal is a usage error, --materials lists the table.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/json_reader.h"
#include "support/run_process.h"
#include "support/batch_lines.h"

namespace {

// Runs the calculator as a separate process for each request and judges it by its exit status,
// standard output and standard error. A request goes in either as arguments through RunCalc or as
// a line on the standard input of a --batch run, and WithLine turns the answer of a single run
// into the batch form so that the two compare as whole strings. Across the cases status 0 means
// answered, 1 a batch with a refused line or a search that only misses, and 2 a usage error. The
// tests share only constants, so they may run in any order.
const std::string Calc = PASMIR_CALC;
// LC_ALL overrides the other locale variables, so the decimal point in the expected figures does
// not depend on the machine's own settings.
const std::vector<std::pair<std::string, std::string>> PointLocale{{"LC_ALL", "C.UTF-8"}};

ProcessResult RunCalc(const std::vector<std::string>& arguments,
                  const std::vector<std::pair<std::string, std::string>>& locale = PointLocale) {
    return RunProcess(Calc, arguments, locale);
}

// Both members must describe one and the same request. The arguments leave out --json and the line
// leaves out its newline, because the test adds both.
struct Same {
    std::vector<std::string> arguments;  // a single request
    std::string line;                    // the same as a batch line
};

TEST(PasmirCalcWork, ABatchLineGivesTheObjectOfTheOptions) {
    // The order counts: the checks after the loop read answers 0 and 3 by index, so new cases
    // belong at the end. The third case gives one temperature as a JSON number and the other as a
    // string, which covers both spellings. The --press option has no key of its own; the nested
    // "press" object stands for it.
    const std::vector<Same> cases = {
        {{"50", "H7/k6"}, R"({"size": 50, "class": "H7/k6"})"},
        {{"50", "H7/s6", "--hole-material", "aluminium", "--temp", "80"},
         R"({"size": 50, "class": "H7/s6", "hole_material": "aluminium", "temp": 80})"},
        {{"50", "H7/g6", "--hole-temp", "-40", "--shaft-temp", "-40.5", "--shaft-material", "alpha=1.1e-5,E=205000,nu=0.29"},
         R"({"size": 50, "class": "H7/g6", "hole_temp": -40, "shaft_temp": "-40.5", "shaft_material": "alpha=1.1e-5,E=205000,nu=0.29"})"},
        {{"--press", "50", "H7/s6", "--hub-diameter", "80", "--length", "40", "--friction", "0.15", "--hole-temp", "40"},
         R"({"size": 50, "class": "H7/s6", "hole_temp": 40, "press": {"hub_diameter": 80, "length": 40, "friction": 0.15}})"},
        {{"--press", "40", "H7/u6", "--hub-diameter", "70", "--length", "30", "--shaft-bore", "20", "--rz-bore", "4",
          "--rz-shaft", "2.5", "--press-friction", "0.08", "--hole-material", "bronze", "--assembly-clearance", "0.02"},
         R"({"size": 40, "class": "H7/u6", "hole_material": "bronze", "assembly_clearance": 0.02, "press": {"hub_diameter": 70, "length": 30, "shaft_bore": 20, "rz_bore": 4, "rz_shaft": 2.5, "press_friction": 0.08}})"},
    };
    std::string input;
    for (const Same& c : cases) input += c.line + "\n";
    const ProcessResult batch = RunProcessWithStreams(Calc, {"--batch"}, {input, -1}, PointLocale);
    ASSERT_EQ(batch.ExitStatus, 0) << batch.Out << batch.Err;
    const std::vector<std::string> answers = Lines(batch.Out);
    // The loop indexes the answers by case, so a missing answer has to stop the test here.
    ASSERT_EQ(answers.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].line);
        std::vector<std::string> arguments = {"--json"};
        arguments.insert(arguments.end(), cases[i].arguments.begin(), cases[i].arguments.end());
        const ProcessResult single = RunCalc(arguments);
        ASSERT_EQ(single.ExitStatus, 0) << single.Err;
        // Batch lines count from 1, hence i + 1. Comparing the whole text also holds the order of
        // the members and the way numbers are written, which a comparison of parsed values would
        // miss.
        EXPECT_EQ(answers[i], WithLine(single.Out, i + 1));
    }
    // The members of each object, in their order.
    const JsonValue press = ParseJson(answers[3]);
    EXPECT_EQ(press.Order, (std::vector<std::string>{"line", "schema", "size", "hole", "shaft", "fit", "probable", "work", "assembly", "press"}));
    EXPECT_EQ(press["work"]["hole_temp"].Number, 40.0);
    EXPECT_EQ(press["press"]["friction"].Number, 0.15);
    EXPECT_EQ(press["press"]["length"].Number, 40.0);
    // A request without temperatures or a press joint gets no "work", "assembly" or "press" member
    // at all, not empty ones.
    EXPECT_EQ(ParseJson(answers[0]).Order, (std::vector<std::string>{"line", "schema", "size", "hole", "shaft", "fit", "probable"}));
}

TEST(PasmirCalcWork, ABatchSearchAtWorkIsTheSearchOfTheOptions) {
    const ProcessResult batch = RunProcessWithStreams(
        Calc, {"--batch"},
        {R"({"size": 50, "find": {"min": -0.09, "max": -0.005, "limit": 3}, "hole_temp": 30, "press": {"hub_diameter": 80, "length": 40, "torque": 500}})"
         "\n",
         -1},
        PointLocale);
    // The limits, which sit inside "find" in the batch line, are operands here, and the torque, a
    // member of "press" there, is a plain option.
    const ProcessResult single = RunCalc({"--json", "--find", "50", "-0.09", "-0.005", "--limit", "3", "--hole-temp", "30",
                                          "--hub-diameter", "80", "--length", "40", "--torque", "500"});
    ASSERT_EQ(single.ExitStatus, 0) << single.Err;
    EXPECT_EQ(batch.ExitStatus, 0);
    EXPECT_EQ(batch.Out, WithLine(single.Out, 1) + "\n");
    // At 30 °C the hub lets 6 µm of every interference go: not the search at 20 °C.
    EXPECT_NE(single.Out, RunCalc({"--json", "--find", "50", "-0.09", "-0.005", "--limit", "3", "--hub-diameter", "80",
                                   "--length", "40", "--torque", "500"}).Out);
}

TEST(PasmirCalcWork, TheTextInPolishWithTheLocalesSeparator) {
    // The friction is typed with a comma too, so the locale's separator is tested on input as well
    // as on output.
    const ProcessResult comma = RunCalc({"--press", "50", "H7/s6", "--hub-diameter", "80", "--length", "40", "--friction", "0,15"},
                                    {{"LC_ALL", "pl_PL.UTF-8"}});
    ASSERT_EQ(comma.ExitStatus, 0) << comma.Err;
    const std::vector<std::string> lines = Lines(comma.Out);
    ASSERT_GE(lines.size(), 16u);
    // The hole is 0 to +0.025 and the shaft +0.043 to +0.059, so the smallest interference is
    // 0.043 - 0.025 = 0.018 and the largest 0.059 - 0 = 0.059.
    EXPECT_EQ(lines[3], "Luzy i wciski: Wmin=0,018 Wmax=0,059");
    // Searching backwards from position 0 can match only at the start, so this is a test of the
    // line's prefix.
    EXPECT_EQ(lines[4].rfind("Pasowanie prawdopodobne (rozkład normalny, σ = T/6", 0), 0u);
    // With 210000 MPa for both parts and a solid shaft, pmin = 210000 · 0.018 / (2 · 50) · (1 -
    // (50/80)²) = 23.03. The pressure grows in proportion to the interference, so 0.059 gives
    // 75.5.
    EXPECT_NE(comma.Out.find("Nacisk: pmin=23,03 MPa pmax=75,5 MPa\n"), std::string::npos);
    // The force is friction times pressure times joint surface, 0.15 · 23.03 · π · 50 · 40 = 21.71
    // kN, and the torque is that force at a radius of 25 mm.
    EXPECT_NE(comma.Out.find("Przenosi przy najmniejszym wcisku: F=21,71 kN M=542,7 N·m\n"), std::string::npos);
    EXPECT_NE(comma.Out.find("DIN 7190"), std::string::npos);
    // A plain fit's text is the clipboard's: no line at work.
    const ProcessResult plain = RunCalc({"50", "H7/s6"});
    EXPECT_EQ(Lines(plain.Out).size(), 4u);
}

// The second member is a fragment looked up in the standard error text, so the wording around it
// may change freely.
struct Refusal {
    std::vector<std::string> arguments;
    const char* said;
};

TEST(PasmirCalcWork, EveryRefusalIsAUsageError) {
    // A complete joint, so that the option added by the lambda below is the one reason for the
    // refusal.
    const std::vector<std::string> joint = {"--press", "50", "H7/s6", "--hub-diameter", "80", "--length", "40"};
    auto with = [&](std::vector<std::string> more) {
        std::vector<std::string> line = joint;
        line.insert(line.end(), more.begin(), more.end());
        return line;
    };
    // Some rows sit on the limit itself: a hub diameter or a shaft bore equal to the size 50 is
    // refused, not just one beyond it.
    const std::vector<Refusal> refusals = {
        {{"50", "H7/s6", "--hole-material", "wood"}, "--hole-material: unknown material 'wood'"},
        {{"50", "H7/s6", "--shaft-material", "alpha=-1e-5"}, "alpha must be greater than 0"},
        {{"50", "H7/s6", "--temp", "-274"}, "below absolute zero"},
        {{"50", "H7/s6", "--hole-temp", "warm"}, "'warm' is not a number"},
        {{"50", "H7", "--temp", "80"}, "--temp goes with a fit HOLE/SHAFT"},
        {{"--press", "50", "H7"}, "--press needs a fit HOLE/SHAFT"},
        {{"--press", "50", "H7/s6", "--length", "40"}, "needs the hub's outer diameter"},
        {{"--press", "50", "H7/s6", "--hub-diameter", "80"}, "needs the joint's length"},
        {{"--press", "50", "H7/s6", "--hub-diameter", "50", "--length", "40"}, "greater than the size 50 mm"},
        {with({"--shaft-bore", "50"}), "smaller than the size"},
        {{"--press", "50", "H7/s6", "--hub-diameter", "80", "--length", "-1"}, "greater than 0"},
        {with({"--friction", "1.1"}), "0..1"},
        {with({"--press-friction", "-0.1"}), "0..1"},
        {with({"--hole-material", "alpha=2e-5"}), "needs the material's E and nu"},
        {{"50", "H7/s6", "--torque", "100"}, "--torque goes with --find"},
        {{"--find", "50", "-0.05", "0", "--torque", "100"}, "--torque needs the joint"},
        {{"--list", "50", "--temp", "80"}, "--temp goes with a fit HOLE/SHAFT, --press or --find"},
        {{"--materials", "steel"}, "--materials takes no operand"},
    };
    for (const Refusal& r : refusals) {
        std::string shown;
        for (const std::string& a : r.arguments) shown += a + " ";
        SCOPED_TRACE(shown);
        const ProcessResult text = RunCalc(r.arguments);
        EXPECT_EQ(text.ExitStatus, 2);
        EXPECT_NE(text.Err.find(r.said), std::string::npos) << text.Err;
        std::vector<std::string> json = {"--json"};
        json.insert(json.end(), r.arguments.begin(), r.arguments.end());
        const ProcessResult object = RunCalc(json);
        EXPECT_EQ(object.ExitStatus, 2);
        // With --json the refusal is an object on standard output, while the plain run writes its
        // message to standard error.
        EXPECT_EQ(ParseJson(object.Out)["error"]["code"].Text, "usage");
    }
    // A batch line refused for the same reason, and the next one answered.
    const ProcessResult batch = RunProcessWithStreams(
        Calc, {"--batch"}, {"{\"size\": 50, \"class\": \"H7/s6\", \"temp\": \"x\"}\n{\"size\": 50, \"class\": \"H7/s6\", \"press\": {\"speed\": 1}}\n50 H7/g6\n", -1},
        PointLocale);
    // Refused lines do not end the batch, and they give status 1 where the same mistake in a
    // single request gives 2.
    EXPECT_EQ(batch.ExitStatus, 1);
    const std::vector<std::string> answers = Lines(batch.Out);
    ASSERT_EQ(answers.size(), 3u);
    // The message names the option --temp although the line used the key "temp".
    EXPECT_EQ(ParseJson(answers[0])["error"]["message"].Text, "--temp: 'x' is not a number");
    EXPECT_EQ(ParseJson(answers[1])["error"]["message"].Text, "unknown key \"speed\" of \"press\"");
    // The third line is plain text, not JSON, so a batch may mix both forms.
    EXPECT_TRUE(ParseJson(answers[2]).Has("probable"));
}

TEST(PasmirCalcWork, MaterialsAndTheFinderAtWork) {
    const ProcessResult json = RunCalc({"--json", "--materials"});
    ASSERT_EQ(json.ExitStatus, 0);
    const JsonValue table = ParseJson(json.Out);
    ASSERT_EQ(table["materials"].Items.size(), 8u);
    EXPECT_EQ(table["materials"].Items[0].Order,
              (std::vector<std::string>{"key", "name", "alpha", "E", "nu", "Re", "source"}));
    const ProcessResult text = RunCalc({"--materials"}, {{"LC_ALL", "pl_PL.UTF-8"}});
    EXPECT_NE(text.Out.find("cast-iron  żeliwo szare  α=11,7·10⁻⁶/K"), std::string::npos);

    // "Which fits at Ø50 in a Ø80 steel hub, 40 long, carry 500 N·m without yielding?"
    const ProcessResult found = RunCalc({"--json", "--find", "50", "-0.09", "-0.005", "--hub-diameter", "80", "--length", "40",
                                     "--torque", "500", "--limit", "0"});
    ASSERT_EQ(found.ExitStatus, 0) << found.Err;
    const JsonValue answer = ParseJson(found.Out);
    // An empty list would let the loop below pass without checking a single fit.
    ASSERT_FALSE(answer["fits"].Items.empty());
    for (const JsonValue& fit : answer["fits"].Items) {
        SCOPED_TRACE(fit["fit"].Text);
        const std::string classes = fit["fit"].Text;
        // Each fit found is calculated again on its own, without the torque, so the search is
        // checked against the press figures and not against its own filter.
        const ProcessResult press = RunCalc({"--json", "--press", "50", classes, "--hub-diameter", "80", "--length", "40"});
        const JsonValue figures = ParseJson(press.Out)["press"];
        // This is the torque at the smallest interference, so reaching 500 here means that the
        // loosest pair within the tolerances still carries the load.
        EXPECT_GE(figures["torque_min"].Number, 500.0);
        EXPECT_GE(figures["hub_safety"].Number, 1.0);
        EXPECT_GE(figures["shaft_safety"].Number, 1.0);
    }
    // A window that fits fill at 20 °C is left by all of them with the hub at
    // 1000 °C (0,59 mm more bore, more than any ISO interference at Ø50): the
    // misses are listed, exit status 1.
    EXPECT_EQ(RunCalc({"--find", "50", "-0.03", "-0.005", "--system", "hole"}).ExitStatus, 0);
    // The growth is about 50 mm · 980 K · 12·10⁻⁶/K = 0.59 mm, while the window asks for at most
    // 0.03 mm of interference.
    const ProcessResult hot = RunCalc({"--find", "50", "-0.03", "-0.005", "--system", "hole", "--hole-temp", "1000"});
    EXPECT_EQ(hot.ExitStatus, 1);
    EXPECT_NE(hot.Out.find("(miss"), std::string::npos);
}

}  // namespace
