// A tolerance chain read from its JSON or CSV file: the rows the program's
// lookups give (against the single lookups), and every fault named by its row,
// with nothing built.
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "core/chain_request.h"
#include "core/class_request.h"
#include "core/computed_result.h"
#include "engine/calc_state.h"
#include "engine/data_files.h"
#include "support/fixture_files.h"
#include "support/built_data_test.h"

namespace {

class ChainRows : public BuiltData {};

// For chains that must be sound. A refusal is recorded as a failure with the text and its message,
// but the test goes on with an empty Chain, so a caller has to assert the number of rows before it
// indexes them.
Chain Built(const std::string& text) {
    auto chain = ChainOfText(text);
    if (const auto* error = std::get_if<ChainError>(&chain)) {
        ADD_FAILURE() << text << "\n" << error->Message;
        return {};
    }
    return std::get<Chain>(chain);
}

// Rows hold their lengths as whole numbers of a small unit, so the figures compare exactly: 25 um
// is 250 * Tenth, and 0.05 mm is Mm / 20.
constexpr std::int64_t Tenth = ChainUnitsPerTenth;
constexpr std::int64_t Mm = ChainUnitsPerMillimetre;

// ISO 286-2 at 50 mm: H7 +25/0 um, g6 -9/-25 um; ISO 2768-1 class m over 30 up to 120 mm: +-0,3 mm;
// H7/g6 at 20 mm (18..30): H7 +21/0, g6 -7/-20, so the clearance is 7 to 41 um.
TEST_F(ChainRows, ClassRowsTakeTheFiguresOfTheSingleLookups) {
    // Sizes come both as JSON numbers and as texts, and the two forms must read alike.
    const Chain chain = Built(R"({"rows": [
        {"name": "housing", "size": 50, "class": "H7", "sign": 1},
        {"name": "shaft", "size": "50", "class": "g6", "sign": -1},
        {"name": "length", "size": 120, "general": "m", "sensitivity": -0.5},
        {"name": "length too", "size": "120", "class": "m"},
        {"name": "play", "size": 20, "class": "H7/g6"}]})");
    ASSERT_EQ(chain.Rows.size(), 5u);
    const ChainRow& housing = chain.Rows[0];
    EXPECT_EQ(housing.Kind, ChainRowKind::ToleranceClass);
    EXPECT_EQ(housing.Nominal, 50 * Mm);
    EXPECT_EQ(housing.Upper, 250 * Tenth);
    EXPECT_EQ(housing.Lower, 0);
    EXPECT_EQ(chain.Rows[1].Upper, -90 * Tenth);
    EXPECT_EQ(chain.Rows[1].Lower, -250 * Tenth);
    // A row keeps its sign and its sensitivity in one field, scaled by Mm: a sign of -1 is -Mm,
    // and a sensitivity of -0.5 is -Mm / 2.
    EXPECT_EQ(chain.Rows[1].Sensitivity, -Mm);
    EXPECT_EQ(chain.Rows[2].Kind, ChainRowKind::GeneralClass);
    EXPECT_EQ(chain.Rows[2].Upper, 3000 * Tenth);
    EXPECT_EQ(chain.Rows[2].Lower, -3000 * Tenth);
    EXPECT_EQ(chain.Rows[2].Sensitivity, -Mm / 2);
    // A general class given under "class" is recognised as one and gets the same deviations as
    // under "general".
    EXPECT_EQ(chain.Rows[3].Kind, ChainRowKind::GeneralClass);
    EXPECT_EQ(chain.Rows[3].Upper, chain.Rows[2].Upper);
    const ChainRow& play = chain.Rows[4];
    EXPECT_EQ(play.Kind, ChainRowKind::FitClearance);
    // A fit row stands for the clearance itself, so its nominal is 0. Its upper deviation is the
    // hole's upper less the shaft's lower, 21 + 20 = 41 um, and its lower is the hole's lower less
    // the shaft's upper, 0 + 7 = 7 um.
    EXPECT_EQ(play.Nominal, 0);
    EXPECT_EQ(play.Upper, 410 * Tenth);
    EXPECT_EQ(play.Lower, 70 * Tenth);
    // A row with neither a sign nor a sensitivity counts with the factor 1.
    EXPECT_EQ(play.Sensitivity, Mm);
    EXPECT_EQ(chain.Samples, ChainDefaultSampleCount);
    EXPECT_EQ(chain.Seed, ChainDefaultSeed);
}

