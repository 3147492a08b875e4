// Start-up set-up of the tab captions and the inputs.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTabWidget>

#include "ui/form1.h"
#include "ui/window_routines.h"

void ResetInterface() {
    QTabWidget* tabs = Form1->PageControl1;
    tabs->setTabText(tabs->indexOf(Form1->TabSheet1), QStringLiteral("otwory/walki"));
    tabs->setTabText(tabs->indexOf(Form1->TabSheet2), QStringLiteral("pas. normalne"));
    tabs->setTabText(tabs->indexOf(Form1->TabSheet3), QStringLiteral("pas. dowolne"));
    tabs->setTabText(tabs->indexOf(Form1->TabSheet4), QStringLiteral("pasmir ogólne"));
    {
        // Selecting the tab from code is no choice of the user: no mode switch.
        const QSignalBlocker blocker(tabs);
        tabs->setCurrentIndex(0);
    }
    Form1->Edit1->clear();
    Form1->ComboBox1->clear();
    Form1->ComboBox2->clear();
    Form1->CheckBox2->setEnabled(Form1->CheckBox1->isChecked());
}
