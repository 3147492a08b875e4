// The window beside data files that are not the build's: the error box names
// the file and the panel shows no figure; the build's file, put back, answers.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/data_files.h"
#include "engine/wybor_zakresu.h"
#include "gui/compute_fixture.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

class DataCheckWindowTest : public WindowCase {
protected:
    void SetUp() override {
        sound_ = ReadBytes(std::string(PASMIR_BUILT_DATA_DIR) + "/" + ToleranceFileName);
        WriteBytes(TolerancePath(), sound_);
        WriteBytes(GeneralPath(), ReadBytes(std::string(PASMIR_BUILT_DATA_DIR) + "/" + GeneralFileName));
        CheckingBoundDataFiles checked;
        BindDataFiles(State, fs::path(TolerancePath()).parent_path().string() + "/");
        user::TypeSize(W(), "50");
        user::Choose(W().ComboBox1, "H");
        user::Choose(W().ComboBox2, "7");
    }
    void ComputeAgain() {
        user::TypeSize(W(), "50");
        user::Compute(W());
    }
    Bytes sound_;
};

TEST_F(DataCheckWindowTest, AChangedValueIsRefusedByNameWithNoFigure) {
    user::Compute(W());
    ASSERT_EQ(HoleColumn(W()), H7At50Column);

    Bytes changed = sound_;
    // +25 um becomes +26 um, a value no record check can refuse.
    changed[OffsetOfToleranceRecord(changed, 1, 7, "H", SizeRange(50)) + 8] = 26;
    ASSERT_NE(changed, sound_);
    WriteBytes(TolerancePath(), changed);
    ComputeAgain();
    EXPECT_EQ(BoxTexts(), std::vector<QString>{QStringLiteral("Invalid data in pasmir.dan.")});
    EXPECT_EQ(HoleColumn(W()), BlankColumn);

    WriteBytes(TolerancePath(), sound_);
    ComputeAgain();
    EXPECT_EQ(BoxTexts().size(), 1u);
    EXPECT_EQ(HoleColumn(W()), H7At50Column);
}

}  // namespace
