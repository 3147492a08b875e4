#pragma once
// A case of a dialog the main window opens from its menu: the window shown in
// a Polish locale, the dialog opened by its item as a user opens it and made
// active, and closed again after the case. Shown is the program's one pointer
// to the open dialog; Item the window's menu item that opens it.
#include <QAction>
#include <QApplication>
#include <QLocale>
#include <QTest>

#include <gtest/gtest.h>

#include "gui/gui_support.h"
#include "ui/form1.h"

template <class Dialog, Dialog*& Shown, QAction* TForm1::*Item>
class DialogOfTheWindow : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = QLocale();
        QLocale::setDefault(QLocale(QLocale::Polish));
        main_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(main_.get()));
    }
    void TearDown() override {
        if (Shown != nullptr) delete Shown;
        QLocale::setDefault(saved_);
    }
    TForm1& Main() { return *main_; }

    Dialog& Open() {
        (Main().*Item)->trigger();
        EXPECT_NE(Shown, nullptr);
        // The keys a user presses go to the active window.
        EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::activeWindow() == Shown; }, 2000));
        return *Shown;
    }

private:
    QLocale saved_;
    WindowUnderTest main_;
};