// Every class of both sides at a few sizes: the row holds what the one lookup shows.
TEST_F(ChainRows, EveryClassRowAgreesWithItsLookup) {
    int compared = 0;
    for (const char* size : {"3", "50", "315.5", "2500"}) {
        for (const char* classes : {"A11", "H7", "JS6", "K5", "P9", "ZC10", "a11", "g6", "js7", "k5", "zc9", "h1"}) {
            const ComputedResult single = ComputeResult(*ClassRequest(size, classes));
            const auto chain = ChainOfText(std::string("{\"rows\": [{\"size\": \"") + size + "\", \"class\": \"" +
                                           classes + "\"}]}");
            // A single class fills one side of the result, the hole or the shaft, so the side that
            // is there is the one to compare.
            const std::optional<SideValues>& side = single.Hole ? single.Hole : single.Shaft;
            // Where the single lookup has an error or no side, the chain must be refused as
            // NoValue rather than built with a row of zeros.
            if (!single.Errors.empty() || !side) {
                ASSERT_TRUE(std::holds_alternative<ChainError>(chain)) << size << " " << classes;
                EXPECT_EQ(std::get<ChainError>(chain).What, ChainError::Kind::NoValue);
                continue;
            }
            ASSERT_TRUE(std::holds_alternative<Chain>(chain)) << size << " " << classes;
            const ChainRow& row = std::get<Chain>(chain).Rows.front();
            EXPECT_EQ(row.Upper, side->Tenths.Upper * Tenth) << size << " " << classes;
            EXPECT_EQ(row.Lower, side->Tenths.Lower * Tenth) << size << " " << classes;
            ++compared;
        }
    }
    // Four sizes by twelve classes make 48 pairs. More than 30 must have had figures to compare,
    // or the loop could pass on refusals alone.
    EXPECT_GT(compared, 30);
}

TEST_F(ChainRows, ReadsTheLimitsAndTheMonteCarloSettings) {
    // The numbers are written in several ways on purpose: a text with a plus sign and a decimal
    // comma, an exponent, and a sample count of 1e3, which is still a whole number.
    const Chain chain = Built(R"({"rows": [{"nominal": 10, "upper": "+0,05", "lower": -0.05e0,
        "distribution": "triangular"}, {"nominal": "0", "upper": 0.1, "lower": 0, "distribution": "normal", "cp": 1.33}],
        "limits": {"min": -0.1, "max": 10.5}, "samples": 1e3, "seed": 18446744073709551615})");
    ASSERT_EQ(chain.Rows.size(), 2u);
    EXPECT_EQ(chain.Rows[0].Nominal, 10 * Mm);
    EXPECT_EQ(chain.Rows[0].Upper, Mm / 20);
    EXPECT_EQ(chain.Rows[0].Lower, -Mm / 20);
    EXPECT_EQ(chain.Rows[0].Distribution, ChainDistribution::Triangular);
    EXPECT_EQ(chain.Rows[1].Distribution, ChainDistribution::Normal);
    EXPECT_DOUBLE_EQ(chain.Rows[1].Cp, 1.33);
    EXPECT_EQ(chain.Min, -Mm / 10);
    EXPECT_EQ(chain.Max, 10 * Mm + Mm / 2);
    EXPECT_EQ(chain.Samples, 1000u);
    // The largest 64-bit value. A double has 53 bits of precision and would round it, so the seed
    // has to be read as an integer.
    EXPECT_EQ(chain.Seed, UINT64_MAX);
}

