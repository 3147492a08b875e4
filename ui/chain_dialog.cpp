/*
 * Edits a list of chain rows held as key and text pairs, and computes, opens and saves the chain
 * they form. The rows in rows_ are the data; the table and the editor are views of it. A selection
 * loads a row into the editor, and an edit there is read back into the row, repaints its line and
 * drops the figures. Computing builds the chain from the rows and the settings and keeps the
 * figures in shown_, which the text, the pictures and the saved sheet are made from. Numbers are
 * held with a point and shown with the window's separator.
 */
#include "ui/chain_dialog.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>
#include <string>
#include <variant>

#include "catalogues/catalogue_tables.h"
#include "core/chain_json.h"
#include "core/class_request.h"
#include "core/sheet_content.h"
#include "ui/chain_bars.h"
#include "ui/chain_file.h"
#include "ui/chain_histogram.h"
#include "ui/form1.h"
#include "ui/sheet/scalable_look.h"
#include "ui/sheet_actions.h"
#include "ui/toolkit/dialog_look.h"
#include "ui/toolkit/error_boundary.h"
#include "ui/window_routines.h"
#include "ui/window_separator.h"

// Set by the dialog's constructor and cleared when that dialog is destroyed, so the menu handler
// at the end only has to test it.
ChainDialog* ChainWindow = nullptr;

namespace {

constexpr int kClientWidth = 760;
constexpr int kClientHeight = 640;

// The order has to match the header labels set in the constructor and the cells array in ShowRow,
// which fills the columns by index.
enum Column { NameColumn, DimensionColumn, FactorColumn, DistributionColumn };

QString Text(const std::string& text) { return QString::fromStdString(text); }
// Trims as well as converts, so spaces around a typed value never reach a row or a setting.
std::string Std(const QString& text) { return text.trimmed().toStdString(); }

// A number as typed, its first decimal comma a point (as the size box reads
// it), so that the file holds JSON numbers.
std::string Number(const QString& text) {
    // " 12,5 " becomes "12.5". Only the first comma is changed and nothing is checked here; text
    // that is no number is passed on for BuildChain to judge.
    std::string number = Std(text);
    const std::size_t comma = number.find(',');
    if (comma != std::string::npos) number[comma] = '.';
    return number;
}

// Gives the first value with this key, or null when there is none. The pointer leads into
// `values`, so it holds only until that row is changed.
const std::string* Find(const InputValues& values, std::string_view key) {
    for (const InputValue& value : values)
        if (value.Key == key) return &value.Text;
    return nullptr;
}

// The fallback stands in for a missing key only; a key that is present with an empty text gives
// the empty text.
std::string ValueOr(const InputValues& values, std::string_view key, std::string fallback = {}) {
    const std::string* text = Find(values, key);
    return text ? *text : fallback;
}

// A number as the panel writes it: the window's separator instead of the point.
QString Localised(std::string text) {
    // The counterpart of Number: "-0.025" is shown as "-0,025" when the separator is a comma. Text
    // without a point, such as "50", passes unchanged.
    const std::size_t point = text.find('.');
    if (point != std::string::npos) text.replace(point, 1, WindowDecimalSeparator());
    return Text(text);
}

// In the order of the items in DistributionList, whose index is used to look up the key here and
// the other way round.
const char* const kDistributionKeys[] = {"normal", "uniform", "triangular"};

// The letter and the grade of a class text ("JS7": "JS", "7").
std::pair<QString, QString> LetterAndGrade(const std::string& text) {
    // Splits at the first character that is not an ASCII letter. Without a leading letter the
    // first part is empty, and without a grade the second one is.
    std::size_t split = 0;
    while (split < text.size() && ((text[split] >= 'A' && text[split] <= 'Z') || (text[split] >= 'a' && text[split] <= 'z')))
        ++split;
    return {Text(text.substr(0, split)), Text(text.substr(split))};
}

void Select(QComboBox* list, const QString& text) {
    // The default findText match is exact and case-sensitive, so "h" does not select "H". A text
    // that is not in the list leaves the choice as it was, hence a list must be filled before
    // something is selected in it.
    const int index = list->findText(text);
    if (index >= 0) list->setCurrentIndex(index);
}

// A new row: the main window's first class, 50 H7.
InputValues NewRow(std::size_t number) {
    // Factor and distribution are left out on purpose of brevity: every reader here takes a
    // missing factor as 1 and a missing distribution as normal.
    return {{"name", "wymiar " + std::to_string(number)}, {"size", "50"}, {"class", "H7"}};
}

}  // namespace

