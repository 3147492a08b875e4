// pasmir-calc beside data files that are not the build's: refused with the
// file's name and no figure, whatever the damage, while the build's own files
// give their figures.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/data_files.h"
#include "engine/wybor_zakresu.h"
#include "support/fixture_files.h"
#include "support/run_process.h"

namespace fs = std::filesystem;

namespace {

const std::vector<std::pair<std::string, std::string>> PointLocale{{"LC_ALL", "C.UTF-8"}};

struct Damage {
    const char* name;
    const char* file;
    const char* classes;
    void (*apply)(std::vector<std::uint8_t>& bytes);
    const char* message;
};

// The upper deviation of H7 over 40 up to 50 mm, 25 um, changed to 26: a value
// no record check can tell from a sound one.
void ChangeH7At50(std::vector<std::uint8_t>& b) { b[OffsetOfToleranceRecord(b, 1, 7, "H", SizeRange(50)) + 8] = 26; }

const Damage Damages[] = {
    {"value_within_bounds", ToleranceFileName, "H7/g6", ChangeH7At50, "Invalid data in pasmir.dan.\n"},
    {"cut_mid_record", ToleranceFileName, "H7", [](std::vector<std::uint8_t>& b) { b.resize(330000); },
     "Invalid size of pasmir.dan.\n"},
    {"general_truncated", GeneralFileName, "m", [](std::vector<std::uint8_t>& b) { b.resize(372); },
     "Invalid size of t_ogolne.dan.\n"},
};

class PasmirCalcDataCheck : public ::testing::TestWithParam<Damage> {};

TEST_P(PasmirCalcDataCheck, RefusesAFileThatIsNotTheBuildsOne) {
    const Damage& d = GetParam();
    TempDir dir;
    const fs::path program = CopyProgramInto(PASMIR_CALC, dir.Path(), true);
    const ProcessResult sound = RunProcess(program.string(), {"50", d.classes}, PointLocale);
    ASSERT_EQ(sound.ExitStatus, 0) << sound.Err;

    std::vector<std::uint8_t> bytes = ReadBytes(dir.File(d.file));
    d.apply(bytes);
    WriteBytes(dir.File(d.file), bytes);
    const ProcessResult refused = RunProcess(program.string(), {"50", d.classes}, PointLocale);
    EXPECT_EQ(refused.ExitStatus, 1);
    EXPECT_EQ(refused.Out, "");
    EXPECT_EQ(refused.Err, d.message);
}

INSTANTIATE_TEST_SUITE_P(Damages, PasmirCalcDataCheck, ::testing::ValuesIn(Damages),
                         [](const auto& info) { return std::string(info.param.name); });

// No file beside the data turns the check off: what a test marker was once
// named, empty or not, changes nothing. Tests bring their own files through
// their own build of the program.
TEST(PasmirCalcDataCheck, NoFileBesideTheDataTurnsTheCheckOff) {
    for (const char* name : {"fixture-data-files", "fixture-data-files/"}) {
        TempDir dir;
        const fs::path program = CopyProgramInto(PASMIR_CALC, dir.Path(), true);
        std::vector<std::uint8_t> bytes = ReadBytes(dir.File(ToleranceFileName));
        ChangeH7At50(bytes);
        WriteBytes(dir.File(ToleranceFileName), bytes);
        if (std::string(name).back() == '/') {
            fs::create_directory(dir.Path() / "fixture-data-files");
        } else {
            WriteBytes(dir.File(name), {});
        }
        const ProcessResult refused = RunProcess(program.string(), {"50", "H7"}, PointLocale);
        EXPECT_EQ(refused.ExitStatus, 1) << name;
        EXPECT_EQ(refused.Out, "") << name;
        EXPECT_EQ(refused.Err, "Invalid data in pasmir.dan.\n") << name;
        const ProcessResult batch = RunProcess(program.string(), {"--list", "50"}, PointLocale);
        EXPECT_EQ(batch.ExitStatus, 1) << name;
        EXPECT_EQ(batch.Err, "Invalid data in pasmir.dan.\n") << name;
    }
}

// One request reads and checks only the blocks it looks up, so damage elsewhere
// leaves its figures (the build's own) alone; a command that reads the whole
// file refuses it.
TEST(PasmirCalcDataCheck, OneRequestChecksTheBlocksItReadsAndAListTheWholeFile) {
    TempDir dir;
    const fs::path program = CopyProgramInto(PASMIR_CALC, dir.Path(), true);
    const ProcessResult before = RunProcess(program.string(), {"50", "H7"}, PointLocale);
    ASSERT_EQ(before.ExitStatus, 0) << before.Err;

    // The upper deviation of the file's last record, far from H7's block.
    std::vector<std::uint8_t> bytes = ReadBytes(dir.File(ToleranceFileName));
    bytes[bytes.size() - 8] ^= 0x01;
    WriteBytes(dir.File(ToleranceFileName), bytes);
    const ProcessResult request = RunProcess(program.string(), {"50", "H7"}, PointLocale);
    EXPECT_EQ(request.ExitStatus, 0) << request.Err;
    EXPECT_EQ(request.Out, before.Out);
    const ProcessResult list = RunProcess(program.string(), {"--list", "50"}, PointLocale);
    EXPECT_EQ(list.ExitStatus, 1);
    EXPECT_EQ(list.Out, "");
    EXPECT_EQ(list.Err, "Invalid data in pasmir.dan.\n");
}

}  // namespace
