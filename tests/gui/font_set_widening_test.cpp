// Which texts the window's own fonts can show, so that only the others bring
// in the system's font set at run time; and a start-up without the window's
// font files, which must take the whole set at once.
#include <QFontDatabase>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include "ui/toolkit/font_configuration.h"
#include "ui/toolkit/font_set_widening.h"

namespace {

struct CoverCase {
    const char* text;  // UTF-8
    bool covered;
};

class WindowFontsCoverTest : public ::testing::TestWithParam<CoverCase> {};

TEST_P(WindowFontsCoverTest, AsBothFacesHaveIt) {
    const CoverCase& c = GetParam();
    EXPECT_EQ(WindowFontsCover(QString::fromUtf8(c.text)), c.covered) << c.text;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, WindowFontsCoverTest,
    ::testing::Values(CoverCase{"", true}, CoverCase{"12,5", true},
                      CoverCase{"Wymiar nominalny: \xc4\x85\xc4\x99\xc5\x82\xc5\x84\xc3\xb3\xc5\x9b\xc5\xba\xc5\xbc"
                                "\xc4\x84\xc4\x98\xc5\x81\xc5\x83\xc3\x93\xc5\x9a\xc5\xb9\xc5\xbb",
                                true},                     // the Polish letters
                      CoverCase{"H7/g6\n\tLmax=", true},   // line breaks and tabs are drawn from no font
                      CoverCase{"\xc2\xb1\xc2\xb5m", true},  // ± µm
                      CoverCase{"\xe2\x88\x80", false},      // U+2200, in neither face
                      CoverCase{"\xe2\x88\x9a", false},      // U+221A: Tahoma has it, the bitmap face not
                      CoverCase{"50 \xe6\xbc\xa2", false},   // a CJK character after covered ones
                      CoverCase{"\xf0\x9f\x98\x80", false}));  // beyond the BMP (a surrogate pair)

// The test program's application loaded the whole set; a start-up that cannot
// read the window's font files keeps it whole, and widening is then nothing.
TEST(FontConfiguration, WithoutTheWindowFontFilesTheSetStaysWhole) {
    FontConfigurationLoad load({"/nonexistent/ms_sans_serif.ttf", "/usr/share/wine/fonts/tahoma.ttf"});
    load.Wait();
    EXPECT_FALSE(FontSetRestricted());
    const qsizetype families = QFontDatabase::families().size();
    EXPECT_FALSE(LoadWholeFontSet());
    WidenFontSet(QStringLiteral("/usr/share/wine/fonts/tahoma.ttf"));
    EXPECT_EQ(QFontDatabase::families().size(), families);
}

}  // namespace
