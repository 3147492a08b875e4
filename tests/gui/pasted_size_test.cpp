// A nominal size pasted into the size box is kept whole, however long, and
// computed from all of it.
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QLocale>
#include <QTest>

#include <gtest/gtest.h>

#include "engine/calc_state.h"
#include "gui/compute_user_actions.h"
#include "gui/gui_support.h"

namespace {

// "0,05" then zeros then "e4": 500 mm in full, 0,05 mm if cut after 32767 characters.
QString LongSize(int zeros) {
    return QStringLiteral("0,05") + QString(zeros, QLatin1Char('0')) + QStringLiteral("e4");
}

void Paste(TForm1& w, const QString& text) {
    QApplication::clipboard()->setText(text);
    w.Edit1->setFocus();
    QTest::keyClick(w.Edit1, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(w.Edit1, Qt::Key_V, Qt::ControlModifier);
}

TEST(PastedSize, IsKeptWholeAndComputedFromAllOfIt) {
    for (int zeros : {10, 40000, 100000}) {
        WindowUnderTest w;
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        user::Choose(w->ComboBox1, "H");
        user::Choose(w->ComboBox2, "7");
        const QString size = LongSize(zeros);
        Paste(*w, size);
        EXPECT_EQ(w->Edit1->text().size(), size.size()) << zeros;
        EXPECT_TRUE(w->Button1->isEnabled()) << "the paste did not count as the user's change";
        ModalBoxWatcher watcher;
        user::Compute(*w);
        EXPECT_TRUE(watcher.Texts().empty()) << zeros;
        EXPECT_EQ(w->Label1->text(), QStringLiteral("500")) << zeros;
        // H7 above 400 up to 500 mm.
        EXPECT_EQ(w->Label2->text(), QStringLiteral("+0") + QLocale().decimalPoint() + QStringLiteral("063")) << zeros;
    }
}

}  // namespace