// Builds the controls first, then the connections, and adds the first row last, because selecting
// that row already runs LoadEditor, which touches every control of the editor.
ChainDialog::ChainDialog(QWidget* parent) : QWidget(parent, Qt::Dialog) {
    ChainWindow = this;
    UseDialogLook(this, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint,
                  QStringLiteral("Łańcuch wymiarowy"), kClientWidth, kClientHeight);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(6);

    // The rows and their buttons.
    auto* rowsLine = new QHBoxLayout;
    RowsTable = new QTableWidget(0, 4, this);
    RowsTable->setHorizontalHeaderLabels({QStringLiteral("Nazwa"), QStringLiteral("Wymiar"),
                                          QStringLiteral("Współczynnik"), QStringLiteral("Rozkład")});
    RowsTable->verticalHeader()->setDefaultSectionSize(18);
    // The cells are only a rendering of rows_, so typing into them would change nothing in the
    // chain; edits go through the editor below the table.
    RowsTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    RowsTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    // One row at a time, since the editor, the removal and the moves all work on the table's
    // single current row.
    RowsTable->setSelectionMode(QAbstractItemView::SingleSelection);
    RowsTable->horizontalHeader()->setStretchLastSection(true);
    RowsTable->setColumnWidth(NameColumn, 170);
    RowsTable->setColumnWidth(DimensionColumn, 200);
    RowsTable->setColumnWidth(FactorColumn, 90);
    RowsTable->setMinimumHeight(130);
    rowsLine->addWidget(RowsTable, 1);
    auto* rowButtons = new QVBoxLayout;
    AddButton = new QPushButton(QStringLiteral("Dodaj"), this);
    RemoveButton = new QPushButton(QStringLiteral("Usuń"), this);
    UpButton = new QPushButton(QStringLiteral("W górę"), this);
    DownButton = new QPushButton(QStringLiteral("W dół"), this);
    for (QPushButton* button : {AddButton, RemoveButton, UpButton, DownButton}) rowButtons->addWidget(button);
    rowButtons->addStretch(1);
    rowsLine->addLayout(rowButtons);
    layout->addLayout(rowsLine, 2);

    // The selected row.
    auto* editor = new QGroupBox(QStringLiteral("Wiersz"), this);
    auto* grid = new QGridLayout(editor);
    grid->setVerticalSpacing(3);
    NameEdit = new QLineEdit(editor);
    KindList = new QComboBox(editor);
    // The items stand in the order of the enum Kind, because the list's index is compared with its
    // values directly: index 1 is FitClearanceRow.
    KindList->addItems({QStringLiteral("klasa tolerancji (ISO 286)"), QStringLiteral("luz pasowania (ISO 286)"),
                        QStringLiteral("tolerancja ogólna (ISO 2768-1)"), QStringLiteral("wymiar z odchyłkami")});
    SizeEdit = new QLineEdit(editor);
    SideList = new QComboBox(editor);
    // Index 0 is the hole; the handlers and LoadEditor rely on that.
    SideList->addItems({QStringLiteral("otwór"), QStringLiteral("wałek")});
    LetterList = new QComboBox(editor);
    GradeList = new QComboBox(editor);
    ShaftLetterList = new QComboBox(editor);
    ShaftGradeList = new QComboBox(editor);
    GeneralList = new QComboBox(editor);
    for (const std::string& general : GeneralClasses()) GeneralList->addItem(Text(general));
    NominalEdit = new QLineEdit(editor);
    UpperEdit = new QLineEdit(editor);
    LowerEdit = new QLineEdit(editor);
    FactorEdit = new QLineEdit(editor);
    DistributionList = new QComboBox(editor);
    // The same order as kDistributionKeys. Index 0, the normal one, is also the only one for which
    // Cp is enabled and stored.
    DistributionList->addItems({QStringLiteral("normalny"), QStringLiteral("równomierny"), QStringLiteral("trójkątny")});
    CpEdit = new QLineEdit(editor);
    const auto label = [&](const QString& text, int row, int column) {
        grid->addWidget(new QLabel(text, editor), row, column);
    };
    label(QStringLiteral("Nazwa:"), 0, 0);
    grid->addWidget(NameEdit, 0, 1, 1, 3);
    label(QStringLiteral("Rodzaj:"), 0, 4);
    grid->addWidget(KindList, 0, 5, 1, 3);
    label(QStringLiteral("Wymiar [mm]:"), 1, 0);
    grid->addWidget(SizeEdit, 1, 1);
    grid->addWidget(SideList, 1, 2);
    grid->addWidget(LetterList, 1, 3);
    grid->addWidget(GradeList, 1, 4);
    grid->addWidget(ShaftLetterList, 1, 5);
    grid->addWidget(ShaftGradeList, 1, 6);
    grid->addWidget(GeneralList, 1, 7);
    label(QStringLiteral("Nominalny:"), 2, 0);
    grid->addWidget(NominalEdit, 2, 1);
    label(QStringLiteral("Odchyłka górna:"), 2, 2);
    grid->addWidget(UpperEdit, 2, 3);
    label(QStringLiteral("Odchyłka dolna:"), 2, 4);
    grid->addWidget(LowerEdit, 2, 5);
    label(QStringLiteral("Współczynnik:"), 3, 0);
    grid->addWidget(FactorEdit, 3, 1);
    label(QStringLiteral("Rozkład:"), 3, 2);
    grid->addWidget(DistributionList, 3, 3);
    label(QStringLiteral("Cp:"), 3, 4);
    grid->addWidget(CpEdit, 3, 5);
    layout->addWidget(editor);

    // The chain's settings and its commands.
    auto* settings = new QHBoxLayout;
    MinEdit = new QLineEdit(this);
    MaxEdit = new QLineEdit(this);
    SamplesEdit = new QLineEdit(QString::number(ChainDefaultSampleCount), this);
    SeedEdit = new QLineEdit(QString::number(ChainDefaultSeed), this);
    const auto setting = [&](const QString& text, QLineEdit* edit) {
        settings->addWidget(new QLabel(text, this));
        edit->setMaximumWidth(80);
        settings->addWidget(edit);
    };
    setting(QStringLiteral("Granica dolna:"), MinEdit);
    setting(QStringLiteral("Granica górna:"), MaxEdit);
    setting(QStringLiteral("Próby:"), SamplesEdit);
    setting(QStringLiteral("Ziarno:"), SeedEdit);
    // The row of settings and buttons is tight: the count of samples would
    // otherwise be shown cut to its last digits ("000000" for a million).
    SamplesEdit->setMinimumWidth(SamplesEdit->fontMetrics().horizontalAdvance(QStringLiteral("10000000")) + 10);
    settings->addStretch(1);
    ComputeButton = new QPushButton(QStringLiteral("Przelicz"), this);
    OpenButton = new QPushButton(QStringLiteral("Otwórz…"), this);
    SaveButton = new QPushButton(QStringLiteral("Zapisz…"), this);
    SaveResultsButton = new QPushButton(QStringLiteral("Zapisz wyniki…"), this);
    // There are no figures to save yet. ComputeClick enables the button and ClearResults disables
    // it again, in step with shown_.
    SaveResultsButton->setEnabled(false);
    for (QPushButton* button : {ComputeButton, OpenButton, SaveButton, SaveResultsButton}) settings->addWidget(button);
    layout->addLayout(settings);

    // The results.
    auto* results = new QHBoxLayout;
    ResultsText = new QPlainTextEdit(this);
    ResultsText->setReadOnly(true);
    ResultsText->setLineWrapMode(QPlainTextEdit::NoWrap);
    results->addWidget(ResultsText, 1);
    auto* pictures = new QVBoxLayout;
    pictures->addWidget(new QLabel(QString::fromUtf8(ChainBarsCaption), this));
    Bars = new ChainBars(this);
    pictures->addWidget(Bars);
    Histogram = new ChainHistogram(this);
    pictures->addWidget(Histogram, 1);
    results->addLayout(pictures, 1);
    layout->addLayout(results, 3);

    setObjectName(QStringLiteral("ChainDialog"));
    const std::pair<QObject*, const char*> names[] = {
        {RowsTable, "RowsTable"},       {AddButton, "AddButton"},         {RemoveButton, "RemoveButton"},
        {UpButton, "UpButton"},         {DownButton, "DownButton"},       {NameEdit, "NameEdit"},
        {KindList, "KindList"},         {SizeEdit, "SizeEdit"},           {SideList, "SideList"},
        {LetterList, "LetterList"},     {GradeList, "GradeList"},         {ShaftLetterList, "ShaftLetterList"},
        {ShaftGradeList, "ShaftGradeList"}, {GeneralList, "GeneralList"}, {NominalEdit, "NominalEdit"},
        {UpperEdit, "UpperEdit"},       {LowerEdit, "LowerEdit"},         {FactorEdit, "FactorEdit"},
        {DistributionList, "DistributionList"}, {CpEdit, "CpEdit"},       {MinEdit, "MinEdit"},
        {MaxEdit, "MaxEdit"},           {SamplesEdit, "SamplesEdit"},     {SeedEdit, "SeedEdit"},
        {ComputeButton, "ComputeButton"}, {OpenButton, "OpenButton"},     {SaveButton, "SaveButton"},
        {SaveResultsButton, "SaveResultsButton"},
        {ResultsText, "ResultsText"},   {Bars, "Bars"},                   {Histogram, "Histogram"}};
    // The object names equal the member names, so findChild can reach a control by the name used
    // in the code.
    for (const auto& [control, name] : names) control->setObjectName(QString::fromLatin1(name));

    connect(AddButton, &QAbstractButton::clicked, this, [this] { Guarded([this] { AddRow(); }); });
    connect(RemoveButton, &QAbstractButton::clicked, this, [this] { Guarded([this] { RemoveRow(); }); });
    connect(UpButton, &QAbstractButton::clicked, this, [this] { Guarded([this] { MoveRow(-1); }); });
    connect(DownButton, &QAbstractButton::clicked, this, [this] { Guarded([this] { MoveRow(1); }); });
    connect(ComputeButton, &QAbstractButton::clicked, this, [this] { Guarded([this] { ComputeClick(); }); });
    connect(OpenButton, &QAbstractButton::clicked, this, [this] {
        Guarded([this] {
            const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Otwórz łańcuch wymiarowy"), {},
                                                              QStringLiteral("Łańcuchy (*.json *.csv);;Wszystkie pliki (*)"));
            // The path is empty when the user cancels the file dialog, and then the chain stays as
            // it is.
            if (!path.isEmpty()) OpenPath(path);
        });
    });
    connect(SaveButton, &QAbstractButton::clicked, this, [this] {
        Guarded([this] {
            const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Zapisz łańcuch wymiarowy"),
                                                              QStringLiteral("lancuch.json"),
                                                              QStringLiteral("Łańcuchy (*.json)"));
            if (!path.isEmpty()) SavePath(path);
        });
    });
    connect(SaveResultsButton, &QAbstractButton::clicked, this, [this] { Guarded([this] { SaveResults(); }); });
    // This connection carries the row into the editor whenever the selection changes, which is why
    // AddRow and MoveRow select a row without calling LoadEditor themselves.
    connect(RowsTable, &QTableWidget::itemSelectionChanged, this, [this] { Guarded([this] { LoadEditor(); }); });
    // textEdited fires for typing but not for setText, so filling the boxes in LoadEditor does not
    // write the row back. The lists use activated for the same reason: it answers the user's
    // choice, not setCurrentIndex.
    for (QLineEdit* edit : {NameEdit, SizeEdit, NominalEdit, UpperEdit, LowerEdit, FactorEdit, CpEdit}) {
        connect(edit, &QLineEdit::textEdited, this, [this] { Guarded([this] { EditorChanged(); }); });
    }
    connect(SideList, &QComboBox::activated, this, [this] {
        Guarded([this] {
            // Letters come before grades, because the grades offered depend on the letter that is
            // current after the refill. EditorChanged comes last so that it reads the final
            // choice.
            FillLetters(LetterList, SideList->currentIndex() == 0);
            FillGrades(GradeList, SideList->currentIndex() == 0, LetterList->currentText());
            EditorChanged();
        });
    });
    connect(LetterList, &QComboBox::activated, this, [this] {
        Guarded([this] {
            // In a fit this list holds the hole's letter whatever the hidden SideList says, so the
            // kind is tested first.
            const bool hole = KindList->currentIndex() == FitClearanceRow || SideList->currentIndex() == 0;
            FillGrades(GradeList, hole, LetterList->currentText());
            EditorChanged();
        });
    });
    connect(ShaftLetterList, &QComboBox::activated, this, [this] {
        Guarded([this] {
            FillGrades(ShaftGradeList, false, ShaftLetterList->currentText());
            EditorChanged();
        });
    });
    connect(KindList, &QComboBox::activated, this, [this] {
        Guarded([this] {
            const bool hole = KindList->currentIndex() == FitClearanceRow || SideList->currentIndex() == 0;
            // The side may change with the kind: going from a shaft class "h6" to a fit needs the
            // hole's letters in this list, and then the grades for the letter that ends up
            // selected.
            FillLetters(LetterList, hole);
            FillGrades(GradeList, hole, LetterList->currentText());
            // A row that had a class has blank limits, so switching to limits starts from its size
            // with zero deviations: size 50 gives 50 0/0. Texts already there are kept, and for
            // the other kinds EditorValues ignores these boxes.
            if (NominalEdit->text().isEmpty()) NominalEdit->setText(SizeEdit->text());
            for (QLineEdit* edit : {UpperEdit, LowerEdit})
                if (edit->text().isEmpty()) edit->setText(QStringLiteral("0"));
            ShowEditorFields();
            EditorChanged();
        });
    });
    for (QComboBox* list : {GradeList, ShaftGradeList, GeneralList, DistributionList}) {
        connect(list, &QComboBox::activated, this, [this] { Guarded([this] { EditorChanged(); }); });
    }
    // Only QDialog closes on Escape by itself; this is a plain QWidget with a dialog's window
    // flags, so it needs the shortcut.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
    // The signal comes from the QObject destructor, when the dialog's own members are already
    // gone, so the lambda must do no more than compare the address. The comparison keeps it from
    // clearing a pointer to another dialog.
    connect(this, &QObject::destroyed, [this] {
        if (ChainWindow == this) ChainWindow = nullptr;
    });

    FillLetters(LetterList, true);
    // The shaft's letters are filled only here, as this list never changes side. LoadEditor counts
    // on them being present when it selects a fit's shaft letter.
    FillLetters(ShaftLetterList, false);
    AddRow();
}

