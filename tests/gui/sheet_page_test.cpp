// Where a sheet lands on a printed page: the page's width within the margins,
// its proportions kept, made smaller when it is too tall; and the page look a
// sheet is drawn in, black on white whatever the window's theme.
#include <QColor>
#include <QFont>

#include <gtest/gtest.h>

#include "ui/sheet/sheet_painter.h"
#include "ui/sheet/sheet_page_place.h"

namespace {

struct PlaceCase {
    const char* name;
    QSizeF sheet;
    QRectF paper;
    QMarginsF margins;
    QRectF expected;
};

TEST(SheetPlaceOnPage, FillsTheWidthWithinTheMarginsOrTheHeightWhenTaller) {
    // A4 at 1200 dots per inch is 9921 x 14031 dots; 15 mm is 708.7 dots.
    const QRectF a4(0, 0, 9921, 14031);
    const QMarginsF fifteen(708.66, 708.66, 708.66, 708.66);
    const double room = 9921 - 2 * 708.66;
    const PlaceCase cases[] = {
        {"the usual sheet", {331, 339}, a4, fifteen, {708.66, 708.66, room, 339 * room / 331}},
        {"wider printer margins", {331, 339}, a4, {1000, 800, 1200, 800}, {1000, 800, 9921 - 2200, 339 * (9921 - 2200) / 331.0}},
        {"a sheet taller than the page", {100, 1000}, a4, fifteen,
         {708.66, 708.66, 100 * (14031 - 2 * 708.66) / 1000, 14031 - 2 * 708.66}},
        {"landscape", {331, 339}, QRectF(0, 0, 14031, 9921), fifteen,
         {708.66, 708.66, 331 * (9921 - 2 * 708.66) / 339, 9921 - 2 * 708.66}},
        {"an empty sheet", {0, 612}, a4, fifteen, {}},
        {"no room", {331, 612}, QRectF(0, 0, 1000, 1000), QMarginsF(600, 600, 600, 600), {}},
    };
    for (const PlaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QRectF place = SheetPlaceOnPage(c.sheet, c.paper, c.margins);
        EXPECT_NEAR(place.left(), c.expected.left(), 0.01);
        EXPECT_NEAR(place.top(), c.expected.top(), 0.01);
        EXPECT_NEAR(place.width(), c.expected.width(), 0.01);
        EXPECT_NEAR(place.height(), c.expected.height(), 0.01);
        if (!place.isEmpty()) {
            EXPECT_TRUE(c.paper.marginsRemoved(c.margins).adjusted(-0.01, -0.01, 0.01, 0.01).contains(place));
            EXPECT_NEAR(place.width() / place.height(), c.sheet.width() / c.sheet.height(), 1e-9);
        }
    }
}

TEST(SheetLook, IsBlackOnWhiteWhateverTheTheme) {
    for (const QColor face : {QColor(0xf0, 0xf0, 0xf0), QColor(0x35, 0x35, 0x35)}) {
        const DiagramLook window{QFont(), face, face.lightness() > 128 ? QColor(Qt::black) : QColor(Qt::white)};
        const DiagramLook sheet = SheetLook(window);
        EXPECT_EQ(sheet.Face, QColor(Qt::white));
        EXPECT_EQ(sheet.Text, QColor(Qt::black));
    }
}

TEST(SheetTitle, IsBoldAndHalfAsLargeAgain) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12);
    const QFont title = SheetTitleFont(font);
    EXPECT_TRUE(title.bold());
    EXPECT_EQ(title.pixelSize(), 18);
}

}  // namespace
