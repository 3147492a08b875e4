// On a screen of device pixel ratio 2 (ctest runs this program with
// QT_SCALE_FACTOR=2): every text of both windows and of the message boxes is
// drawn in a scalable face, no caption is cut, the diagram's rows double, and
// the tall window is moved up to stay on the screen.
#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QRawFont>
#include <QScreen>
#include <QTest>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/calc_state.h"
#include "gui/caption_states.h"
#include "gui/gui_support.h"
#include "ui/window_routines.h"
#include "ui/toolkit/error_boundary.h"

namespace {

class ScaledScreen : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_DOUBLE_EQ(qApp->devicePixelRatio(), 2.0) << "run this program with QT_SCALE_FACTOR=2";
    }
};

// The face a control's text is drawn with, as the font engine resolved it.
std::string BitmapFaceOf(const QWidget* control) {
    const QFontInfo used(control->font());
    const QRawFont raw = QRawFont::fromFont(control->font());
    if (QFontDatabase::isSmoothlyScalable(used.family(), used.styleName()) && raw.isValid() &&
        raw.familyName() == used.family()) {
        return {};
    }
    return control->objectName().toStdString() + " (" + control->metaObject()->className() + "): " +
           used.family().toStdString();
}

std::vector<std::string> BitmapFacesIn(QWidget* window) {
    std::vector<std::string> found;
    for (QWidget* control : window->findChildren<QWidget*>()) {
        if (std::string face = BitmapFaceOf(control); !face.empty()) found.push_back(face);
    }
    if (std::string face = BitmapFaceOf(window); !face.empty()) found.push_back(face);
    return found;
}

TEST_F(ScaledScreen, BothWindowsDrawEveryTextInAScalableFace) {
    WindowUnderTest w;
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    EXPECT_EQ(QFontInfo(w->font()).family(), QStringLiteral("Tahoma"));
    EXPECT_EQ(QFontInfo(w->font()).pixelSize(), 11) << "the window font's size, 8 points";
    EXPECT_TRUE(BitmapFacesIn(w.get()).empty()) << Listed(BitmapFacesIn(w.get()));

    w->Oprogramie1->trigger();
    ASSERT_NE(Form2, nullptr);
    EXPECT_TRUE(BitmapFacesIn(Form2).empty()) << Listed(BitmapFacesIn(Form2));
    Form2->close();
}

TEST_F(ScaledScreen, MessageBoxesDrawTheirTextInAScalableFace) {
    WindowUnderTest w;
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    std::vector<std::string> bitmapFaces;
    int boxes = 0;
    {
        ModalBoxWatcher watcher([&] {
            ++boxes;
            for (const std::string& face : BitmapFacesIn(QApplication::activeModalWidget())) {
                bitmapFaces.push_back(face);
            }
        });
        ShowError(1);
        ShowDefaultErrorBox(QStringLiteral("File not found"));
    }
    EXPECT_EQ(boxes, 2);
    EXPECT_TRUE(bitmapFaces.empty()) << Listed(bitmapFaces);
}

TEST_F(ScaledScreen, EveryCaptionIsWholeInEveryState) {
    WindowUnderTest w;
    const std::vector<std::string> cut = CutCaptionsInEveryState(*w);
    EXPECT_TRUE(cut.empty()) << Listed(cut);
}

// Rows of `column` of the image, from `top` down, that have the colour.
int RowsOf(const QImage& image, int column, int top, QRgb colour) {
    int rows = 0;
    for (int y = top; y < image.height(); ++y) rows += image.pixel(column, y) == colour ? 1 : 0;
    return rows;
}

// H7 and g6 at 50 mm: the hole bar spans 112 pixels and the shaft bar 72 of
// the window's coordinates, each pixel two rows of the screen.
TEST_F(ScaledScreen, TheDiagramsRowsScale) {
    WindowUnderTest w;
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    QTest::mouseClick(w->BitBtn1, Qt::LeftButton);
    user::ChooseTab(*w, 1);
    user::TypeSize(*w, QStringLiteral("50"));
    user::ChooseH7G6(*w, 1);
    user::Compute(*w);
    ASSERT_EQ(w->Label2->text(), QStringLiteral("+0") + QLocale().decimalPoint() + QStringLiteral("025"));

    const QImage image = w->Client->grab().toImage();
    ASSERT_EQ(image.height(), 2 * w->Client->height());
    const int diagram = 2 * Form1->Diagram.Top;
    EXPECT_EQ(RowsOf(image, 2 * 40, diagram, qRgb(0, 0, 255)), 2 * 112);
    EXPECT_EQ(RowsOf(image, 2 * 100, diagram, qRgb(255, 0, 0)), 2 * 72);
    EXPECT_EQ(image.pixel(2 * 40, 2 * (Form1->Diagram.ZeroLineY - 112)), qRgb(0, 0, 255));
    EXPECT_NE(image.pixel(2 * 40, 2 * (Form1->Diagram.ZeroLineY - 112) - 1), qRgb(0, 0, 255));
    // Between the shaft bar and the caption only the zero line crosses.
    EXPECT_EQ(RowsOf(image, 2 * 150, diagram, qRgb(0, 0, 0)), 2) << "the zero line, one pixel of the window";
}

// 656 pixels of window on a screen of 400 (an 800 by 800 screen at ratio 2):
// moved up, the window grows only as far as the free area, and the client,
// at its full size, scrolls within it.
TEST_F(ScaledScreen, TheTallWindowMovesUpToStayOnTheScreen) {
    WindowUnderTest w;
    const QRect area = w->screen()->availableGeometry();
    w->move(area.left() + 20, area.top() + 100);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    ASSERT_LT(area.height(), 656);
    const QSize normal = w->size();

    QTest::mouseClick(w->BitBtn1, Qt::LeftButton);
    EXPECT_EQ(w->frameGeometry().top(), area.top()) << "moved up as far as the free area allows";
    EXPECT_EQ(w->frameGeometry().left(), area.left() + 20);
    EXPECT_EQ(w->frameGeometry().height(), area.height()) << "grown only as far as the free area";
    EXPECT_EQ(w->Client->size(), QSize(normal.width(), 612)) << "the content keeps its size";
    EXPECT_EQ(Form1->Diagram.ZeroLineY, Form1->Diagram.Top + 128);
}

}  // namespace
