// The window on a real Wayland compositor (tests/install/wayland_session.sh
// starts a headless one): it opens natively, computes a fit, draws its
// diagram, and, the headless output being 600 pixels high, ends at the output
// with its client scrolling.
#include <QComboBox>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include "engine/calc_state.h"
#include "gui/compute_user_actions.h"
#include "gui/gui_support.h"

namespace {

// The headless compositor's seat has neither keyboard nor pointer: the texts
// and choices are given as the controls report a user's (a popup would need
// a pointer grab, a key event a keyboard).
void Type(QLineEdit* edit, const QString& text) {
    edit->setText(text);
    emit edit->textEdited(text);
}

void Pick(QComboBox* list, const QString& text) {
    const int index = list->findText(text);
    ASSERT_GE(index, 0) << text.toStdString();
    list->setCurrentIndex(index);
    emit list->activated(index);
}

TEST(WaylandSession, TheWindowComputesAndDrawsOnTheCompositor) {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("wayland"));
    WindowUnderTest w;
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get(), 20000));

    user::ChooseTab(*w, 1);
    Type(w->Edit1, QStringLiteral("50"));
    Pick(w->ComboBox1, QStringLiteral("H7"));
    Pick(w->ComboBox2, QStringLiteral("g6"));
    user::Compute(*w);
    const QString point = QLocale().decimalPoint();
    EXPECT_EQ(w->Label2->text(), QStringLiteral("+0") + point + QStringLiteral("025"));
    EXPECT_EQ(w->Label9->text(), QStringLiteral("-0") + point + QStringLiteral("025"));
    EXPECT_EQ(w->Label13->text(), QStringLiteral("0") + point + QStringLiteral("05"));
    EXPECT_FALSE(w->Button1->isEnabled());

    QTest::mouseClick(w->BitBtn1, Qt::LeftButton);
    QTest::qWait(200);
    const QImage image = w->Client->grab().toImage();
    int holeRows = 0;
    for (int y = 0; y < image.height(); ++y) holeRows += image.pixel(40, y) == qRgb(0, 0, 255) ? 1 : 0;
    EXPECT_EQ(holeRows, 112);

    const QRect area = w->screen()->availableGeometry();
    EXPECT_EQ(w->Client->height(), 612) << "the content keeps its size";
    ASSERT_GT(w->Client->height() + w->MainMenu1->height(), area.height()) << "the output is too high to tell";
    EXPECT_LE(w->frameGeometry().height(), area.height()) << "the window runs off the output";
    auto* holder = qobject_cast<QScrollArea*>(w->centralWidget());
    ASSERT_NE(holder, nullptr);
    EXPECT_TRUE(holder->verticalScrollBar()->isVisible());
}

}  // namespace