TEST_F(ChainRows, ReadsACsvFileByItsHeader) {
    // The text mixes a byte order mark, both kinds of line end, a blank line, doubled quotes
    // inside a quoted field and spaces around a plain one. An empty field counts as not given: the
    // housing row leaves nominal, upper and lower empty, and would otherwise be refused for having
    // both a class and deviations.
    const Chain chain = Built(
        "\xEF\xBB\xBF"
        "name,size,class,nominal,upper,lower,sign,distribution\r\n"
        "housing,50,H7,,,,1,\r\n"
        "\r\n"
        "\"spacer, \"\"thin\"\"\",,,10,0.05,-0.05,-1,uniform\r\n"
        "  length ,120,m,,,,-1,triangular\n");
    // The blank line makes no row.
    ASSERT_EQ(chain.Rows.size(), 3u);
    EXPECT_EQ(chain.Rows[0].Name, "housing");
    EXPECT_EQ(chain.Rows[0].Upper, 250 * Tenth);
    EXPECT_EQ(chain.Rows[1].Name, "spacer, \"thin\"");
    EXPECT_EQ(chain.Rows[1].Sensitivity, -Mm);
    EXPECT_EQ(chain.Rows[1].Distribution, ChainDistribution::Uniform);
    EXPECT_EQ(chain.Rows[2].Name, "length");
    EXPECT_EQ(chain.Rows[2].Kind, ChainRowKind::GeneralClass);

    // Columns are found by their names in the header, in whatever order. There is no distribution
    // column here and cp is still accepted, though it goes with the normal distribution only, so a
    // row without a distribution is a normal one.
    const Chain reordered = Built("upper,lower,nominal,name,sensitivity,cp\n0.1,0,5,a,0.25,2\n");
    ASSERT_EQ(reordered.Rows.size(), 1u);
    EXPECT_EQ(reordered.Rows[0].Sensitivity, Mm / 4);
    EXPECT_DOUBLE_EQ(reordered.Rows[0].Cp, 2.0);
}

// A text that must be refused and the error it must give. Row counts from 1; 0 stands for a fault
// of the chain or the file as a whole.
struct Refusal {
    std::string Text;
    ChainError::Kind Kind;
    std::size_t Row;
    std::string Message;
};

// Rows around the row at fault are sound, so that the message shows which row it names.
std::string Rows(const std::string& faulty) {
    // The faulty row is always the second of three, so its errors name row 2. The text starts with
    // the chain's opening brace, which lets a case put a further member in front of "rows" with
    // insert(1, ...).
    return R"({"rows": [{"name": "a", "nominal": 1, "upper": 0, "lower": 0}, )" + faulty +
           R"(, {"name": "c", "size": 50, "class": "H7"}]})";
}

