// The fit at work's and the press fit's inputs as every front end hands them
// over (texts under the declared keys), their refusals, their JSON members and
// Polish lines, the materials' listing, and the finder at work against a scan.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "core/class_request.h"
#include "core/computed_result.h"
#include "core/fit_at_work_figures.h"
#include "core/fit_finder.h"
#include "core/fit_finder_output.h"
#include "core/json_reader.h"
#include "core/press_fit_filter.h"
#include "core/press_request.h"
#include "core/result_json.h"
#include "core/work_json.h"
#include "core/work_request.h"
#include "core/work_text.h"
#include "engine/calc_state.h"
#include "engine/data_files.h"
#include "engine/wybor_zakresu.h"
#include "support/built_data_test.h"

namespace {

// The written object read back with the programs' one reader: a member must be there.
JsonValue Read(const std::string& text) {
    // ParseJson returns either an error or a value. ADD_FAILURE records the error without stopping
    // the test, so the caller goes on with an empty value and each member it then looks up is
    // reported as missing too.
    auto parsed = ParseJson(text);
    if (const JsonError* error = std::get_if<JsonError>(&parsed)) {
        ADD_FAILURE() << error->Message << " at " << error->Offset << " in " << text;
        return {};
    }
    return std::get<JsonValue>(parsed);
}

const JsonValue& At(const JsonValue& object, const char* name) {
    // The function returns a reference, so the fallback for an absent member has to outlive the
    // call, hence static. Nested calls such as At(At(work, "hole"), "max") then report a failure
    // instead of following a null pointer. A member that is found lives inside the object passed
    // in, which the caller must keep alive.
    static const JsonValue missing;
    const JsonValue* member = object.Find(name);
    if (!member) ADD_FAILURE() << "no member " << name;
    return member ? *member : missing;
}

std::vector<std::string> Names(const JsonValue& object) {
    std::vector<std::string> names;
    // Names are collected in the order the reader holds them, and the tests compare whole lists,
    // so a reordered member fails them just as a missing or additional one does.
    for (const auto& member : object.Members) names.push_back(member.first);
    return names;
}

double Number(const JsonValue& value) {
    // The kind check does not stop the function. On text that holds no number, std::stod throws,
    // which ends the test there, after the wrong kind has been reported.
    EXPECT_EQ(value.Type, JsonValue::Kind::Number);
    return std::stod(value.Text);
}

TEST(WorkInputs, EachKeyIsDeclaredOnceWithItsValueNameAndHelp) {
    std::set<std::string> keys;
    std::vector<InputDeclaration> all = WorkInputs();
    // The first list was copied so that the other two can be appended. Begin and end come from
    // separate calls, so PressInputs() and LoadInputs() must hand out the same lasting list each
    // time.
    all.insert(all.end(), PressInputs().begin(), PressInputs().end());
    all.insert(all.end(), LoadInputs().begin(), LoadInputs().end());
    for (const InputDeclaration& input : all) {
        // insert() reports false in second when the key is already in the set, so this catches a
        // key declared twice, within one list or across the three.
        EXPECT_TRUE(keys.insert(std::string(input.Key)).second) << input.Key;
        EXPECT_FALSE(input.ValueName.empty());
        EXPECT_FALSE(input.Help.empty());
    }
    // Both sides are sorted sets, so the order of declaration is free, but an input added to one
    // of the lists fails here until its key is added too.
    EXPECT_EQ(keys, (std::set<std::string>{"hole_material", "shaft_material", "hole_temp", "shaft_temp", "temp",
                                           "assembly_clearance", "hub_diameter", "length", "shaft_bore", "friction",
                                           "press_friction", "rz_bore", "rz_shaft", "torque", "force"}));
    // The option is the key with "--" in front and its underscores turned into hyphens, the same
    // form the refusal messages below begin with.
    EXPECT_EQ(OptionOfKey("assembly_clearance"), "--assembly-clearance");
}

TEST(WorkInputs, TheBuilderReadsTextsAndDefaults) {
    const WorkBuild none = BuildWorkRequest({{"size", "50"}});  // keys of others are passed over
    ASSERT_TRUE(none.Request);
    // Given tells whether an input of this group was present. Without one the request is still
    // built, with its defaults of steel and 20 °C, so callers can use it without a special case.
    EXPECT_FALSE(none.Request->Given);
    EXPECT_EQ(none.Request->Conditions.Hole.Key, "steel");
    EXPECT_EQ(none.Request->Conditions.HoleTemp, 20.0);

    // "temp" sets both parts and a part's own temperature overrides it: the hole takes 80 while
    // the shaft takes -40.5. A material may be a key from the table or a list of its properties,
    // which then gets the key "custom".
    const WorkBuild both = BuildWorkRequest({{"temp", "80"}, {"shaft_temp", "-40,5"}, {"hole_material", "aluminium"},
                                             {"shaft_material", "alpha=1.1e-5,E=205000,nu=0.29"},
                                             {"assembly_clearance", "0.03"}});
    ASSERT_TRUE(both.Request) << both.Error.Message;
    EXPECT_TRUE(both.Request->Given);
    EXPECT_EQ(both.Request->Conditions.HoleTemp, 80.0);
    EXPECT_EQ(both.Request->Conditions.ShaftTemp, -40.5);  // a comma as the window types it
    EXPECT_EQ(both.Request->Conditions.Hole.Key, "aluminium");
    EXPECT_EQ(both.Request->Conditions.Shaft.Key, "custom");
    EXPECT_EQ(both.Request->Conditions.Shaft.Alpha, 1.1e-5);
    EXPECT_EQ(*both.Request->Conditions.AssemblyClearance, 0.03);
}

// One row of a refusal table: the inputs, the key that Error.Key must equal, and a fragment the
// message must contain. InputValues keeps repeated keys, which the "given twice" row depends on.
struct Refusal {
    InputValues values;
    const char* key;
    const char* said;
};

TEST(WorkInputs, EveryRefusalNamesItsInputAndSaysWhy) {
    // Number parsers commonly accept "nan", yet it must be refused here, as must empty text. The
    // value -273.2 lies just under the limit, and -273.15 after the loop is accepted, so the bound
    // itself is allowed.
    for (const Refusal& r : std::vector<Refusal>{
             {{{"hole_material", "wood"}}, "hole_material", "--hole-material: unknown material 'wood'"},
             {{{"shaft_material", "alpha=0"}}, "shaft_material", "alpha must be greater than 0"},
             {{{"shaft_material", "alpha=-2e-5"}}, "shaft_material", "alpha must be greater than 0"},
             {{{"hole_temp", "-273.2"}}, "hole_temp", "below absolute zero"},
             {{{"temp", "-300"}}, "temp", "below absolute zero"},
             {{{"shaft_temp", "hot"}}, "shaft_temp", "--shaft-temp: 'hot' is not a number"},
             {{{"temp", "nan"}}, "temp", "is not a number"},
             {{{"temp", ""}}, "temp", "is not a number"},
             {{{"assembly_clearance", "-0.01"}}, "assembly_clearance", "below 0"},
             {{{"temp", "20"}, {"temp", "30"}}, "temp", "given twice"}}) {
        // The checks are the same lines for each row, so the trace is what tells which row failed.
        SCOPED_TRACE(r.said);
        const WorkBuild build = BuildWorkRequest(r.values);
        EXPECT_FALSE(build.Request);
        EXPECT_EQ(build.Error.Key, r.key);
        EXPECT_NE(build.Error.Message.find(r.said), std::string::npos) << build.Error.Message;
    }
    // Absolute zero itself is a temperature.
    EXPECT_TRUE(BuildWorkRequest({{"temp", "-273.15"}}).Request);
}

TEST(PressInputs, TheBuilderAndEveryRefusal) {
    // The last argument is the size in millimetres, against which the hub and the shaft's bore are
    // checked. Work inputs such as hole_material travel in the same list and end up in the
    // request's Work part.
    const PressBuild good = BuildPressRequest({{"hub_diameter", "80"}, {"length", "40"}, {"friction", "0.15"},
                                               {"rz_bore", "4"}, {"hole_material", "cast-iron"}},
                                              50.0);
    ASSERT_TRUE(good.Request) << good.Error.Message;
    EXPECT_EQ(good.Request->Joint.HubDiameter, 80.0);
    EXPECT_EQ(good.Request->Joint.ShaftBore, 0.0);
    EXPECT_EQ(good.Request->Joint.Friction, 0.15);
    EXPECT_FALSE(good.Request->Joint.PressFriction);
    EXPECT_EQ(good.Request->Joint.RzBore, 4.0);
    EXPECT_EQ(good.Request->Work.Conditions.Hole.Key, "cast-iron");
    // Only the hub's diameter and the length are required. Friction falls back to 0.12 and the
    // shaft's bore to 0, while a press friction that was not given stays empty instead of taking a
    // number.
    EXPECT_EQ(BuildPressRequest({{"hub_diameter", "80"}, {"length", "40"}}, 50.0).Request->Joint.Friction, 0.12);

    const InputValues base = {{"hub_diameter", "80"}, {"length", "40"}};
    // Extra inputs are appended to a base that is complete by itself, so the added one is the only
    // cause of a refusal. With replace set the base is dropped: that is how a required input can
    // be left out or changed, since appending a second hub_diameter would give the key twice.
    auto with = [&](InputValues extra, bool replace = false) {
        InputValues values = replace ? InputValues{} : base;
        values.insert(values.end(), extra.begin(), extra.end());
        return values;
    };
    // The limits are strict where equality leaves no wall or no joint: a hub of 50 on size 50, a
    // bore of 50 and a length of 0 are all refused. A custom material needs E and nu here, on
    // either part, and the last row shows a refusal of a work input coming through the press
    // builder.
    for (const Refusal& r : std::vector<Refusal>{
             {with({{"length", "40"}}, true), "hub_diameter", "needs the hub's outer diameter"},
             {with({{"hub_diameter", "80"}}, true), "length", "needs the joint's length"},
             {with({{"hub_diameter", "50"}, {"length", "40"}}, true), "hub_diameter", "greater than the size 50 mm"},
             {with({{"hub_diameter", "40"}, {"length", "40"}}, true), "hub_diameter", "greater than the size"},
             {with({{"hub_diameter", "80"}, {"length", "0"}}, true), "length", "greater than 0"},
             {with({{"shaft_bore", "50"}}), "shaft_bore", "smaller than the size"},
             {with({{"shaft_bore", "-1"}}), "shaft_bore", "below 0"},
             {with({{"friction", "1.2"}}), "friction", "0..1"},
             {with({{"friction", "-0.1"}}), "friction", "0..1"},
             {with({{"press_friction", "2"}}), "press_friction", "0..1"},
             {with({{"rz_shaft", "-3"}}), "rz_shaft", "below 0"},
             {with({{"friction", "abc"}}), "friction", "'abc' is not a number"},
             {with({{"hole_material", "alpha=2e-5"}}), "hole_material", "needs the material's E and nu"},
             {with({{"shaft_material", "alpha=2e-5,E=200000"}}), "shaft_material", "needs the material's E and nu"},
             {with({{"temp", "-300"}}), "temp", "below absolute zero"}}) {
        SCOPED_TRACE(r.said);
        const PressBuild build = BuildPressRequest(r.values, 50.0);
        EXPECT_FALSE(build.Request);
        EXPECT_EQ(build.Error.Key, r.key);
        EXPECT_NE(build.Error.Message.find(r.said), std::string::npos) << build.Error.Message;
    }
    EXPECT_FALSE(BuildLoadRequirement({{"torque", "-1"}}).Request);
    EXPECT_FALSE(BuildLoadRequirement({{"force", "x"}}).Request);
    EXPECT_EQ(*BuildLoadRequirement({{"torque", "500"}}).Request->Torque, 500.0);
    // A single optional press input is enough to ask for a press fit, even though the required
    // ones are still absent; a temperature belongs to the work inputs and does not count.
    EXPECT_TRUE(HasPressInputs({{"rz_bore", "1"}}));
    EXPECT_FALSE(HasPressInputs({{"temp", "1"}}));
}


TEST_F(BuiltData, TheJsonMembersOfAPressFitAtTemperature) {
    const ComputedResult result = Fit("50", "H7/s6");
    // Only the hub is warmed, to 40 °C; the shaft keeps the default 20. The hole grows by
    // 50·12e-6·20 = 0.012 mm, which takes that much off the interference of H7/s6, 0.018 to 0.059
    // mm at 20 °C.
    const PressBuild press = BuildPressRequest(
        {{"hub_diameter", "80"}, {"length", "40"}, {"hole_temp", "40"}, {"hole_material", "steel"}}, 50.0);
    ASSERT_TRUE(press.Request);
    const WorkFigures figures = WorkFiguresOf(result, press.Request->Work, press.Request->Joint);
    const std::string json = WithWorkMembers(ResultJson(result, ComputeMode::ArbitraryFit), figures);
    ASSERT_EQ(json.back(), '\n');
    // This local has to stay for the whole test, because the references taken below with At point
    // into it.
    const JsonValue object = Read(json);
    EXPECT_EQ(Names(object), (std::vector<std::string>{"schema", "size", "hole", "shaft", "fit", "probable", "work", "assembly", "press"}));
    const JsonValue& probable = At(object, "probable");
    EXPECT_EQ(Names(probable), (std::vector<std::string>{"clearance_min", "clearance_max", "interference_probability",
                                                        "clearance_probability"}));
    // The mean clearance is 0.0125 - 0.051 = -0.0385 mm and sigma is sqrt(0.025² + 0.016²)/6 =
    // 0.00495 mm. Zero clearance is thus almost 8 sigma away and the probability of interference
    // is 1 within the tolerance.
    EXPECT_NEAR(Number(At(probable, "interference_probability")), 1.0, 1e-6);
    const JsonValue& work = At(object, "work");
    EXPECT_EQ(Number(At(work, "hole_temp")), 40.0);
    EXPECT_EQ(Number(At(work, "shaft_temp")), 20.0);
    EXPECT_EQ(At(At(work, "hole_material"), "key").Text, "steel");
    // Alpha is compared as text, which pins its exponent form; written with the six decimals of
    // the lengths it would keep only two significant digits.
    EXPECT_EQ(At(At(work, "hole_material"), "alpha").Text, "1.2e-05");
    EXPECT_EQ(Number(At(At(work, "hole_material"), "E")), 210000.0);
    EXPECT_EQ(At(At(work, "hole"), "max").Text, "50.037006");  // 50,025·(1 + 12e-6·20)
    EXPECT_EQ(At(At(work, "shaft"), "min").Text, "50.043");
    EXPECT_EQ(At(work, "clearance_min").Text, "-0.047");   // −0,059 + 50·12e-6·20
    // The largest hole less the smallest shaft, 50.037006 - 50.043. It is still negative, so the
    // joint holds, and the press section gives the same amount with the sign turned as its
    // smallest interference.
    EXPECT_EQ(At(work, "clearance_max").Text, "-0.005994");
    // Both parts are steel, so a shared change of temperature moves them nearly alike and there is
    // no change point to give. The member stays in the object as null instead of being left out.
    EXPECT_EQ(At(work, "change_temp_difference").Type, JsonValue::Kind::Null);
    const JsonValue& assembly = At(object, "assembly");
    // No assembly clearance was given, so this is the default. The 0.109 mm in the hub's
    // temperature below is the largest interference, 0.059, plus this 0.05.
    EXPECT_EQ(At(assembly, "clearance").Text, "0.05");
    EXPECT_EQ(At(assembly, "hub_temp").Text, "201.67");  // 20 + 0,109/(12e-6·50)
    EXPECT_EQ(At(assembly, "warnings").Items.size(), 1u);
    const JsonValue& p = At(object, "press");
    EXPECT_EQ(Names(p), (std::vector<std::string>{"method", "hub_diameter", "shaft_bore", "length", "friction",
                                                 "press_friction", "interference_min", "interference_max",
                                                 "pressure_min", "pressure_max", "axial_force_min", "torque_min",
                                                 "press_in_force_max", "hub_stress_max", "shaft_stress_max",
                                                 "hub_safety", "shaft_safety", "warnings"}));
    EXPECT_EQ(At(p, "interference_min").Text, "0.005994");
    // Lamé's pressure for a hub and a solid shaft of one material, p = δ·E·(D² - d²)/(2·d·D²):
    // with d = 50 and D = 80 that is 3900 over 100·6400, giving about 7.67 MPa. Poisson's ratio
    // cancels because the materials are equal. The tolerance covers rounding to two decimals.
    EXPECT_NEAR(Number(At(p, "pressure_min")), 0.005994 * 210000.0 * 3900.0 / (100.0 * 6400.0), 0.005);
    EXPECT_NEAR(Number(At(p, "hub_safety")), figures.Press->HubSafety.value(), 0.0001);
    EXPECT_TRUE(At(p, "warnings").Items.empty());
    // Without the options the fit gains the probable fit alone; a single class nothing.
    const WorkFigures plain = WorkFiguresOf(result, *BuildWorkRequest({}).Request);
    EXPECT_EQ(Names(Read(WithWorkMembers(ResultJson(result, ComputeMode::ArbitraryFit), plain))),
              (std::vector<std::string>{"schema", "size", "hole", "shaft", "fit", "probable"}));
    EXPECT_EQ(WorkJsonMembers(WorkFiguresOf(Fit("50", "H7"), *BuildWorkRequest({}).Request)), "");
}

TEST_F(BuiltData, ThePolishLinesWithTheLocalesSeparator) {
    const ComputedResult result = Fit("50", "H7/k6");
    // A common temperature with different materials: the aluminium hub grows more than the steel
    // shaft, so a transition fit becomes a clearance fit at 80 °C.
    const WorkFigures figures = WorkFiguresOf(result, *BuildWorkRequest({{"hole_material", "aluminium"}, {"temp", "80"}}).Request);
    const std::string text = WorkText(figures, ",");
    // The probable fit uses the sizes at 20 °C: a mean clearance of 0.0025 and 3 sigma of 0.01484
    // give -0.01234 to 0.01734. The clearances at work come from the unrounded sizes: 50.069 -
    // 50.054013 = 0.014987, shown as 0.01499. The shaft is cooled by 0.068/(12e-6·50) = 113.3 K,
    // to -93.3 °C.
    EXPECT_EQ(text,
              "Pasowanie prawdopodobne (rozkład normalny, σ = T/6, pole tolerancji ±3σ): luz od -0,01234 do "
              "0,01734; P(wcisk)=0,3067 P(luz)=0,6933\n"
              "W pracy: otwór aluminium 80 °C, wałek stal 80 °C\n"
              "Otwór w pracy: Nmax=50,094034 Nmin=50,069\n"
              "Wałek w pracy: Nmax=50,054013 Nmin=50,038001\n"
              "Luzy i wciski w pracy: Lmax=0,05603 Lmin=0,01499\n"
              "Pasowanie zmienia rodzaj przy wspólnej zmianie temperatury obu części o +32,7 K (52,7 °C)\n"
              "Montaż z luzem 0,05: piasta nagrzana do 79,1 °C (wałek 20 °C) albo wałek ochłodzony do -93,3 °C "
              "(piasta 20 °C)\n");
    // By hand: 50,025·(1 + 23e-6·60) = 50,094034; 50,018·(1 + 12e-6·60) = 50,054013; the change
    // 0,018/(23e-6·50 − 12e-6·50,018) = 32,74 K; the hub 20 + 0,068/(23e-6·50) = 79,1 °C.
    const std::string pointed = WorkText(figures, ".");
    EXPECT_NE(pointed.find("Lmax=0.05603 Lmin=0.01499"), std::string::npos);
    // With a point as separator, no "0," may be left, which would betray a figure written without
    // regard to the argument.
    EXPECT_EQ(pointed.find("0,"), std::string::npos);
}

TEST(WorkJson, NumbersInPlainDecimalsRoundedToTheirUnit) {
    struct Case {
        double value;
        int decimals;
        const char* json;
    };
    // Halves round away from zero, so 0.5 gives 1 and -0.5 gives -1. A negative value that rounds
    // to nothing is "0" without a sign, trailing zeros are dropped, and the huge values keep their
    // exponent form.
    for (const Case& c : {Case{50.0370060000001, 6, "50.037006"}, Case{-0.047, 6, "-0.047"}, Case{0.00001, 6, "0.00001"},
                          Case{-0.0000004, 6, "0"}, Case{201.666666, 2, "201.67"}, Case{20.0, 2, "20"},
                          Case{0.5, 0, "1"}, Case{-0.5, 0, "-1"}, Case{45946.17, 1, "45946.2"}, Case{0.1 + 0.2, 4, "0.3"},
                          Case{1e300, 2, "1e+300"}, Case{1e308, 6, "1e+308"}, Case{0.0, 6, "0"}, Case{-12.5, 1, "-12.5"}, Case{3150.0000004, 6, "3150"}}) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(JsonNumber(c.value, c.decimals), c.json);
        if (std::string(c.json).find('e') == std::string::npos) {
            // The text reads back as the value rounded to its unit.
            EXPECT_NEAR(std::stod(JsonNumber(c.value, c.decimals)), c.value, 0.5 * std::pow(10.0, -c.decimals) + 1e-12);
        }
    }
    // JSON has no way to write NaN as a number, so null takes its place and the text stays
    // readable to the parser.
    EXPECT_EQ(JsonNumber(std::nan(""), 2), "null");
}