// Refills the list for a hole or a shaft and keeps the current letter if the new list has it too;
// otherwise Qt leaves the first item current. Signals are blocked so that nobody sees the list
// while it is empty.
void ChainDialog::FillLetters(QComboBox* Letters, bool Hole) {
    const QSignalBlocker blocker(Letters);
    const QString kept = Letters->currentText();
    Letters->clear();
    for (const std::string& letter : DeviationLetters(Hole ? 1 : 0, FilterLevel::Full)) Letters->addItem(Text(letter));
    Select(Letters, kept);
}

void ChainDialog::FillGrades(QComboBox* Grades, bool Hole, const QString& Letter) {
    const QSignalBlocker blocker(Grades);
    const QString kept = Grades->currentText();
    Grades->clear();
    // The leading :: is needed because the parameter Grades hides the catalogue function of the
    // same name.
    for (const std::string& grade : ::Grades(Hole ? 1 : 0, FilterLevel::Full, Letter.toStdString()))
        Grades->addItem(Text(grade));
    Select(Grades, kept);
}

// Rows come from rows_, which already holds the latest edits, and settings straight from their
// boxes. A blank setting is left out altogether rather than passed as an empty text: a maximum of
// "50,2" and no minimum gives just max = "50.2".
ChainInputs ChainDialog::Inputs() const {
    ChainInputs inputs;
    for (const InputValues& row : rows_) inputs.Rows.push_back({row});
    const std::pair<const char*, QLineEdit*> options[] = {
        {"min", MinEdit}, {"max", MaxEdit}, {"samples", SamplesEdit}, {"seed", SeedEdit}};
    for (const auto& [key, edit] : options) {
        if (!edit->text().trimmed().isEmpty()) inputs.Options.push_back({key, Number(edit->text())});
    }
    return inputs;
}