TEST_F(ChainRows, RefusesEveryFaultNamingItsRow) {
    using K = ChainError::Kind;
    const std::vector<Refusal> cases{
        {Rows(R"({"name": "b", "uper": 1})"), K::Usage, 2, "row 2 (\"b\"): unknown key \"uper\""},
        {Rows(R"({"uper": 1, "name": "b"})"), K::Usage, 2, "row 2 (\"b\"): unknown key \"uper\""},
        {Rows(R"({"size": 50})"), K::Usage, 2, "row 2: a \"size\" goes with a \"class\" or a \"general\" class"},
        {Rows(R"({"sign": -1})"), K::Usage, 2,
         "row 2: a row needs a \"class\" at a \"size\", or \"nominal\", \"upper\" and \"lower\""},
        {Rows(R"({"class": "H7"})"), K::Usage, 2, "row 2: a class needs a \"size\""},
        {Rows(R"({"size": 50, "class": "H7", "general": "m"})"), K::Usage, 2,
         "row 2: \"class\" and \"general\" cannot both be given"},
        {Rows(R"({"size": 50, "class": "H7", "upper": 1})"), K::Usage, 2,
         "row 2: a row takes either a class or its nominal and deviations, not both"},
        {Rows(R"({"size": 50, "class": "H77"})"), K::Usage, 2, "row 2: \"H77\" is not a class, a fit or a general class"},
        {Rows(R"({"size": 50, "class": "h7/g6"})"), K::Usage, 2,
         "row 2: \"h7/g6\" is not a class, a fit or a general class"},
        {Rows(R"({"size": 50, "general": "H7"})"), K::Usage, 2, "row 2: \"H7\" is not a general class (f, m, c, v)"},
        {Rows(R"({"size": 50, "nominal": 1, "upper": 0, "lower": 0})"), K::Usage, 2,
         "row 2: a \"size\" goes with a \"class\" or a \"general\" class"},
        {Rows(R"({"nominal": 1, "upper": 0})"), K::Usage, 2, "row 2: \"lower\" is missing"},
        {Rows(R"({"nominal": 1, "upper": "x", "lower": 0})"), K::Usage, 2, "row 2: \"upper\" is not a number"},
        {Rows(R"({"nominal": 1, "upper": "1.0000000000001", "lower": 0})"), K::Usage, 2,
         "row 2: \"upper\" has more than 12 decimal places"},
        {Rows(R"({"nominal": 1e7, "upper": 0, "lower": 0})"), K::Usage, 2,
         "row 2: \"nominal\" lies outside -1000000 to 1000000"},
        {Rows(R"({"nominal": 1, "upper": -0.1, "lower": 0})"), K::Usage, 2, "row 2: \"upper\" is below \"lower\""},
        {Rows(R"({"nominal": 1, "upper": 0, "lower": 0, "sign": 2})"), K::Usage, 2,
         "row 2: \"sign\" is 1 or -1 (a factor is a \"sensitivity\")"},
        {Rows(R"({"nominal": 1, "upper": 0, "lower": 0, "sign": 1, "sensitivity": 1})"), K::Usage, 2,
         "row 2: \"sign\" and \"sensitivity\" cannot both be given"},
        {Rows(R"({"nominal": 1, "upper": 0, "lower": 0, "sensitivity": 1001})"), K::Usage, 2,
         "row 2: \"sensitivity\" lies outside -1000 to 1000"},
        {Rows(R"({"nominal": 1, "upper": 0, "lower": 0, "distribution": "gauss"})"), K::Usage, 2,
         "row 2: \"distribution\" is normal, uniform or triangular, not \"gauss\""},
        {Rows(R"({"nominal": 1, "upper": 0, "lower": 0, "distribution": "uniform", "cp": 1})"), K::Usage, 2,
         "row 2: \"cp\" goes with the normal distribution only"},
        {Rows(R"({"nominal": 1, "upper": 0, "lower": 0, "cp": 0})"), K::Usage, 2,
         "row 2: \"cp\" is a number above 0 and at most 1000"},
        {Rows(R"({"nominal": [1], "upper": 0, "lower": 0})"), K::Usage, 2,
         "row 2: \"nominal\" is neither a number nor a text"},
        {Rows(R"({"name": "b", "nominal": null, "upper": 0, "lower": 0})"), K::Usage, 2,
         "row 2 (\"b\"): \"nominal\" is neither a number nor a text"},
        {Rows("7"), K::Usage, 2, "row 2 is not an object"},
        // The program's own messages for a class without a value.
        {Rows(R"({"name": "b", "size": 50, "class": "ZC1"})"), K::NoValue, 2, "row 2 (\"b\"): Brak wartosci lub błędna wartosc"},
        {Rows(R"({"size": 5000, "class": "H7"})"), K::NoValue, 2, "row 2: Brak wartosci lub błędna wartosc"},
        {Rows(R"({"size": "abc", "class": "H7"})"), K::NoValue, 2, "row 2: Brak wartosci lub błędna wartosc"},
        {Rows(R"({"size": 0.3, "general": "m"})"), K::NoValue, 2,
         "row 2: Dla wymiarów nominalnych < 0,5 odchyłki graniczne są oznaczane indywidualnie"},
        {Rows(R"({"size": 50, "class": "ZC1/g6"})"), K::NoValue, 2, "row 2: Brak wartosci"},
        // The chain as a whole.
        {R"({"rows": []})", K::Usage, 0, "the chain has no rows"},
        {R"({"rows": {}})", K::Usage, 0, "\"rows\" is an array of objects"},
        {R"({"limits": {}})", K::Usage, 0, "the chain has no \"rows\""},
        {R"({"rows": [], "row": 1})", K::Usage, 0, "unknown key \"row\" of the chain"},
        {Rows("{}").insert(1, R"("limits": {"min": 1, "max": 0}, )"), K::Usage, 0, "the limit \"min\" is above \"max\""},
        {Rows("{}").insert(1, R"("limits": {"low": 1}, )"), K::Usage, 0, "unknown key \"low\" of \"limits\""},
        {Rows("{}").insert(1, R"("limits": [1, 2], )"), K::Usage, 0, "\"limits\" is an object of \"min\" and \"max\""},
        {Rows("{}").insert(1, R"("limits": {"min": "a"}, )"), K::Usage, 0, "the limit \"min\" is not a number"},
        {Rows("{}").insert(1, R"("samples": 1.5, )"), K::Usage, 0, "\"samples\" is a whole number from 0 to 20000000"},
        {Rows("{}").insert(1, R"("samples": 20000001, )"), K::Usage, 0, "\"samples\" is a whole number from 0 to 20000000"},
        {Rows("{}").insert(1, R"("seed": -1, )"), K::Usage, 0,
         "\"seed\" is a whole number from 0 to 18446744073709551615"},
        {Rows("{}").insert(1, R"("seed": 18446744073709551616, )"), K::Usage, 0,
         "\"seed\" is a whole number from 0 to 18446744073709551615"},
        {R"({"rows": [1,]})", K::Usage, 0, "the chain is not JSON: a value of the JSON object is not JSON (byte 12)"},
        {R"({"rows": [{"a": 1, "a": 2}]})", K::Usage, 0, "the chain is not JSON: \"a\" is given twice (byte 19)"},
        // CSV.
        {"", K::Usage, 0, "the CSV file is empty"},
        {"name,upper,lower,nominal,colour\n", K::Usage, 0, "the CSV header names an unknown column \"colour\""},
        {"name,upper,name\n", K::Usage, 0, "the CSV header names the column \"name\" twice"},
        {"name,upper,lower,nominal\na,1,0,5\nb,1,0\n", K::Usage, 2,
         "row 2 (line 3) has 3 fields where the header names 4"},
        {"name,upper,lower,nominal\na,1,0,5\nb,1,2,5\n", K::Usage, 2, "row 2 (\"b\"): \"upper\" is below \"lower\""},
        {"name,upper,lower,nominal\n\"a,1,0,5\n", K::Usage, 0, "a quoted field of the CSV file is not closed"},
        {"name,upper,lower,nominal\na\"b\",1,0,5\n", K::Usage, 0, "line 2 of the CSV file has a quote inside a field"},
        {"name,upper,lower,nominal\n\"a\"b,1,0,5\n", K::Usage, 0, "line 2 of the CSV file has text after a quoted field"},
        {"name,upper,lower,nominal\ra,1,0,5\n", K::Usage, 0, "line 1 of the CSV file ends in a bare carriage return"},
        {"name,upper,lower,nominal\n\xC3(,1,0,5\n", K::Usage, 0, "the CSV file is not valid UTF-8"},
        {"name,upper,lower,nominal\n", K::Usage, 0, "the chain has no rows"},
    };
    // The assertion on the pointer has to come before the comparisons, which read through it; a
    // text wrongly accepted therefore ends the test at that case.
    for (const Refusal& c : cases) {
        const auto chain = ChainOfText(c.Text);
        const auto* error = std::get_if<ChainError>(&chain);
        ASSERT_NE(error, nullptr) << c.Text;
        EXPECT_EQ(error->Message, c.Message) << c.Text;
        EXPECT_EQ(error->What, c.Kind) << c.Text;
        EXPECT_EQ(error->Row, c.Row) << c.Text;
    }
}

