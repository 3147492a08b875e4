// The tabs keep their captions whole on one row: when the captions or the font
// change after the row was laid out, the margins follow the new widths.
#include <QFont>
#include <QString>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include "gui/gui_support.h"

namespace {

// Every tab within the page control, each at least as wide as its caption.
void ExpectTheRowFits(QTabWidget* pages, const char* when) {
    QTabBar* tabs = pages->tabBar();
    for (int i = 0; i < tabs->count(); ++i) {
        const QRect tab = tabs->tabRect(i);
        EXPECT_GE(tab.width(), tabs->fontMetrics().size(Qt::TextShowMnemonic, tabs->tabText(i)).width()) << when << i;
        EXPECT_LE(tabs->mapTo(pages, tab.topRight()).x(), pages->width()) << when << i;
    }
}

TEST(TabMargins, FollowLongerCaptions) {
    WindowUnderTest w;
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    QTabWidget* pages = w->PageControl1;
    const int before = pages->tabBar()->tabRect(3).right();
    // Longer by more than the row had to spare at the widest margins.
    pages->setTabText(1, QStringLiteral("pas. normalne 1"));
    pages->setTabText(2, QStringLiteral("pas. dowolne 2"));
    ExpectTheRowFits(pages, "longer captions, tab ");
    EXPECT_LE(pages->tabBar()->tabRect(3).right(), pages->width()) << "was " << before;
}

TEST(TabMargins, FollowAWiderFont) {
    WindowUnderTest w;
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    QTabWidget* pages = w->PageControl1;
    QFont wider = pages->tabBar()->font();
    wider.setLetterSpacing(QFont::AbsoluteSpacing, 0.5);
    pages->tabBar()->setFont(wider);
    ExpectTheRowFits(pages, "wider font, tab ");
}

}  // namespace
