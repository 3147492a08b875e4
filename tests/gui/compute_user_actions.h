#pragma once
// What a user does to the main window, as the window tests of the compute
// command, the selection handlers and the modes do it: typing, picking list
// entries with the keyboard (F4 opens the list, arrows move, Return picks, so
// that the list raises its user-choice signal exactly once), clicking buttons,
// check boxes and tabs.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gui/gui_support.h"
#include "ui/form1.h"
#include "core/panel_columns.h"
#include "ui/results/panel_labels.h"

inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }
// A column as "Nominal=50 Upper=+0,025 ...", figure by figure.
inline void PrintTo(const SideTexts& texts, std::ostream* os) {
    for (const FigureSpec& row : kFigureTable)
        *os << static_cast<int>(row.Figure) << "=\"" << texts.*row.Text << "\" ";
}

namespace user {

// Replaces the whole text of the size box, key by key.
inline void TypeSize(TForm1& w, const QString& text) {
    w.Edit1->setFocus();
    QTest::keyClick(w.Edit1, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty()) {
        QTest::keyClick(w.Edit1, Qt::Key_Backspace);
    } else {
        QTest::keyClicks(w.Edit1, text);
    }
}

// Opens the list, walks to the entry with the arrow keys and picks it.
inline void Choose(QComboBox* list, const QString& text) {
    const int target = list->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    ASSERT_GE(target, 0) << "no entry " << text.toStdString();
    list->setFocus();
    QTest::keyClick(list, Qt::Key_F4);
    QAbstractItemView* view = list->view();
    ASSERT_TRUE(view->isVisible()) << "the list did not open";
    int row = view->currentIndex().row();
    if (row < 0) {
        QTest::keyClick(view, Qt::Key_Home);
        row = view->currentIndex().row();
    }
    for (; row < target; ++row) QTest::keyClick(view, Qt::Key_Down);
    for (; row > target; --row) QTest::keyClick(view, Qt::Key_Up);
    QTest::keyClick(view, Qt::Key_Return);
    ASSERT_EQ(list->currentText(), text);
}

// Clicks a radio button or check box on its indicator (the middle of a wide
// button can lie beyond its text and so outside what reacts to a click).
inline void Toggle(QAbstractButton* button) {
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

inline void ChooseTab(TForm1& w, int index) {
    QTabBar* bar = w.PageControl1->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    ASSERT_EQ(w.PageControl1->currentIndex(), index);
}

inline void Compute(TForm1& w) { QTest::mouseClick(w.Button1, Qt::LeftButton); }

// Picks the hole and the shaft field of an arbitrary fit, letter and grade each.
inline void ChooseArbitraryFit(TForm1& w, const QString& holeLetter, const QString& holeGrade,
                               const QString& shaftLetter, const QString& shaftGrade) {
    Choose(w.ComboBox1, holeLetter);
    Choose(w.ComboBox2, holeGrade);
    Choose(w.ComboBox3, shaftLetter);
    Choose(w.ComboBox4, shaftGrade);
}

// Picks the hole H7 (mode 0) or the fit H7/g6 (modes 1 and 2) in the form the
// mode offers it; mode 3 has nothing to pick.
inline void ChooseH7G6(TForm1& w, int mode) {
    switch (mode) {
        case 0:
            Choose(w.ComboBox1, "H");
            Choose(w.ComboBox2, "7");
            break;
        case 1:
            Choose(w.ComboBox1, "H7");
            Choose(w.ComboBox2, "g6");
            break;
        case 2:
            ChooseArbitraryFit(w, "H", "7", "g", "6");
            break;
        default:
            break;
    }
}

}  // namespace user

inline QStringList Items(const QComboBox* list) {
    QStringList items;
    for (int i = 0; i < list->count(); ++i) items << list->itemText(i);
    return items;
}

// The hole column, the shaft column (each figure's text, named by the figure
// table) and the fit line (caption, value, caption, value), as the panel's
// label tables name them.
inline SideTexts ColumnTexts(const TForm1& w, Side side) {
    const SideColumn<QLabel*> labels = ColumnLabels(w, side);
    SideTexts texts;
    for (const FigureSpec& row : kFigureTable) texts.*row.Text = labels[row.Figure]->text().toStdString();
    return texts;
}
inline SideTexts HoleColumn(const TForm1& w) { return ColumnTexts(w, Side::Hole); }
inline SideTexts ShaftColumn(const TForm1& w) { return ColumnTexts(w, Side::Shaft); }
inline QStringList FitLine(const TForm1& w) {
    const FitLineLabels fit = FitLabels(w);
    return {fit.FirstCaption->text(), fit.First->text(), fit.SecondCaption->text(), fit.Second->text()};
}
// A column with every figure blank.
inline const SideTexts BlankColumn{};

inline std::vector<QLabel*> ResultLabels(const TForm1& w) { return PanelValueLabels(w); }
inline bool AllResultsEmpty(const TForm1& w) {
    for (const QLabel* label : ResultLabels(w)) {
        if (!label->text().isEmpty()) return false;
    }
    return true;
}

// The messages of the three kinds of error box.
inline const QString SizeMessage = QStringLiteral("Brak wartosci lub błędna wartosc");
inline const QString SmallSizeMessage =
    QStringLiteral("Dla wymiarów nominalnych < 0,5 odchyłki graniczne są oznaczane indywidualnie");
inline const QString NoValueMessage = QStringLiteral("Brak wartosci");