// Brings shown_, the button, the text and both pictures back to the empty state together. Code
// that changes rows_ calls this, or old figures would stand beside a chain they were not computed
// from.
void ChainDialog::ClearResults() {
    shown_.reset();
    SaveResultsButton->setEnabled(false);
    ResultsText->clear();
    Bars->Show({});
    Histogram->Show(std::nullopt);
}

void ChainDialog::AddRow() {
    // The new row goes below the current one, or at the end when none is current: with row 0 of
    // three current it becomes row 1. Its default name counts the rows, so there it reads "wymiar
    // 4".
    const int at = RowsTable->currentRow() >= 0 ? RowsTable->currentRow() + 1 : static_cast<int>(rows_.size());
    rows_.insert(rows_.begin() + at, NewRow(rows_.size() + 1));
    // The table must have the new line before it can be selected. The selection then loads the
    // editor through itemSelectionChanged.
    ShowRows();
    RowsTable->selectRow(at);
    ClearResults();
}

void ChainDialog::RemoveRow() {
    // Read before ShowRows, since shrinking the table can move its current row.
    const int row = RowsTable->currentRow();
    if (row < 0 || row >= static_cast<int>(rows_.size())) return;
    rows_.erase(rows_.begin() + row);
    ShowRows();
    // The row that moved up takes the place of the removed one, or the new last row if the last
    // was removed: taking row 2 of three selects min(2, 1) = 1.
    if (!rows_.empty()) RowsTable->selectRow(std::min(row, static_cast<int>(rows_.size()) - 1));
    // Called directly because the selected index may not have changed, and then no signal comes
    // although another row now stands there. With no rows left it disables the editor.
    LoadEditor();
    ClearResults();
}

