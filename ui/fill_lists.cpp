// Fills the window's drop-down lists from the catalogue tables. A refill from
// code must never look like a choice of the user, so every replacement runs with
// the box's signals blocked.
#include <QComboBox>
#include <QSignalBlocker>
#include <QString>
#include <QTabWidget>
#include <string>
#include <vector>

#include "catalogues/catalogue_tables.h"
#include "ui/form1.h"
#include "ui/window_routines.h"

namespace {

constexpr int ArbitraryFitMode = 2;
constexpr int NoSelection = -1;

int Mode() { return Form1->PageControl1->currentIndex(); }

// Selecting an entry that does not exist (the first of an empty list) leaves
// the box with no selection and an empty text.
void SelectEntry(QComboBox* box, int index) {
    const QSignalBlocker blocker(box);
    box->setCurrentIndex(index < box->count() ? index : NoSelection);
}

// Discards the old items and selection; selects `selected` when given.
void ReplaceItems(QComboBox* box, const std::vector<std::string>& entries,
                  int selected = NoSelection) {
    const QSignalBlocker blocker(box);
    box->clear();
    for (const std::string& entry : entries) box->addItem(QString::fromStdString(entry));
    box->setCurrentIndex(NoSelection);
    if (selected != NoSelection) SelectEntry(box, selected);
}

std::string TextOf(const QComboBox* box) { return box->currentText().toStdString(); }

}  // namespace

void FillDeviationList(std::uint8_t Hole, std::uint8_t OnlyNormal, std::uint8_t OnlyPreferred) {
    const std::vector<std::string> letters = DeviationLetters(Hole, LevelOf(OnlyNormal, OnlyPreferred));
    if (Mode() != ArbitraryFitMode) {
        ReplaceItems(Form1->ComboBox1, letters);
    } else if (Hole != 0) {
        ReplaceItems(Form1->ComboBox1, letters, 0);
    } else {
        ReplaceItems(Form1->ComboBox3, letters, 0);
    }
    // Also when the letters went to the shaft list: the hole letter starts over.
    SelectEntry(Form1->ComboBox1, 0);
}

void FillGradeList(std::uint8_t Hole, std::uint8_t OnlyNormal, std::uint8_t OnlyPreferred,
                   const std::string& Letter) {
    const std::vector<std::string> grades = Grades(Hole, LevelOf(OnlyNormal, OnlyPreferred), Letter);
    QComboBox* target = Mode() == ArbitraryFitMode && Hole == 0 ? Form1->ComboBox4 : Form1->ComboBox2;
    ReplaceItems(target, grades, 0);
}

void FillBaseFieldList(std::uint8_t HoleBasis, std::uint8_t OnlyPreferred) {
    QComboBox* target = HoleBasis != 0 ? Form1->ComboBox1 : Form1->ComboBox2;
    ReplaceItems(target, BaseFields(HoleBasis, OnlyPreferred), 0);
}

void FillMatingFieldList(std::uint8_t HoleBasis, std::uint8_t OnlyPreferred) {
    QComboBox* basic = HoleBasis != 0 ? Form1->ComboBox1 : Form1->ComboBox2;
    QComboBox* mating = HoleBasis != 0 ? Form1->ComboBox2 : Form1->ComboBox1;
    ReplaceItems(mating, MatingFields(HoleBasis, OnlyPreferred, TextOf(basic)), 0);
}

void FillGeneralClassList() {
    ReplaceItems(Form1->ComboBox1, GeneralClasses(), DefaultGeneralClassIndex);
}
