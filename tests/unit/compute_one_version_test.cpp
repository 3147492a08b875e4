// One computation, one version of the data: a fit whose data file is replaced
// between its hole's and its shaft's lookups shows both sides from the file as
// it was at the first lookup, never a hole from one file and a shaft from the
// other; the next computation reads the new file for both.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/compute_core.h"
#include "engine/calc_state.h"
#include "engine/proc.h"
#include "engine/data_files.h"
#include "engine/wybor_zakresu.h"
#include "support/core_requests.h"
#include "support/fixture_files.h"

namespace fs = std::filesystem;

namespace {

const std::uint8_t Range40_50 = SizeRange(50);

// The figures of each side as shown; `betweenLookups` runs when the hole has
// been shown, after its lookup and before the shaft's.
class ReplacingSink : public ComputeSink {
public:
    std::function<void()> betweenLookups;
    std::vector<double> hole, shaft, fit;

    void ClearResults() override {}
    void ShowTypedSize(const std::string&) override {}
    void ShowHoleResult(const std::optional<SideValues>& values) override {
        if (!values) return;
        hole = Millimetres(*values);
        if (betweenLookups) betweenLookups();
    }
    void ShowShaftResult(const std::optional<SideValues>& values) override {
        if (values) shaft = Millimetres(*values);
    }
    void ShowFitResult(const FitValues& values) override {
        fit = {::Millimetres(values.Max), ::Millimetres(values.Min)};
    }

private:
    static std::vector<double> Millimetres(const SideValues& values) {
        return {::Millimetres(values.Tenths.Upper), ::Millimetres(values.Tenths.Lower)};
    }

public:
    void ShowError(std::uint8_t) override {}
};

// Two versions of the file: H7/g6 at 50 mm, the second with every figure larger.
std::vector<std::uint8_t> Version(int which) {
    TempDir dir;
    const std::int32_t shift = which == 1 ? 0 : 5;
    WriteToleranceFile(dir.File("v"), {MakeToleranceRecord(1, 7, "H", Range40_50, 25 + shift, 0 + shift),
                                       MakeToleranceRecord(0, 6, "g", Range40_50, -9 + shift, -25 + shift)});
    return ReadBytes(dir.File("v"));
}

struct Replacement {
    const char* name;
    void (*replace)(const std::string& path, const std::vector<std::uint8_t>& bytes);
};

const Replacement Replacements[] = {
    {"renamed_over",
     [](const std::string& path, const std::vector<std::uint8_t>& bytes) {
         WriteBytes(path + ".new", bytes);
         fs::rename(path + ".new", path);
     }},
    {"rewritten_in_place",
     [](const std::string& path, const std::vector<std::uint8_t>& bytes) {
         const int fd = ::open(path.c_str(), O_WRONLY);
         ASSERT_GE(fd, 0);
         ASSERT_EQ(::pwrite(fd, bytes.data(), bytes.size(), 0), static_cast<ssize_t>(bytes.size()));
         ::close(fd);
     }},
};

class FileReplacedDuringAFit : public ::testing::TestWithParam<Replacement> {
protected:
    void SetUp() override {
        ResetCalcState();
        FileMode = FileOpenMode::ReadOnly;
        WriteBytes(dir_.File(ToleranceFileName), Version(1));
        WriteGeneralFile(dir_.File(GeneralFileName), {});
        BindDataFiles(State, dir_.Path().string() + "/");
    }
    void TearDown() override {
        ResetCalcState();
        FileMode = FileOpenMode::ReadWrite;
    }
    TempDir dir_;
};

TEST_P(FileReplacedDuringAFit, ShowsBothSidesFromOneVersion) {
    ReplacingSink during;
    during.betweenLookups = [this] { GetParam().replace(dir_.File(ToleranceFileName), Version(2)); };
    RunCompute(request::Arbitrary("50", "H", "7", "g", "6"), during);
    EXPECT_EQ(during.hole, (std::vector<double>{0.025, 0.0}));
    EXPECT_EQ(during.shaft, (std::vector<double>{-0.009, -0.025}));
    ASSERT_EQ(during.fit.size(), 2u);
    EXPECT_DOUBLE_EQ(during.fit[0], 0.05);
    EXPECT_DOUBLE_EQ(during.fit[1], 0.009);

    ReplacingSink after;
    RunCompute(request::Arbitrary("50", "H", "7", "g", "6"), after);
    EXPECT_EQ(after.hole, (std::vector<double>{0.03, 0.005}));
    EXPECT_EQ(after.shaft, (std::vector<double>{-0.004, -0.02}));
}

INSTANTIATE_TEST_SUITE_P(Ways, FileReplacedDuringAFit, ::testing::ValuesIn(Replacements),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
