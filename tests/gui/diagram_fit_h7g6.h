#pragma once
// The window as the diagram tests need it: shown, the diagram open, and the
// normal fit H7/g6 at 50 mm computed (hole bar 112 pixels above the zero line,
// shaft bar from 40 to 112 below it).
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "gui/compute_user_actions.h"

inline void ShowDiagramOfH7g6At50(TForm1& w) {
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QTest::mouseClick(w.BitBtn1, Qt::LeftButton);
    user::ChooseTab(w, 1);
    user::TypeSize(w, QStringLiteral("50"));
    user::ChooseH7G6(w, 1);
    user::Compute(w);
}