// A key is one of the row's only when every byte is: a name one byte off at
// any place, or one byte shorter or longer, is an unknown key, from JSON and
// from the inputs alike.
TEST(ChainRequest, AKeyOneByteOffIsUnknown) {
    // The keys come from the program's own declarations, so a key added there is tried here
    // without a change. Should two declared keys ever differ in just one of the ways tried below,
    // the altered name would be a known key and this test would fail.
    for (const InputDeclaration& declaration : ChainRowDeclarations()) {
        const std::string key(declaration.Key);
        // One byte cut from the end, one added at the end and one added in front; the loop then
        // alters the bytes one place at a time.
        std::vector<std::string> near{key.substr(0, key.size() - 1), key + "s", "_" + key};
        for (std::size_t at = 0; at < key.size(); ++at) {
            std::string changed = key;
            // Flipping this bit swaps the case of a letter, 'n' (0x6E) to 'N' (0x4E), so the
            // altered key has the same length and still needs no escape in the JSON text.
            changed[at] = static_cast<char>(changed[at] ^ 0x20);
            near.push_back(changed);
        }
        for (const std::string& other : near) {
            // The rest of the row is sound, which leaves the altered key as the one fault to
            // report.
            const std::string text = R"({"rows": [{"nominal": 1, "upper": 0, "lower": 0, ")" + other + R"(": 1}]})";
            const auto chain = ChainOfText(text);
            const auto* error = std::get_if<ChainError>(&chain);
            ASSERT_NE(error, nullptr) << other;
            EXPECT_EQ(error->Message, "row 1: unknown key \"" + other + "\"") << other;
            ChainInputs inputs;
            // The same row again, handed to BuildChain directly without passing through a text. It
            // must be refused in the same words as the JSON.
            inputs.Rows.push_back({{{"nominal", "1"}, {"upper", "0"}, {"lower", "0"}, {other, "1"}}});
            const auto built = BuildChain(inputs);
            ASSERT_TRUE(std::holds_alternative<ChainError>(built)) << other;
            EXPECT_EQ(std::get<ChainError>(built).Message, error->Message);
        }
    }
}