void ChainDialog::MoveRow(int Step) {
    const int row = RowsTable->currentRow();
    const int to = row + Step;
    // The first row cannot go up nor the last one down. The test of `row` itself matters as well:
    // with nothing selected it is -1, and a step of +1 would make `to` a valid 0.
    if (row < 0 || to < 0 || to >= static_cast<int>(rows_.size())) return;
    std::swap(rows_[static_cast<std::size_t>(row)], rows_[static_cast<std::size_t>(to)]);
    ShowRows();
    RowsTable->selectRow(to);
    ClearResults();
}

void ChainDialog::ShowRows() {
    // Changing the row count can alter the selection; with signals let through, LoadEditor would
    // run in the middle of the refill. Callers select the row they want afterwards.
    const QSignalBlocker blocker(RowsTable);
    RowsTable->setRowCount(static_cast<int>(rows_.size()));
    for (int row = 0; row < static_cast<int>(rows_.size()); ++row) ShowRow(row);
}

// Renders one row of rows_ into its four cells. Size "50" with class "H7" reads "50 H7"; nominal
// "20" with "0.1" and "-0.05" reads "20 +0,1/-0,05" where the separator is a comma.
void ChainDialog::ShowRow(int Row) {
    const InputValues& values = rows_[static_cast<std::size_t>(Row)];
    QString dimension;
    if (const std::string* classes = Find(values, "class")) {
        dimension = Localised(ValueOr(values, "size")) + QLatin1Char(' ') + Text(*classes);
    } else if (const std::string* general = Find(values, "general")) {
        dimension = Localised(ValueOr(values, "size")) + QLatin1Char(' ') + Text(*general);
    } else {
        const auto deviation = [](const std::string& text) {
            // A plus is added only to an unsigned text other than "0", so a stored "+0.1" does not
            // get a second one.
            return (!text.empty() && text[0] != '-' && text[0] != '+' && text != "0" ? QStringLiteral("+") : QString()) +
                   Localised(text);
        };
        dimension = Localised(ValueOr(values, "nominal")) + QLatin1Char(' ') + deviation(ValueOr(values, "upper")) +
                    QLatin1Char('/') + deviation(ValueOr(values, "lower"));
    }
    // The factor is stored under one of two keys, and "sensitivity" is looked up before "sign";
    // LoadEditor reads it the same way.
    const std::string factor = ValueOr(values, "sensitivity", ValueOr(values, "sign", "1"));
    QString distribution = DistributionList->itemText(0);
    const std::string key = ValueOr(values, "distribution", "normal");
    for (int i = 0; i < 3; ++i)
        if (key == kDistributionKeys[i]) distribution = DistributionList->itemText(i);
    if (const std::string* cp = Find(values, "cp")) distribution += QStringLiteral(", Cp ") + Localised(*cp);
    const QString cells[] = {Text(ValueOr(values, "name")), dimension, Localised(factor), distribution};
    for (int column = 0; column < 4; ++column) {
        auto* item = RowsTable->item(Row, column);
        // Lines added by setRowCount have no items yet, so the item is made on first use and
        // reused at later refreshes.
        if (item == nullptr) RowsTable->setItem(Row, column, item = new QTableWidgetItem);
        item->setText(cells[column]);
    }
}

