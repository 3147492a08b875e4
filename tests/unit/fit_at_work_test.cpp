// The fit at work: the materials table, sizes and clearances at temperature,
// the change temperature, the assembly temperatures and the probable fit,
// against published worked examples and the formulas' edge cases, on the
// figures the compute command shows for the built data.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <set>
#include <string>

#include "core/class_request.h"
#include "core/computed_result.h"
#include "core/fit_at_work.h"
#include "core/fit_at_work_figures.h"
#include "core/materials.h"
#include "core/probable_fit.h"
#include "engine/calc_state.h"
#include "engine/data_files.h"
#include "support/built_data_test.h"

namespace {


Material Of(const char* key) {
    const Material* material = FindMaterial(key);
    EXPECT_NE(material, nullptr) << key;
    return material ? *material : Material{};
}

WorkConditions Conditions(const char* hole, double holeTemp, const char* shaft, double shaftTemp) {
    WorkConditions conditions;
    conditions.Hole = Of(hole);
    conditions.Shaft = Of(shaft);
    conditions.HoleTemp = holeTemp;
    conditions.ShaftTemp = shaftTemp;
    return conditions;
}

// A fit of two exact sizes, as a textbook example gives one.
FitSizes Sizes(double hole, double shaft, double nominal) {
    FitSizes sizes;
    sizes.Nominal = nominal;
    sizes.HoleMax = sizes.HoleMin = hole;
    sizes.ShaftMax = sizes.ShaftMin = shaft;
    sizes.ClearanceMin = sizes.ClearanceMax = hole - shaft;
    return sizes;
}

TEST(Materials, TheTableHoldsEveryMaterialWithSoundValuesAndASource) {
    std::set<std::string> keys;
    for (const Material& material : MaterialTable()) {
        SCOPED_TRACE(material.Key);
        keys.insert(std::string(material.Key));
        EXPECT_FALSE(material.Name.empty());
        EXPECT_GT(material.Alpha, 1e-6);
        EXPECT_LT(material.Alpha, 30e-6);
        ASSERT_TRUE(material.E && material.Nu && material.Re);
        EXPECT_GT(*material.E, 50000.0);
        EXPECT_GT(*material.Nu, 0.2);
        EXPECT_LT(*material.Nu, 0.4);
        EXPECT_GT(*material.Re, 100.0);
        EXPECT_GT(material.Source.size(), 20u);
    }
    for (const char* key : {"steel", "stainless-steel", "cast-iron", "aluminium", "brass", "bronze", "copper", "titanium"}) {
        EXPECT_TRUE(keys.count(key)) << key;
    }
    // The values every structural handbook gives for steel (EN 1993-1-1 3.2.6).
    const Material steel = Of("steel");
    EXPECT_EQ(steel.Alpha, 12e-6);
    EXPECT_EQ(*steel.E, 210000.0);
    EXPECT_EQ(*steel.Nu, 0.3);
    EXPECT_EQ(*steel.Re, 235.0);
    EXPECT_EQ(steel.Name, "stal");
}

TEST(Materials, UserMaterialsAndTheirRefusals) {
    MaterialParse full = ParseMaterial("alpha=1.1e-5,E=205000,nu=0.29,Re=355");
    ASSERT_TRUE(full.Value) << full.Error;
    EXPECT_EQ(full.Value->Key, "custom");
    EXPECT_EQ(full.Value->Alpha, 1.1e-5);
    EXPECT_EQ(*full.Value->E, 205000.0);
    EXPECT_EQ(*full.Value->Nu, 0.29);
    EXPECT_EQ(*full.Value->Re, 355.0);
    MaterialParse alphaOnly = ParseMaterial("Alpha=2e-5");  // names are case-sensitive
    EXPECT_FALSE(alphaOnly.Value);
    alphaOnly = ParseMaterial("alpha=2e-5");
    ASSERT_TRUE(alphaOnly.Value);
    EXPECT_FALSE(alphaOnly.Value->E || alphaOnly.Value->Nu || alphaOnly.Value->Re);

    struct Refusal {
        const char* text;
        const char* said;
    };
    for (const Refusal& r : {Refusal{"wood", "unknown material 'wood'"}, Refusal{"alpha=0", "alpha must be greater than 0"},
                             Refusal{"alpha=-1e-5", "alpha must be greater than 0"},
                             Refusal{"alpha=abc", "'abc' is not a number"}, Refusal{"alpha=1,2e-5", "is not name=value"},
                             Refusal{"E=210000", "needs alpha"}, Refusal{"alpha=1e-5,nu=0.6", "nu must lie between 0 and 0.5"},
                             Refusal{"alpha=1e-5,E=0", "E must be greater than 0"},
                             Refusal{"alpha=1e-5,alpha=2e-5", "alpha is given twice"},
                             Refusal{"alpha=1e-5,G=80000", "'G' is not alpha, E, nu or Re"},
                             Refusal{"alpha=nan", "is not a number"}, Refusal{"alpha=inf", "is not a number"}}) {
        SCOPED_TRACE(r.text);
        const MaterialParse parse = ParseMaterial(r.text);
        EXPECT_FALSE(parse.Value);
        EXPECT_NE(parse.Error.find(r.said), std::string::npos) << parse.Error;
    }
    // The error of an unknown key lists the table's keys.
    EXPECT_NE(ParseMaterial("wood").Error.find("stainless-steel"), std::string::npos);
}

// NCERT Physics, Part II, class XI, chapter 11 (thermal properties of matter),
// exercise 11.9: a steel wheel whose hole is 8,69 cm slips onto a steel shaft
// of 8,70 cm when the shaft is cooled from 27 °C to −69 °C (α = 1,2·10⁻⁵/K):
// a temperature change of about −96 K (8,69 = 8,70·(1 + α·ΔT)).
TEST(FitAtWork, TheCooledShaftOfAPublishedExample) {
    WorkConditions conditions = Conditions("steel", 20.0, "steel", 20.0);
    conditions.AssemblyClearance = 0.0;
    const FitSizes wheel = Sizes(86.9, 87.0, 86.9);
    const std::optional<AssemblyTemperatures> assembly = AssemblyTemperaturesOf(wheel, conditions);
    ASSERT_TRUE(assembly);
    const double change = assembly->ShaftTemp - ReferenceTemperature;
    EXPECT_NEAR(change, -96.0, 0.5);
    EXPECT_EQ(std::lround(27.0 + change), -69);  // the book's answer, from its 27 °C
    // The shaft at that temperature is just the hole's size.
    EXPECT_NEAR(SizeAtTemperature(87.0, 12e-6, assembly->ShaftTemp), 86.9, 0.0002);
    EXPECT_TRUE(assembly->Warnings.empty());
}

// A shrink fit's heating worked in inches (rivcut.com, shrink fit calculator):
// a 1,000" aluminium hub with 0,0010" interference and 0,0020" assembly
// clearance, α = 12,8·10⁻⁶/°F, needs a rise of about 234 °F (130 K).
TEST(FitAtWork, TheHeatedHubOfAPublishedExample) {
    WorkConditions conditions = Conditions("aluminium", 20.0, "steel", 20.0);
    conditions.Hole.Alpha = 12.8e-6 * 1.8;  // per kelvin
    conditions.AssemblyClearance = 0.0020 * 25.4;
    const FitSizes hub = Sizes(25.4 - 0.0254, 25.4, 25.4);
    const std::optional<AssemblyTemperatures> assembly = AssemblyTemperaturesOf(hub, conditions);
    ASSERT_TRUE(assembly);
    EXPECT_NEAR((assembly->HubTemp - ReferenceTemperature) * 1.8, 234.0, 0.5);
}

TEST(FitAtWork, AssemblyTemperatureWarningsAndTheDefaultClearance) {
    WorkConditions conditions = Conditions("steel", 20.0, "steel", 20.0);
    // Interference 0,08 mm at Ø50, clearance 0,001·50 = 0,05: the hub needs
    // 20 + 0,13/(12e-6·50) = 236,7 °C, the shaft 20 − 216,7 = −196,7 °C.
    const FitSizes fit = Sizes(50.0, 50.08, 50.0);
    const std::optional<AssemblyTemperatures> assembly = AssemblyTemperaturesOf(fit, conditions);
    ASSERT_TRUE(assembly);
    EXPECT_DOUBLE_EQ(assembly->Clearance, 0.05);
    EXPECT_NEAR(assembly->HubTemp, 236.667, 0.001);
    EXPECT_NEAR(assembly->ShaftTemp, -196.667, 0.001);
    ASSERT_EQ(assembly->Warnings.size(), 2u);
    EXPECT_EQ(assembly->Warnings[0], HubTooHotWarning);
    EXPECT_EQ(assembly->Warnings[1], ShaftTooColdWarning);
    // A smaller interference warns of neither.
    EXPECT_TRUE(AssemblyTemperaturesOf(Sizes(50.0, 50.01, 50.0), conditions)->Warnings.empty());
    // A clearance fit has no assembly temperature; zero clearance neither.
    EXPECT_FALSE(AssemblyTemperaturesOf(Sizes(50.01, 50.0, 50.0), conditions));
    EXPECT_FALSE(AssemblyTemperaturesOf(Sizes(50.0, 50.0, 50.0), conditions));
}

TEST_F(BuiltData, EdgeCasesOfTheFitAtTemperature) {
    const ComputedResult result = Fit("50", "H7/s6");
    ASSERT_TRUE(result.Hole && result.Shaft);
    const FitSizes sizes = FitSizesOf(*result.Hole, *result.Shaft);
    // H7/s6 at 50: ES +25, EI 0; es +59, ei +43 (ISO 286-2).
    EXPECT_DOUBLE_EQ(sizes.ClearanceMin, -0.059);
    EXPECT_DOUBLE_EQ(sizes.ClearanceMax, -0.018);

    struct Case {
        const char* name;
        const char* hole;
        double holeTemp;
        const char* shaft;
        double shaftTemp;
        bool unchanged;  // the clearances stay the 20 °C ones
    };
    for (const Case& c : {Case{"20 °C changes nothing", "aluminium", 20.0, "titanium", 20.0, true},
                          Case{"equal materials heated together", "steel", 80.0, "steel", 80.0, false},
                          Case{"the hub hot", "steel", 120.0, "steel", 20.0, false},
                          Case{"aluminium in the cold", "aluminium", -40.0, "steel", -40.0, false}}) {
        SCOPED_TRACE(c.name);
        const WorkConditions conditions = Conditions(c.hole, c.holeTemp, c.shaft, c.shaftTemp);
        const FitAtWork work = FitAtTemperature(sizes, conditions);
        EXPECT_DOUBLE_EQ(work.HoleMax, SizeAtTemperature(50.025, conditions.Hole.Alpha, c.holeTemp));
        EXPECT_DOUBLE_EQ(work.ShaftMin, SizeAtTemperature(50.043, conditions.Shaft.Alpha, c.shaftTemp));
        // The clearances are the differences of the sizes at temperature.
        EXPECT_NEAR(work.ClearanceMin, work.HoleMin - work.ShaftMax, 1e-12);
        EXPECT_NEAR(work.ClearanceMax, work.HoleMax - work.ShaftMin, 1e-12);
        if (c.unchanged) {
            EXPECT_EQ(work.ClearanceMin, sizes.ClearanceMin);
            EXPECT_EQ(work.ClearanceMax, sizes.ClearanceMax);
        }
    }
    // Equal materials at one temperature scale the clearance with the sizes
    // (less than a nanometre here) and never change the fit's kind.
    const FitAtWork together = FitAtTemperature(sizes, Conditions("steel", 80.0, "steel", 80.0));
    EXPECT_NEAR(together.ClearanceMin, -0.059 * (1 + 12e-6 * 60), 1e-12);
    EXPECT_FALSE(together.ChangeTemperatureDifference);
    // A hot hub loosens the fit: 50·12e-6·100 = 0,06 mm more bore.
    const FitAtWork hot = FitAtTemperature(sizes, Conditions("steel", 120.0, "steel", 20.0));
    EXPECT_NEAR(hot.ClearanceMin, -0.059 + 50.0 * 12e-6 * 100.0, 1e-9);
}

TEST_F(BuiltData, TheChangeTemperatureOfAClearanceFitAndOfAnInterferenceFit) {
    // 50 H7/g6: Lmin = 0,009. A steel shaft in an aluminium bore, both
    // cooled: the bore shrinks faster and the smallest clearance reaches 0 at
    // ΔT = −0,009/(23e-6·50 − 12e-6·49,991) = −16,35 K.
    const ComputedResult clearance = Fit("50", "H7/g6");
    const FitSizes sizes = FitSizesOf(*clearance.Hole, *clearance.Shaft);
    const FitAtWork work = FitAtTemperature(sizes, Conditions("aluminium", 20.0, "steel", 20.0));
    ASSERT_TRUE(work.ChangeTemperatureDifference);
    EXPECT_NEAR(*work.ChangeTemperatureDifference, -0.009 / (23e-6 * 50.0 - 12e-6 * 49.991), 1e-9);
    // At that common temperature the smallest clearance is zero.
    const double t = ReferenceTemperature + *work.ChangeTemperatureDifference;
    EXPECT_NEAR(FitAtTemperature(sizes, Conditions("aluminium", t, "steel", t)).ClearanceMin, 0.0, 1e-12);
    // 50 H7/s6 in aluminium: heated by 0,059/(23e-6·50 − 12e-6·50,059) it loses its largest interference.
    const ComputedResult press = Fit("50", "H7/s6");
    const FitSizes pressSizes = FitSizesOf(*press.Hole, *press.Shaft);
    const FitAtWork heated = FitAtTemperature(pressSizes, Conditions("aluminium", 20.0, "steel", 20.0));
    ASSERT_TRUE(heated.ChangeTemperatureDifference);
    EXPECT_NEAR(*heated.ChangeTemperatureDifference, 0.059 / (23e-6 * 50.0 - 12e-6 * 50.059), 1e-9);
    // A steel bore on an aluminium shaft closes when both are heated instead.
    const FitAtWork steelBore = FitAtTemperature(sizes, Conditions("steel", 20.0, "aluminium", 20.0));
    ASSERT_TRUE(steelBore.ChangeTemperatureDifference);
    EXPECT_NEAR(*steelBore.ChangeTemperatureDifference, -0.009 / (12e-6 * 50.0 - 23e-6 * 49.991), 1e-9);
    // 50 H11/a11 (Lmin 0,32) in aluminium would close only 577 K below 20 °C,
    // below absolute zero: no change.
    const ComputedResult loose = Fit("50", "H11/a11");
    const FitSizes looseSizes = FitSizesOf(*loose.Hole, *loose.Shaft);
    EXPECT_DOUBLE_EQ(looseSizes.ClearanceMin, 0.32);
    EXPECT_FALSE(FitAtTemperature(looseSizes, Conditions("aluminium", 20.0, "steel", 20.0)).ChangeTemperatureDifference);
}

// 50 H7/k6: H7 0/+25 µm, k6 +2/+18 µm; the clearance's mean 2,5 µm and σ
// √(25² + 16²)/6 = 4,947 µm, so P(interference) = Φ(−2,5/4,947) = 0,3067.
TEST_F(BuiltData, TheProbableFitOf50H7k6) {
    const ComputedResult result = Fit("50", "H7/k6");
    ASSERT_TRUE(result.Hole && result.Shaft);
    const ProbableFit fit = ProbableFitOf(*result.Hole, *result.Shaft);
    EXPECT_NEAR(fit.InterferenceProbability, 0.3067, 0.0001);
    EXPECT_NEAR(fit.ClearanceProbability, 1.0 - fit.InterferenceProbability, 1e-15);
    EXPECT_DOUBLE_EQ(fit.Mean, 0.0025);
    const double spread = std::hypot(0.0125, 0.008);
    EXPECT_NEAR(fit.ClearanceMin, 0.0025 - spread, 1e-12);
    EXPECT_NEAR(fit.ClearanceMax, 0.0025 + spread, 1e-12);
    // The probable range lies within the worst-case one (Wmax 0,018, Lmax 0,023).
    EXPECT_GT(fit.ClearanceMin, -0.018);
    EXPECT_LT(fit.ClearanceMax, 0.023);
}

TEST(ProbableFit, SymmetricAndOneSidedFits) {
    struct Case {
        const char* name;
        SideTenths hole, shaft;
        double interference;
    };
    for (const Case& c : {Case{"centred zones: an even chance", {250, 0, 250}, {205, 45, 160}, 0.5},
                          Case{"a clearance fit: almost none", {250, 0, 250}, {-90, -250, 160}, 0.0},
                          Case{"an interference fit: almost all", {250, 0, 250}, {590, 430, 160}, 1.0},
                          Case{"exact sizes with interference", {0, 0, 0}, {10, 10, 0}, 1.0},
                          Case{"exact sizes with clearance", {10, 10, 0}, {0, 0, 0}, 0.0}}) {
        SCOPED_TRACE(c.name);
        const ProbableFit fit = ProbableFitOfTenths(c.hole, c.shaft);
        EXPECT_NEAR(fit.InterferenceProbability, c.interference, 1e-4);
        EXPECT_NEAR(fit.InterferenceProbability + fit.ClearanceProbability, 1.0, 1e-15);
    }
    // ±3σ: a difference of two equal zones centred on each other lies beyond
    // the probable range with probability 0,27 %.
    const ProbableFit centred = ProbableFitOfTenths({100, -100, 200}, {100, -100, 200});
    EXPECT_NEAR(centred.ClearanceMax, std::hypot(0.01, 0.01), 1e-12);
    EXPECT_NEAR(centred.Sigma * 3.0, centred.ClearanceMax, 1e-12);
}

TEST_F(BuiltData, WorkFiguresOnlyForAFitAndAtWorkOnlyWhenAsked) {
    WorkRequest plain;
    plain.Conditions = Conditions("steel", 20.0, "steel", 20.0);
    const WorkFigures fit = WorkFiguresOf(Fit("50", "H7/k6"), plain);
    EXPECT_TRUE(fit.Probable);
    EXPECT_FALSE(fit.Work);
    EXPECT_FALSE(fit.Assembly);
    EXPECT_FALSE(fit.Press);
    EXPECT_FALSE(WorkFiguresOf(Fit("50", "H7"), plain).Any());
    // A general class shows two columns and a fit line too, but is no fit.
    EXPECT_FALSE(WorkFiguresOf(Fit("50", "m"), plain).Any());
    WorkRequest asked = plain;
    asked.Given = true;
    const WorkFigures atWork = WorkFiguresOf(Fit("50", "H7/k6"), asked);
    ASSERT_TRUE(atWork.Work);
    ASSERT_TRUE(atWork.Assembly);  // k6 may interfere by 0,018
    EXPECT_NEAR(atWork.Assembly->HubTemp, 20.0 + (0.018 + 0.05) / (12e-6 * 50.0), 1e-9);
    EXPECT_FALSE(WorkFiguresOf(Fit("50", "H7/g6"), asked).Assembly);
}

}  // namespace
