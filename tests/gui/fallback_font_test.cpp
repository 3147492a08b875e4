// Without fonts-wine (neither the window font nor its scalable companion): the
// windows take a stand-in sans of the same size, narrowed so that every
// caption stays whole, and say so once on standard error.
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QString>

#include <gtest/gtest.h>

#include "gui/caption_states.h"
#include "gui/gui_support.h"
#include "support/fixture_files.h"
#include "ui/sheet/app_font.h"

namespace {

// Before any window makes its font: the font files are named where nothing is.
class WithoutFontFiles : public ::testing::Environment {
public:
    void SetUp() override {
        UseFontFiles(QString::fromStdString(dir_.File("ms_sans_serif.ttf")),
                     QString::fromStdString(dir_.File("tahoma.ttf")),
                     QString::fromStdString(dir_.File("tahomabd.ttf")));
    }

private:
    TempDir dir_;
};

[[maybe_unused]] const auto* const environment = ::testing::AddGlobalTestEnvironment(new WithoutFontFiles);

TEST(FallbackFont, IsAScalableSansOfTheWindowFontsSize) {
    WindowUnderTest w;
    for (QWidget* control : std::initializer_list<QWidget*>{w.get(), w->CheckBox2, w->BitBtn1, w->StaticText11}) {
        const QFontInfo used(control->font());
        EXPECT_NE(used.family(), QStringLiteral("MS Sans Serif"));
        EXPECT_NE(used.family(), QStringLiteral("Tahoma"));
        EXPECT_TRUE(QFontDatabase::isSmoothlyScalable(used.family(), used.styleName()))
            << used.family().toStdString();
        EXPECT_EQ(used.pixelSize(), 11);
    }
}

TEST(FallbackFont, EveryCaptionIsWholeInEveryState) {
    WindowUnderTest w;
    const std::vector<std::string> cut = CutCaptionsInEveryState(*w);
    EXPECT_TRUE(cut.empty()) << Listed(cut);
}

}  // namespace