// Shows the lists that belong to the chosen kind and enables the boxes that count for it. In
// LoadEditor it has to run after all controls were enabled, because it switches some of them off
// again.
void ChainDialog::ShowEditorFields() {
    const int kind = KindList->currentIndex();
    const bool classes = kind != LimitsRow;
    SizeEdit->setEnabled(classes);
    SideList->setVisible(kind == ToleranceClassRow);
    LetterList->setVisible(kind == ToleranceClassRow || kind == FitClearanceRow);
    GradeList->setVisible(kind == ToleranceClassRow || kind == FitClearanceRow);
    ShaftLetterList->setVisible(kind == FitClearanceRow);
    ShaftGradeList->setVisible(kind == FitClearanceRow);
    GeneralList->setVisible(kind == GeneralClassRow);
    // The three limit boxes are the mirror of SizeEdit: a row has either a size with a class or a
    // nominal with deviations.
    for (QLineEdit* edit : {NominalEdit, UpperEdit, LowerEdit}) edit->setEnabled(kind == LimitsRow);
    CpEdit->setEnabled(DistributionList->currentIndex() == 0);
}

// Copies the current row into the editor, working out the kind from the keys the row has. Without
// a current row it only disables the controls, and the texts last shown remain in them.
void ChainDialog::LoadEditor() {
    const int row = RowsTable->currentRow();
    const bool any = row >= 0 && row < static_cast<int>(rows_.size());
    for (QWidget* control : std::initializer_list<QWidget*>{NameEdit, KindList, SizeEdit, SideList, LetterList, GradeList,
                                                            ShaftLetterList, ShaftGradeList, GeneralList, NominalEdit,
                                                            UpperEdit, LowerEdit, FactorEdit, DistributionList, CpEdit})
        control->setEnabled(any);
    RemoveButton->setEnabled(any);
    UpButton->setEnabled(any && row > 0);
    DownButton->setEnabled(any && row + 1 < static_cast<int>(rows_.size()));
    if (!any) return;
    // Makes EditorChanged return at once while the controls hold a mixture of the old row and the
    // new one.
    loading_ = true;
    const InputValues& values = rows_[static_cast<std::size_t>(row)];
    NameEdit->setText(Text(ValueOr(values, "name")));
    // A row given by limits has no size, so the box gets 50, ready for a switch to one of the
    // class kinds.
    SizeEdit->setText(Localised(ValueOr(values, "size", "50")));
    // What remains when the row has neither "general" nor a class text.
    int kind = LimitsRow;
    const std::string classes = ValueOr(values, "class");
    if (const std::string* general = Find(values, "general")) {
        kind = GeneralClassRow;
        Select(GeneralList, Text(*general));
    } else if (!classes.empty()) {
        const std::size_t slash = classes.find('/');
        // Only the mode of this request is used, to tell a general class written under "class"
        // from a tolerance class; the size passed is just a placeholder for that question.
        const auto request = ClassRequest("50", classes);
        if (slash != std::string::npos) {
            kind = FitClearanceRow;
            // "H7/g6" is cut at the slash into "H7" and "g6", and those into H, 7, g and 6.
            const auto [holeLetter, holeGrade] = LetterAndGrade(classes.substr(0, slash));
            const auto [shaftLetter, shaftGrade] = LetterAndGrade(classes.substr(slash + 1));
            // Each list is filled before its value is selected, and the grades after the letter,
            // as Select passes over a text the list does not hold.
            FillLetters(LetterList, true);
            Select(LetterList, holeLetter);
            FillGrades(GradeList, true, holeLetter);
            Select(GradeList, holeGrade);
            Select(ShaftLetterList, shaftLetter);
            FillGrades(ShaftGradeList, false, shaftLetter);
            Select(ShaftGradeList, shaftGrade);
        } else if (request && request->Mode == ComputeMode::GeneralTolerance) {
            kind = GeneralClassRow;
            Select(GeneralList, Text(classes));
        } else {
            kind = ToleranceClassRow;
            const auto [letter, grade] = LetterAndGrade(classes);
            // The case of the first letter gives the side, as in ISO 286: "JS7" is a hole, "h6" a
            // shaft.
            const bool hole = !letter.isEmpty() && letter[0].isUpper();
            SideList->setCurrentIndex(hole ? 0 : 1);
            FillLetters(LetterList, hole);
            Select(LetterList, letter);
            FillGrades(GradeList, hole, letter);
            Select(GradeList, grade);
        }
    }
    KindList->setCurrentIndex(kind);
    // These come out blank for a class row, which lets the handler of KindList see that there is
    // nothing to keep.
    NominalEdit->setText(Localised(ValueOr(values, "nominal")));
    UpperEdit->setText(Localised(ValueOr(values, "upper")));
    LowerEdit->setText(Localised(ValueOr(values, "lower")));
    FactorEdit->setText(Localised(ValueOr(values, "sensitivity", ValueOr(values, "sign", "1"))));
    const std::string distribution = ValueOr(values, "distribution", "normal");
    for (int i = 0; i < 3; ++i)
        if (distribution == kDistributionKeys[i]) DistributionList->setCurrentIndex(i);
    CpEdit->setText(Localised(ValueOr(values, "cp")));
    ShowEditorFields();
    loading_ = false;
}

