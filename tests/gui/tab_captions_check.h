#pragma once
// The test of the tab captions on a scaled screen, shared by the programs that
// run on screens of different ratios.
#include <QApplication>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include "gui/caption_states.h"
#include "gui/gui_support.h"
#include "gui/tab_caption_room.h"

TEST(TabCaptions, EndBeforeTheTabsEdgeWhicheverTabIsSelected) {
    ASSERT_FALSE(qFuzzyCompare(qApp->devicePixelRatio(), 1.0)) << "run this program on a scaled screen";
    WindowUnderTest w;
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    for (int selected = 0; selected < w->PageControl1->count(); ++selected) {
        {
            const QSignalBlocker blocker(w->PageControl1);
            w->PageControl1->setCurrentIndex(selected);
        }
        const std::vector<std::string> cut = CaptionsUnderTheEdge(w->PageControl1->tabBar());
        EXPECT_TRUE(cut.empty()) << "tab " << selected << " selected:" << Listed(cut);
    }
    // The row still fits the page control.
    QTabBar* bar = w->PageControl1->tabBar();
    EXPECT_LE(bar->tabRect(bar->count() - 1).right(), w->PageControl1->width() - 1);
}
