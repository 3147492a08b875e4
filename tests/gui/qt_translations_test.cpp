// Qt's own texts are Polish: the buttons of its dialogs, a line edit's menu,
// the file dialog.
#include <QCoreApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QDialogButtonBox>

#include <gtest/gtest.h>

#include "ui/toolkit/qt_translations.h"

namespace {

// The translators must be loaded before any widget is made, because the button box and the line
// edit's menu fetch their texts when they are built.
TEST(QtTranslations, QtsOwnTextsArePolish) {
    ASSERT_TRUE(LoadQtTranslations()) << "install qt6-translations-l10n";
    EXPECT_TRUE(LoadQtTranslations()) << "a second call";
    QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Save);
    EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Anuluj"));
    EXPECT_EQ(buttons.button(QDialogButtonBox::Save)->text(), QStringLiteral("Zachowaj"));
    QLineEdit edit;
    // The caller owns the menu that createStandardContextMenu returns, so the unique_ptr deletes
    // it.
    std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    QStringList items;
    for (QAction* action : menu->actions()) {
        if (!action->isSeparator()) items << action->text();
    }
    // An action's text can carry its shortcut after a tab, so the entry is accepted with or
    // without it.
    EXPECT_TRUE(items.contains(QStringLiteral("&Wklej\tCtrl+V")) || items.contains(QStringLiteral("&Wklej")))
        << items.join(QLatin1Char('|')).toStdString();
    // Looks the text up by context and source string, so no file dialog has to open.
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Save As"), QStringLiteral("Zachowaj jako"));
}

}  // namespace