// The reverse of LoadEditor: builds a fresh row from the controls, with only the keys of the
// chosen kind. Values in the boxes of another kind are not stored, so they last only until the
// editor is loaded again.
InputValues ChainDialog::EditorValues() const {
    InputValues values;
    if (!NameEdit->text().isEmpty()) values.push_back({"name", NameEdit->text().toStdString()});
    switch (KindList->currentIndex()) {
        case ToleranceClassRow:
            values.push_back({"size", Number(SizeEdit->text())});
            values.push_back({"class", Std(LetterList->currentText() + GradeList->currentText())});
            break;
        case FitClearanceRow:
            values.push_back({"size", Number(SizeEdit->text())});
            values.push_back({"class", Std(LetterList->currentText() + GradeList->currentText() + QLatin1Char('/') +
                                           ShaftLetterList->currentText() + ShaftGradeList->currentText())});
            break;
        case GeneralClassRow:
            values.push_back({"size", Number(SizeEdit->text())});
            values.push_back({"general", Std(GeneralList->currentText())});
            break;
        default:
            values.push_back({"nominal", Number(NominalEdit->text())});
            values.push_back({"upper", Number(UpperEdit->text())});
            values.push_back({"lower", Number(LowerEdit->text())});
            break;
    }
    const std::string factor = Number(FactorEdit->text());
    // A plain direction is stored as "sign", anything else as "sensitivity": "+1" gives sign "1",
    // "0,5" gives sensitivity "0.5". An empty box stores neither key, which reads back as 1.
    if (factor == "1" || factor == "-1" || factor == "+1") {
        values.push_back({"sign", factor == "-1" ? "-1" : "1"});
    } else if (!factor.empty()) {
        values.push_back({"sensitivity", factor});
    }
    const int distribution = DistributionList->currentIndex();
    // The normal distribution is not written, since a missing key already means it. Cp is stored
    // only with it, matching the box that ShowEditorFields enables.
    if (distribution > 0) values.push_back({"distribution", kDistributionKeys[distribution]});
    if (distribution == 0 && !CpEdit->text().trimmed().isEmpty()) values.push_back({"cp", Number(CpEdit->text())});
    return values;
}

void ChainDialog::EditorChanged() {
    if (loading_) return;
    const int row = RowsTable->currentRow();
    if (row < 0 || row >= static_cast<int>(rows_.size())) return;
    // The whole row is replaced rather than patched, so keys of the previous kind do not linger
    // beside the new ones.
    rows_[static_cast<std::size_t>(row)] = EditorValues();
    ShowEditorFields();
    const QSignalBlocker blocker(RowsTable);
    ShowRow(row);
    ClearResults();
}

