// What a screen reader gets of the main window: the results announced after
// "Przelicz", a closed list's current entry as its text and as the selected
// entry, the size box's text in one run of attributes, and "Graficznie" as an
// on/off button.
#include <QAccessible>
#include <QAbstractItemView>
#include <QAccessibleInterface>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "gui/compute_fixture.h"
#include "ui/access/announcement.h"

namespace {

class Reader : public WindowCase {
protected:
    void SetUp() override {
        W().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&W()));
    }
};

TEST_F(Reader, PrzeliczAnnouncesTheResults) {
    EXPECT_EQ(LastAnnouncement(W()), QString());
    user::ChooseTab(W(), 2);
    user::TypeSize(W(), "50");
    user::ChooseH7G6(W(), 2);
    user::Compute(W());
    ASSERT_TRUE(BoxTexts().empty());
    EXPECT_EQ(LastAnnouncement(W()), QStringLiteral("50 H7/g6. Otwór: ES=+0,025 EI=0 T=0,025 Nmax=50,025 Nmin=50. "
                                                    "Wałek: es=-0,009 ei=-0,025 T=0,016 Nmax=49,991 Nmin=49,975. "
                                                    "Luzy i wciski: Lmax=0,05 Lmin=0,009"));
    // A computation that ends in a message box is told by the box.
    user::TypeSize(W(), "abc");
    user::Compute(W());
    EXPECT_EQ(BoxTexts(), std::vector<QString>{SizeMessage});
    EXPECT_TRUE(LastAnnouncement(W()).startsWith(QStringLiteral("50 H7/g6"))) << "nothing new announced";
}

TEST_F(Reader, AClosedListGivesItsEntryAsTextAndAsTheSelectedEntry) {
    for (QComboBox* list : {W().ComboBox1, W().ComboBox2}) {
        SCOPED_TRACE(list->objectName().toStdString());
        list->setFocus();
        for (int step = 0; step < 3; ++step) {
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(list);
            QAccessibleTextInterface* text = iface->textInterface();
            ASSERT_NE(text, nullptr) << "no text";
            EXPECT_EQ(text->text(0, text->characterCount()), list->currentText());
            int start = -1, end = -1;
            text->attributes(0, &start, &end);
            EXPECT_EQ(end - start, list->currentText().size());
            // The open list's entries: the current one is selected, and only it.
            QAccessibleInterface* entries = iface->child(0);
            ASSERT_NE(entries, nullptr);
            QAccessibleTableInterface* table = entries->tableInterface();
            ASSERT_NE(table, nullptr);
            ASSERT_EQ(table->rowCount(), list->count());
            for (int row = 0; row < table->rowCount(); ++row) {
                QAccessibleInterface* entry = table->cellAt(row, 0);
                ASSERT_NE(entry, nullptr);
                EXPECT_EQ(entry->state().selected != 0, row == list->currentIndex()) << row;
            }
            QTest::keyClick(list, Qt::Key_Down);  // a closed list moves to its next entry
        }
    }
}

TEST_F(Reader, TheSizeBoxIsOneRunOfText) {
    user::TypeSize(W(), "12,5");
    QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(W().Edit1)->textInterface();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->characterCount(), 4);
    EXPECT_EQ(text->text(0, 4), QStringLiteral("12,5"));
    for (int offset = 0; offset <= 4; ++offset) {
        int start = -1, end = -1;
        text->attributes(offset, &start, &end);
        EXPECT_EQ(start, 0) << offset;
        EXPECT_EQ(end, 4) << offset;
    }
    EXPECT_EQ(QAccessible::queryAccessibleInterface(W().Edit1)->text(QAccessible::Name),
              QStringLiteral("Wymiar nominalny"));
    EXPECT_NE(QAccessible::queryAccessibleInterface(W().Edit1)->editableTextInterface(), nullptr);
}

TEST_F(Reader, GraficznieIsOnWhileTheDiagramIsOpen) {
    QAccessibleInterface* button = QAccessible::queryAccessibleInterface(W().BitBtn1);
    EXPECT_EQ(button->text(QAccessible::Name), QStringLiteral("Graficznie"));
    for (bool open : {false, true, false}) {
        EXPECT_TRUE(button->state().checkable);
        EXPECT_EQ(button->state().checked != 0, open);
        QTest::mouseClick(W().BitBtn1, Qt::LeftButton);
    }
}

}  // namespace
