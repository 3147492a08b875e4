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

int Mode(const TForm1& w) { return w.PageControl1->currentIndex(); }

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

void FillDeviationList(TForm1& w, std::uint8_t Hole, std::uint8_t OnlyNormal, std::uint8_t OnlyPreferred) {
    const std::vector<std::string> letters = DeviationLetters(Hole, LevelOf(OnlyNormal, OnlyPreferred));
    if (Mode(w) != ArbitraryFitMode) {
        ReplaceItems(w.ComboBox1, letters);
    } else if (Hole != 0) {
        ReplaceItems(w.ComboBox1, letters, 0);
    } else {
        ReplaceItems(w.ComboBox3, letters, 0);
    }
    // Also when the letters went to the shaft list: the hole letter starts over.
    SelectEntry(w.ComboBox1, 0);
}

void FillGradeList(TForm1& w, std::uint8_t Hole, std::uint8_t OnlyNormal, std::uint8_t OnlyPreferred,
                   const std::string& Letter) {
    const std::vector<std::string> grades = Grades(Hole, LevelOf(OnlyNormal, OnlyPreferred), Letter);
    QComboBox* target = Mode(w) == ArbitraryFitMode && Hole == 0 ? w.ComboBox4 : w.ComboBox2;
    ReplaceItems(target, grades, 0);
}

void FillBaseFieldList(TForm1& w, std::uint8_t HoleBasis, std::uint8_t OnlyPreferred) {
    QComboBox* target = HoleBasis != 0 ? w.ComboBox1 : w.ComboBox2;
    ReplaceItems(target, BaseFields(HoleBasis, OnlyPreferred), 0);
}

void FillMatingFieldList(TForm1& w, std::uint8_t HoleBasis, std::uint8_t OnlyPreferred) {
    QComboBox* basic = HoleBasis != 0 ? w.ComboBox1 : w.ComboBox2;
    QComboBox* mating = HoleBasis != 0 ? w.ComboBox2 : w.ComboBox1;
    ReplaceItems(mating, MatingFields(HoleBasis, OnlyPreferred, TextOf(basic)), 0);
}

void FillGeneralClassList(TForm1& w) {
    ReplaceItems(w.ComboBox1, GeneralClasses(), DefaultGeneralClassIndex);
}
