#pragma once
// "Łańcuch wymiarowy" as a user drives it: the dialog opened from the main
// window's menu, the boxes typed into, the lists chosen from, and the chain of
// a bore and a shaft that the cases compute.
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "gui/dialog_of_the_window.h"
#include "ui/chain_dialog.h"

using ChainWindowTest = DialogOfTheWindow<ChainDialog, ChainWindow, &TForm1::LancuchWymiarowy1>;

// Types into a box as a user does: all of it replaced, a key for each
// character (those beyond ASCII as the keyboard layout's text).
inline void Type(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(edit, &press);
        QApplication::sendEvent(edit, &release);
    }
    ASSERT_EQ(edit->text(), text);
}

// Picks an entry of a list with the arrow keys, as a user does.
inline void Choose(QComboBox* list, const QString& text) {
    ASSERT_GE(list->findText(text), 0) << text.toStdString();
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Home);
    for (int i = 0; i < list->count() && list->currentText() != text; ++i) QTest::keyClick(list, Qt::Key_Down);
    ASSERT_EQ(list->currentText(), text);
}

// A bore 50 H7 and a shaft 50 g6 subtracted: the gap is the fit's clearance, 0,009 to 0,05.
inline void MakeBoreAndShaft(ChainDialog& d) {
    Type(d.NameEdit, QStringLiteral("otwór"));
    QTest::mouseClick(d.AddButton, Qt::LeftButton);
    Type(d.NameEdit, QStringLiteral("wałek"));
    Choose(d.SideList, QStringLiteral("wałek"));
    Choose(d.LetterList, QStringLiteral("g"));
    Choose(d.GradeList, QStringLiteral("6"));
    Type(d.FactorEdit, QStringLiteral("-1"));
    Type(d.SamplesEdit, QStringLiteral("20000"));
}