TEST(Materials, TheListingAsJsonAndAsText) {
    const JsonValue listing = Read(MaterialsJson());
    // This has to be an ASSERT, because the next statement indexes the first item. The tests below
    // also rely on steel being first in the table.
    ASSERT_EQ(At(listing, "materials").Items.size(), MaterialTable().size());
    const JsonValue& steel = At(listing, "materials").Items[0];
    EXPECT_EQ(Names(steel), (std::vector<std::string>{"key", "name", "alpha", "E", "nu", "Re", "source"}));
    EXPECT_EQ(At(steel, "key").Text, "steel");
    EXPECT_EQ(At(steel, "name").Text, "stal");
    EXPECT_EQ(Number(At(steel, "alpha")), 12e-6);
    EXPECT_EQ(Number(At(steel, "Re")), 235.0);
    const std::string text = MaterialsText(",");
    // The comparison ends at the first two spaces and parenthesis, so whatever follows them on
    // steel's line is not pinned. Here alpha is shown in units of 10⁻⁶ per kelvin, while the JSON
    // above carries the plain value 12e-6.
    EXPECT_EQ(text.substr(0, text.find("  (")), "steel  stal  α=12·10⁻⁶/K  E=210000 MPa  ν=0,3  Re=235 MPa");
    EXPECT_NE(text.find("brass  mosiądz  α=20,9·10⁻⁶/K"), std::string::npos);
}