void ChainDialog::ComputeClick() {
    // Cleared first, so that a chain that cannot be built leaves no earlier figures on show beside
    // the error message.
    ClearResults();
    auto chain = BuildChain(Inputs());
    if (const auto* error = std::get_if<ChainError>(&chain)) {
        ShowErrorText(QStringLiteral("Nie można przeliczyć łańcucha: ") + Text(error->Message), parentWidget());
        return;
    }
    // Everything shown below is made from this one set of figures, and SaveResults later uses the
    // same set instead of computing again.
    shown_ = ComputeChain(std::get<Chain>(chain));
    ResultsText->setPlainText(Text(ChainText(*shown_, WindowDecimalSeparator())));
    Bars->Show(shown_->Rows);
    Histogram->Show(shown_);
    SaveResultsButton->setEnabled(true);
}

// Reads, parses and test-builds the file before touching any member or control, so each refusal
// returns with the present chain intact. Only after the last check are rows, settings and table
// replaced.
bool ChainDialog::OpenPath(const QString& Path) {
    const QString name = QFileInfo(Path).fileName();
    const ChainFileBytes read = ReadChainFile(Path);
    if (!read.Error.isEmpty()) {
        // Both texts go into a single arg call, which Qt substitutes in one pass, so a "%2" inside
        // a file name stays as it is.
        ShowErrorText(QStringLiteral("Nie można otworzyć pliku „%1”: %2").arg(name, read.Error), parentWidget());
        return false;
    }
    auto inputs = ChainInputsOfText(std::string_view(read.Bytes.constData(), static_cast<std::size_t>(read.Bytes.size())));
    // A file the builder does not understand is refused; one whose class has no
    // value at its size is a chain all the same, and "Przelicz" says so.
    std::optional<ChainError> fault;
    if (auto* error = std::get_if<ChainError>(&inputs)) {
        fault = *error;
    } else {
        // The built chain is thrown away; only an error of the Usage kind matters here.
        auto built = BuildChain(std::get<ChainInputs>(inputs));
        if (auto* error = std::get_if<ChainError>(&built); error && error->What == ChainError::Kind::Usage) fault = *error;
    }
    if (fault) {
        ShowErrorText(QStringLiteral("Plik „%1” nie jest łańcuchem wymiarowym: %2").arg(name, Text(fault->Message)),
                      parentWidget());
        return false;
    }
    const ChainInputs& chain = std::get<ChainInputs>(inputs);
    rows_.clear();
    for (const ChainRowInputs& row : chain.Rows) rows_.push_back(row.Values);
    const std::pair<const char*, QLineEdit*> options[] = {
        {"min", MinEdit}, {"max", MaxEdit}, {"samples", SamplesEdit}, {"seed", SeedEdit}};
    for (const auto& [key, edit] : options) {
        std::string value;
        // If an option occurs more than once, the last one wins.
        for (const InputValue& option : chain.Options)
            if (option.Key == key) value = option.Text;
        // Settings the file lacks must not survive from the previous chain: samples and seed go
        // back to their defaults, while the limits become blank.
        if (value.empty() && std::string_view(key) == "samples") value = std::to_string(ChainDefaultSampleCount);
        if (value.empty() && std::string_view(key) == "seed") value = std::to_string(ChainDefaultSeed);
        edit->setText(std::string_view(key) == "min" || std::string_view(key) == "max" ? Localised(value) : Text(value));
    }
    ShowRows();
    RowsTable->selectRow(0);
    // Row 0 may have been selected before the file was opened, in which case selectRow sends no
    // signal and the editor would still show the old row.
    LoadEditor();
    ClearResults();
    return true;
}

bool ChainDialog::SavePath(const QString& Path) {
    // The chain is written as entered, without being built, so this does not depend on whether it
    // can be computed.
    const std::string json = ChainInputsJson(Inputs());
    const QString reason = WriteChainFile(Path, QByteArray(json.data(), static_cast<qsizetype>(json.size())));
    if (reason.isEmpty()) return true;
    ShowErrorText(QStringLiteral("Nie zapisano pliku „%1”: %2").arg(QFileInfo(Path).fileName(), reason), parentWidget());
    return false;
}

void ChainDialog::SaveResults() {
    if (!shown_) return;
    // The figures as shown now, in the separator they are shown with, and
    // the pictures in the font the dialog paints them in.
    const ChainSheetContent sheet = ChainSheetOf(*shown_, WindowDecimalSeparator());
    const DiagramLook look{Histogram->font(), palette().color(QPalette::Button), palette().color(QPalette::WindowText)};
    // The callback holds `sheet` and `look` by reference, so it must not be kept beyond this call.
    SaveSheetAs(*this, QStringLiteral("lancuch.svg"), [&](const WindowSheetCalls& module, const QString& path) {
        return module.WriteChain(path, sheet, {look, ScalableLook(look)});
    });
}

// Keeps to one dialog: an existing one is brought to the front with its chain. A new one is shown
// without blocking the main window and records itself in ChainWindow in its constructor.
void TForm1::LancuchWymiarowy1Click(QObject*) {
    if (ChainWindow != nullptr) {
        ChainWindow->raise();
        ChainWindow->activateWindow();
        return;
    }
    auto* dialog = new ChainDialog(this);
    dialog->show();
    dialog->activateWindow();
}