// A data file that cannot be read is the row's error, as the window's error box words it.
TEST(ChainRequest, ADataFileThatFailsIsTheErrorOfTheRowThatReadsIt) {
    ResetCalcState();
    TempDir empty;
    // The folder holds no files, so a lookup that needs one must fail. The slash is added because
    // the file names are joined straight onto the folder's text.
    BindDataFiles(State, empty.Path().string() + "/");
    // The first row gives its own deviations and needs no data file. The error must therefore name
    // row 2, the one whose class is looked up.
    const auto chain = ChainOfText(R"({"rows": [{"nominal": 1, "upper": 0, "lower": 0},
                                                {"name": "hole", "size": 50, "class": "H7"}]})");
    // State is global, so it is let go of the empty folder before the assertions, which can leave
    // the function, and before the folder's own object is destroyed. The error stays valid, as it
    // lies in chain.
    ResetCalcState();
    const auto* error = std::get_if<ChainError>(&chain);
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->What, ChainError::Kind::DataFile);
    EXPECT_EQ(error->Row, 2u);
    // The start and the end of the message are checked here, not the wording between them; a
    // failure prints the whole.
    EXPECT_EQ(error->Message.rfind("row 2 (\"hole\"): ", 0), 0u) << error->Message;
    EXPECT_EQ(error->Message.back(), '.');
}

// What the window saves reads back as the same inputs.
TEST(ChainRequest, InputsWrittenAsJsonReadBackAsTheyWere) {
    // Inputs hold their values as the texts that were typed, so the round trip has to keep
    // spellings such as "0.050" and "-1e-2" and not just the numbers they stand for. The quotes in
    // the first name must survive being escaped and read back.
    ChainInputs inputs;
    inputs.Rows.push_back({{{"name", "a \"quoted\" name"}, {"size", "50"}, {"class", "H7"}, {"sign", "-1"}}});
    inputs.Rows.push_back({{{"name", "12"}, {"nominal", "0,5"}, {"upper", "0.050"}, {"lower", "-1e-2"},
                            {"distribution", "uniform"}}});
    // min and max are kept apart here by samples, while the JSON gathers them in one "limits"
    // object. Their order may thus change on the way, which is why the options are compared by
    // number at the end and the rows value by value.
    inputs.Options = {{"min", "0.1"}, {"samples", "1000"}, {"max", "0.5"}, {"seed", "7"}};
    const std::string json = ChainInputsJson(inputs);
    const auto read = ChainInputsOfText(json);
    ASSERT_TRUE(std::holds_alternative<ChainInputs>(read)) << json;
    const ChainInputs& back = std::get<ChainInputs>(read);
    ASSERT_EQ(back.Rows.size(), 2u);
    for (std::size_t r = 0; r < 2; ++r) {
        // This has to hold before the loop below, which indexes both lists by the same i.
        ASSERT_EQ(back.Rows[r].Values.size(), inputs.Rows[r].Values.size());
        for (std::size_t i = 0; i < back.Rows[r].Values.size(); ++i) {
            EXPECT_EQ(back.Rows[r].Values[i].Key, inputs.Rows[r].Values[i].Key);
            EXPECT_EQ(back.Rows[r].Values[i].Text, inputs.Rows[r].Values[i].Text);
        }
    }
    EXPECT_NE(json.find("\"name\": \"12\""), std::string::npos) << json;  // a name stays a text
    EXPECT_NE(json.find("\"upper\": 0.050"), std::string::npos) << json;  // a number as written
    // With a decimal comma the text is no JSON number, so it has to be written as a quoted string
    // to keep the file readable.
    EXPECT_NE(json.find("\"nominal\": \"0,5\""), std::string::npos) << json;
    EXPECT_NE(json.find("\"limits\": {\"min\": 0.1, \"max\": 0.5}"), std::string::npos) << json;
    ASSERT_EQ(back.Options.size(), 4u);
}

}  // namespace
