// Start-up set-up of the tab captions and the inputs.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTabWidget>

#include "ui/form1.h"
#include "ui/window_routines.h"

void ResetInterface(TForm1& w) {
    QTabWidget* tabs = w.PageControl1;
    tabs->setTabText(tabs->indexOf(w.TabSheet1), QStringLiteral("otwory/walki"));
    tabs->setTabText(tabs->indexOf(w.TabSheet2), QStringLiteral("pas. normalne"));
    tabs->setTabText(tabs->indexOf(w.TabSheet3), QStringLiteral("pas. dowolne"));
    tabs->setTabText(tabs->indexOf(w.TabSheet4), QStringLiteral("pasmir ogólne"));
    {
        // Selecting the tab from code is no choice of the user: no mode switch.
        const QSignalBlocker blocker(tabs);
        tabs->setCurrentIndex(0);
    }
    w.Edit1->clear();
    w.ComboBox1->clear();
    w.ComboBox2->clear();
    w.CheckBox2->setEnabled(w.CheckBox1->isChecked());
}