// The finder at work against a scan of every candidate: a fit qualifies when
// its clearance at temperature lies in the window and its press figures carry
// the load elastically; the order stays the finder's.
TEST_F(BuiltData, TheFinderAtWorkAgainstAScan) {
    FitQuery query;
    query.Size = 50.0;
    query.SizeText = "50";
    // The window is kept in tenths of a micrometre, 10000 to the millimetre, so -0.09 and -0.005
    // mm become -900 and -50. The limit of 0 set below means no limit, which the full scan needs.
    query.MinTenths = WindowMinimumTenths(-0.09);
    query.MaxTenths = WindowMaximumTenths(-0.005);
    query.Limit = 0;
    // The records are read once and handed to the scan and to each search, so all of them judge
    // the same candidates.
    const std::vector<ToleranceRecord> records = ReadRangeRecords(State.ToleranceFile, SizeRange(50.0));
    FitQuery everything = query;
    everything.MinTenths = WindowMinimumTenths(-1e9);
    everything.MaxTenths = WindowMaximumTenths(1e9);
    const std::vector<FitCandidate> all = FindFitsAmong(everything, records).Fits;
    // Guards the scan itself: with few or no candidates, the comparison below would prove little.
    ASSERT_GT(all.size(), 500u);  // hundreds of candidates at Ø50

    const PressBuild press = BuildPressRequest({{"hub_diameter", "80"}, {"length", "40"}, {"hole_material", "steel"}}, 50.0);
    WorkSearch search{press.Request->Work, press.Request->Joint, *BuildLoadRequirement({{"torque", "500"}}).Request};
    const FitAnswer answer = FindFitsAtWorkAmong(query, records, search);
    std::vector<std::string> expected;
    for (const FitCandidate& fit : all) {
        const WorkFigures figures =
            WorkFiguresOf(SideValuesOf(fit.HoleClass, query), SideValuesOf(fit.ShaftClass, query), search.Work, search.Joint);
        // The scan works in millimetres as floating point, so the slack of 1e-12 keeps a fit that
        // lies exactly on a bound from being lost to rounding.
        const bool inWindow = figures.Work->ClearanceMin >= -0.09 - 1e-12 && figures.Work->ClearanceMax <= -0.005 + 1e-12;
        // The torque is taken at its guaranteed minimum and both parts must stay elastic, with a
        // safety of at least 1. The safeties are optional values; reading them directly relies on
        // both parts being steel, whose yield strength is known.
        const bool holds = figures.Press->TorqueMin >= 500.0 && *figures.Press->HubSafety >= 1.0 &&
                           *figures.Press->ShaftSafety >= 1.0;
        if (inWindow && holds) expected.push_back(fit.Text);
    }
    std::vector<std::string> found;
    for (const FitCandidate& fit : answer.Fits) found.push_back(fit.Text);
    // Two empty lists would compare equal, so the scan must have found something first.
    ASSERT_FALSE(expected.empty());
    // Comparing the vectors checks the order as well as the contents, because the scan went
    // through the candidates in the finder's own order.
    EXPECT_EQ(found, expected);
    EXPECT_EQ(answer.Qualified, expected.size());
    // H7/s6 (Wmin 0,018) holds only 434 N·m; H7/u6 (Wmin 0,045) would hold
    // 1086 N·m, but at Wmax 0,086 its hub's σ_v of 320 MPa passes S235's Re.
    EXPECT_EQ(std::find(found.begin(), found.end(), "H7/s6"), found.end());
    EXPECT_EQ(std::find(found.begin(), found.end(), "H7/u6"), found.end());

    // At 20 °C without a load the search at work is the finder's own.
    WorkSearch plain{*BuildWorkRequest({}).Request, std::nullopt, {}};
    const FitAnswer own = FindFitsAmong(query, records);
    const FitAnswer atWork = FindFitsAtWorkAmong(query, records, plain);
    // The loop below indexes both lists by one counter, so unequal lengths must stop the test
    // here.
    ASSERT_EQ(own.Fits.size(), atWork.Fits.size());
    for (std::size_t i = 0; i < own.Fits.size(); ++i) EXPECT_EQ(own.Fits[i].Text, atWork.Fits[i].Text);

    // The clearances of a search at work are those at work.
    WorkSearch warm{*BuildWorkRequest({{"hole_material", "aluminium"}, {"temp", "80"}}).Request, std::nullopt, {}};
    const FitAnswer warmAnswer = FindFitsAtWorkAmong(query, records, warm);
    ASSERT_FALSE(warmAnswer.Fits.empty());
    for (const FitCandidate& fit : warmAnswer.Fits) {
        // Each clearance is computed again from the two classes at the search's conditions. The
        // candidate holds whole tenths of a micrometre, so the millimetres are multiplied by 10000
        // and rounded before they are compared.
        const FitAtWork work = FitAtTemperature(
            FitSizesOf(SideValuesOf(fit.HoleClass, query), SideValuesOf(fit.ShaftClass, query)), warm.Work.Conditions);
        EXPECT_EQ(fit.ClearanceMin, std::llround(work.ClearanceMin * 10000.0)) << fit.Text;
        EXPECT_EQ(fit.ClearanceMax, std::llround(work.ClearanceMax * 10000.0)) << fit.Text;
        // The window is applied to the clearances at 80 °C, not to those at 20 °C.
        EXPECT_GE(fit.ClearanceMin, query.MinTenths);
        EXPECT_LE(fit.ClearanceMax, query.MaxTenths);
    }

    // A hub at 150 °C loosens every press fit of the window: none qualifies,
    // and the nearest misses are named.
    WorkSearch hot = plain;
    // The hub alone is heated, by 130 K, which widens a 50 mm hole by 50·12e-6·130 = 0.078 mm.
    hot.Work.Conditions.HoleTemp = 150.0;
    FitQuery limited = query;
    // Both bounds now sit at -0.09 mm, so a fit would need its smallest and its largest clearance
    // at that one value.
    limited.MaxTenths = WindowMaximumTenths(-0.09);
    limited.Limit = 5;
    const FitAnswer none = FindFitsAtWorkAmong(limited, records, hot);
    EXPECT_EQ(none.Qualified, 0u);
    EXPECT_EQ(none.Misses.size(), 5u);
    // Misses come nearest first; equal distances may follow each other, hence the comparison that
    // allows equality.
    for (std::size_t i = 1; i < none.Misses.size(); ++i) EXPECT_LE(none.Misses[i - 1].Distance, none.Misses[i].Distance);
}

}  // namespace
