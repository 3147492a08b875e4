// The menu bar is made with its overflow button's icon left for later: the
// icon must still be the style's own when it is drawn, and making the bar must
// leave the application as it found it.
#include <QApplication>
#include <QImage>
#include <QMenuBar>
#include <QPalette>
#include <QStyle>
#include <QToolButton>

#include <gtest/gtest.h>

#include "gui/gui_support.h"
#include "ui/toolkit/deferred_style_icon.h"

namespace {

// The fixed pixel ratio of 1.0 and the common ARGB32 format make two images comparable with ==,
// whatever the screen's ratio or the pixmap's own format.
QImage Drawn(const QIcon& icon, int side, QIcon::Mode mode) {
    return icon.pixmap(QSize(side, side), 1.0, mode).toImage().convertToFormat(QImage::Format_ARGB32);
}

TEST(MenuBar, OverflowButtonDrawsTheStylesIcon) {
    WindowUnderTest w;
    // This is the object name Qt itself gives the menu bar's overflow button, which has no public
    // accessor.
    auto* overflow = w->MainMenu1->findChild<QToolButton*>(QStringLiteral("qt_menubar_ext_button"));
    ASSERT_NE(overflow, nullptr);
    const QIcon expected = QApplication::style()->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton);
    // If the style had no such icon, both sides would draw empty images and the comparisons below
    // would pass without proving anything.
    ASSERT_FALSE(expected.isNull());
    const QIcon icon = overflow->icon();
    EXPECT_FALSE(icon.isNull());
    EXPECT_EQ(icon.availableSizes(), expected.availableSizes());
    // QIcon has no equality operator, so the icons are compared by what they draw: four sizes in
    // three modes, twelve images in all.
    for (int side : {8, 16, 24, 32}) {
        for (QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active}) {
            EXPECT_EQ(Drawn(icon, side, mode), Drawn(expected, side, mode)) << side << " px, mode " << mode;
        }
        EXPECT_EQ(icon.actualSize(QSize(side, side)), expected.actualSize(QSize(side, side))) << side;
    }
}

TEST(MenuBar, DeferredIconOfEveryKindIsTheStyles) {
    for (QStyle::StandardPixmap which : {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_MessageBoxWarning,
                                         QStyle::SP_DialogOkButton, QStyle::SP_ArrowBack}) {
        const QIcon deferred = DeferredStyleIcon(which);
        const QIcon expected = QApplication::style()->standardIcon(which);
        EXPECT_EQ(Drawn(deferred, 16, QIcon::Normal), Drawn(expected, 16, QIcon::Normal)) << which;
        EXPECT_EQ(Drawn(deferred, 32, QIcon::Disabled), Drawn(expected, 32, QIcon::Disabled)) << which;
    }
}

TEST(MenuBar, MakingTheWindowLeavesTheApplicationAsItWas) {
    { WindowUnderTest first; }  // the style and the font are the window's from now on
    // The snapshot comes after a first window has been made and destroyed, so that the lasting
    // changes of that first start are not counted against the windows below.
    const QString styleName = QApplication::style()->name();
    const QPalette palette = QApplication::palette();
    // Qt keeps palettes and fonts set for a class name apart from the general ones, so a change
    // made for QMenuBar alone shows only here.
    const QPalette menuPalette = QApplication::palette("QMenuBar");
    const QFont font = QApplication::font();
    const QFont menuFont = QApplication::font("QMenuBar");
    // Both values are tried, since code that reset the attribute to one fixed value would pass
    // with the other left out.
    for (bool inWindowOnly : {false, true}) {
        QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar, inWindowOnly);
        WindowUnderTest w;
        EXPECT_FALSE(w->MainMenu1->isNativeMenuBar());
        EXPECT_EQ(QCoreApplication::testAttribute(Qt::AA_DontUseNativeMenuBar), inWindowOnly);
        EXPECT_EQ(QApplication::style()->name(), styleName);
        EXPECT_EQ(QApplication::palette(), palette);
        EXPECT_EQ(QApplication::palette("QMenuBar"), menuPalette);
        EXPECT_EQ(QApplication::font(), font);
        EXPECT_EQ(QApplication::font("QMenuBar"), menuFont);
    }
    // The attribute belongs to the whole process, so it is put back to Qt's default for the tests
    // that run later.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar, false);
}

}  // namespace
