#include "ui/fit_finder_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QScrollBar>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShortcut>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableWidget>
#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "core/compute_core.h"
#include "core/fit_finder.h"
#include "core/fit_finder_output.h"
#include "core/fit_query_builder.h"
#include "engine/zamiana.h"
#include "ui/access/announcement.h"
#include "ui/access/indicator_contrast.h"
#include "ui/form1.h"
#include "ui/window_routines.h"
#include "ui/toolkit/dialog_look.h"
#include "ui/toolkit/error_boundary.h"
#include "ui/window_separator.h"

FitFinderDialog* FitFinder = nullptr;

namespace {

// The smallest size; the dialog opens larger where the screen has room.
constexpr int kClientWidth = 450;
constexpr int kClientHeight = 332;
constexpr int kTableTop = 94;
constexpr int kEdge = 8;
constexpr int kRowHeight = 17;
// Rows shown at most when the dialog opens (a user may make it taller still).
constexpr int kOpeningRows = 24;
// Enough for every fit a designer would weigh; a window wide enough to let
// thousands qualify shows the first ones in the finder's order.
constexpr std::size_t kShownFits = 200;
constexpr int kGapBesideMainWindow = 8;

enum Column { FitColumn, SmallestColumn, LargestColumn, GroupColumn, HoleToleranceColumn, ShaftToleranceColumn,
              DistanceColumn };

// The item's sort key (a number) orders the column; texts alone would sort
// "Lmin=0,1" before "Lmin=0,05".
constexpr int SortKeyRole = Qt::UserRole;
// The classes of a row, on its first item: what "Zastosuj" needs.
constexpr int HoleLetterRole = Qt::UserRole + 1;
constexpr int HoleGradeRole = Qt::UserRole + 2;
constexpr int ShaftLetterRole = Qt::UserRole + 3;
constexpr int ShaftGradeRole = Qt::UserRole + 4;

class SortedItem : public QTableWidgetItem {
public:
    SortedItem(const QString& text, double key) : QTableWidgetItem(text) { setData(SortKeyRole, key); }
    explicit SortedItem(const QString& text) : QTableWidgetItem(text) {}
    bool operator<(const QTableWidgetItem& other) const override {
        const QVariant mine = data(SortKeyRole);
        const QVariant theirs = other.data(SortKeyRole);
        if (mine.isValid() && theirs.isValid()) return mine.toDouble() < theirs.toDouble();
        return QTableWidgetItem::operator<(other);
    }
};

QString Text(const std::string& text) { return QString::fromStdString(text); }
QString Text(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// The window's one rule, so that these texts agree with the panel's.
std::string Separator() { return WindowDecimalSeparator(); }

QLabel* MakeLabel(QWidget* parent, const QString& text, int left, int top, int width) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(left, top, width, 13);
    return label;
}

QLineEdit* MakeEdit(QWidget* parent, int left, int top) {
    auto* edit = new QLineEdit(parent);
    edit->setGeometry(left, top, 73, 21);
    return edit;
}

// The misses' table's name; below fits that qualify its rows are recommended
// fits only, and its caption and name say so.
const QString MissesName = QStringLiteral("Najbliższe pasowania poza warunkiem");
const QString BesideName = QStringLiteral("Najbliższe zalecane pasowania poza warunkiem");
const QString BesideCaption = QStringLiteral("Najbliższe zalecane poza warunkiem:");

QTableWidget* MakeTable(QWidget* parent, bool misses) {
    auto* table = new QTableWidget(parent);
    table->setGeometry(kEdge, kTableTop, kClientWidth - 2 * kEdge, kClientHeight - kTableTop - kEdge);
    QStringList headers = {QStringLiteral("Pasowanie"), QStringLiteral("Lmin/Wmax"), QStringLiteral("Lmax/Wmin"),
                           QStringLiteral("Grupa"),     QStringLiteral("T otworu"),  QStringLiteral("T wałka")};
    if (misses) headers << QStringLiteral("Poza o");
    table->setColumnCount(static_cast<int>(headers.size()));
    table->setHorizontalHeaderLabels(headers);
    table->verticalHeader()->hide();
    table->verticalHeader()->setDefaultSectionSize(kRowHeight);
    table->horizontalHeader()->setHighlightSections(false);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setWordWrap(false);
    // Tab goes on to the next control, as from any other control, not from cell to cell.
    table->setTabKeyNavigation(false);
    table->setAccessibleName(misses ? MissesName : QStringLiteral("Pasowania spełniające warunek"));
    const int widths[] = {62, 76, 76, 92, 54, 54, 52};
    for (int c = 0; c < table->columnCount(); ++c) table->setColumnWidth(c, widths[c]);
    if (!misses) table->horizontalHeader()->setStretchLastSection(true);
    return table;
}

// One row per fit, in the finder's order; the group column's key keeps that
// order, so that sorting by it gives it back.
void FillTable(QTableWidget* table, const std::vector<FitCandidate>& fits, const FitQuery& query, bool misses) {
    const std::string separator = Separator();
    table->setSortingEnabled(false);
    table->clearContents();
    table->setRowCount(static_cast<int>(fits.size()));
    for (int row = 0; row < static_cast<int>(fits.size()); ++row) {
        const FitCandidate& fit = fits[static_cast<std::size_t>(row)];
        const FitLimitTexts limits = FitLimitTextsOf(fit, separator);
        auto* first = new SortedItem(Text(fit.Text));
        first->setData(HoleLetterRole, Text(fit.HoleClass.Letter));
        first->setData(HoleGradeRole, static_cast<int>(fit.HoleClass.Grade));
        first->setData(ShaftLetterRole, Text(fit.ShaftClass.Letter));
        first->setData(ShaftGradeRole, static_cast<int>(fit.ShaftClass.Grade));
        table->setItem(row, FitColumn, first);
        table->setItem(row, SmallestColumn, new SortedItem(Text(limits.Smallest.Caption + limits.Smallest.Value),
                                                           static_cast<double>(fit.ClearanceMin)));
        table->setItem(row, LargestColumn, new SortedItem(Text(limits.Largest.Caption + limits.Largest.Value),
                                                          static_cast<double>(fit.ClearanceMax)));
        table->setItem(row, GroupColumn, new SortedItem(Text(GroupName(fit.Group)), row));
        table->setItem(row, HoleToleranceColumn,
                       new SortedItem(Text(ToleranceText(fit.HoleClass, query, separator)),
                                      static_cast<double>(fit.HoleClass.Tolerance())));
        table->setItem(row, ShaftToleranceColumn,
                       new SortedItem(Text(ToleranceText(fit.ShaftClass, query, separator)),
                                      static_cast<double>(fit.ShaftClass.Tolerance())));
        if (misses) table->setItem(row, DistanceColumn, new SortedItem(Text(DistanceText(fit, separator)), row));
    }
    // A screen reader reads a cell by its column and its text: "T otworu: 0,025".
    for (int row = 0; row < table->rowCount(); ++row) {
        for (int column = 0; column < table->columnCount(); ++column) {
            QTableWidgetItem* item = table->item(row, column);
            item->setData(Qt::AccessibleTextRole,
                          table->horizontalHeaderItem(column)->text() + QStringLiteral(": ") + item->text());
        }
    }
    table->setSortingEnabled(true);
    table->sortByColumn(misses ? DistanceColumn : GroupColumn, Qt::AscendingOrder);
}

// The input's messages, in the program's error box.
const QString BadSize = QStringLiteral("Wymiar nominalny musi leżeć w zakresie od 0,5 do 3150 mm");
const QString BadClearance = QStringLiteral("Luz min i luz max muszą być liczbami (w milimetrach)");
const QString ClearancesReversed = QStringLiteral("Luz min nie może być większy od luzu max");

// The window as typed, or the message that refuses it and the box it is about.
struct TypedQuery {
    std::optional<FitQuery> Query;
    QString Problem;
    QLineEdit* Field = nullptr;
};

TypedQuery ReadQuery(const FitFinderDialog& d) {
    const char* system = d.HoleBasisButton->isChecked() ? "hole" : d.ShaftBasisButton->isChecked() ? "shaft" : "both";
    auto built = BuildFitQuery({{"size", d.SizeEdit->text().toStdString()},
                                {"min", d.MinEdit->text().toStdString()},
                                {"max", d.MaxEdit->text().toStdString()},
                                {"system", system},
                                {"limit", std::to_string(kShownFits)}});
    if (auto* query = std::get_if<FitQuery>(&built)) {
        query->AllGrades = d.AllGradesBox->isChecked();
        return {*query, {}, nullptr};
    }
    const FitQueryError& error = std::get<FitQueryError>(built);
    if (error.Error.Key == "size") return {std::nullopt, BadSize, d.SizeEdit};
    if (error.Problem == FitQueryProblem::Reversed) return {std::nullopt, ClearancesReversed, d.MinEdit};
    return {std::nullopt, BadClearance, error.Error.Key == "max" ? d.MaxEdit : d.MinEdit};
}

// The system's radio buttons as one control, as on the main window's platform:
// Tab enters at the chosen one and leaves the group, and an arrow chooses the
// next (or previous) one, round the group.
class SystemChoice : public QObject {
public:
    SystemChoice(std::vector<QRadioButton*> buttons, QObject* parent)
        : QObject(parent), buttons_(std::move(buttons)) {
        for (QRadioButton* button : buttons_) {
            button->installEventFilter(this);
            connect(button, &QAbstractButton::toggled, this, [this] { OnlyTheChosenTakesTab(); });
        }
        OnlyTheChosenTakesTab();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
        const auto* key = static_cast<const QKeyEvent*>(event);
        int step = 0;
        if (key->key() == Qt::Key_Down || key->key() == Qt::Key_Right) step = 1;
        if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Left) step = -1;
        const auto at = std::find(buttons_.begin(), buttons_.end(), watched);
        if (step == 0 || at == buttons_.end() || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
            return QObject::eventFilter(watched, event);
        }
        const int count = static_cast<int>(buttons_.size());
        const int next = (static_cast<int>(at - buttons_.begin()) + step + count) % count;
        QRadioButton* chosen = buttons_[static_cast<std::size_t>(next)];
        chosen->setFocus(step > 0 ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        chosen->click();
        return true;
    }

private:
    // The others stay reachable by a click and by the arrows.
    void OnlyTheChosenTakesTab() {
        for (QRadioButton* button : buttons_) button->setFocusPolicy(button->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
    }
    std::vector<QRadioButton*> buttons_;
};

// Selects the entry of a list that reads `text`, as a user's pick would leave it.
void Select(QComboBox* list, const QString& text) {
    const QSignalBlocker blocker(list);
    list->setCurrentIndex(list->findText(text));
}

}  // namespace

FitFinderDialog::FitFinderDialog(QWidget* parent) : QWidget(parent, Qt::Dialog) {
    FitFinder = this;
    // Above the main window, which stays on top of ordinary windows itself.
    UseDialogLook(this, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint,
                  QStringLiteral("Dobór pasowania"), kClientWidth, kClientHeight);

    MakeLabel(this, QStringLiteral("Wymiar [mm]:"), 8, 8, 76);
    MakeLabel(this, QStringLiteral("Luz min [mm]:"), 88, 8, 76);
    MakeLabel(this, QStringLiteral("Luz max [mm]:"), 168, 8, 76);
    SizeEdit = MakeEdit(this, 8, 24);
    MinEdit = MakeEdit(this, 88, 24);
    MaxEdit = MakeEdit(this, 168, 24);
    HintLabel = MakeLabel(this, QStringLiteral("Luz ujemny oznacza wcisk"), 8, 52, 140);
    AllGradesBox = new QCheckBox(QStringLiteral("Wszystkie klasy"), this);
    AllGradesBox->setGeometry(150, 50, 100, 17);
    AllGradesBox->setObjectName(QStringLiteral("AllGradesBox"));
    KeepIndicatorVisible(*AllGradesBox);
    SizeEdit->setAccessibleName(QStringLiteral("Wymiar [mm]"));
    MinEdit->setAccessibleName(QStringLiteral("Luz min [mm]"));
    MaxEdit->setAccessibleName(QStringLiteral("Luz max [mm]"));
    MinEdit->setAccessibleDescription(HintLabel->text());
    MaxEdit->setAccessibleDescription(HintLabel->text());

    auto* system = new QGroupBox(QStringLiteral("System"), this);
    system->setGeometry(252, 2, 100, 72);
    HoleBasisButton = new QRadioButton(QStringLiteral("Stały otwór"), system);
    HoleBasisButton->setGeometry(8, 16, 88, 17);
    ShaftBasisButton = new QRadioButton(QStringLiteral("Stały wałek"), system);
    ShaftBasisButton->setGeometry(8, 33, 88, 17);
    BothButton = new QRadioButton(QStringLiteral("oba"), system);
    BothButton->setGeometry(8, 50, 88, 17);
    BothButton->setChecked(true);
    for (QRadioButton* radio : {HoleBasisButton, ShaftBasisButton, BothButton}) KeepIndicatorVisible(*radio);
    new SystemChoice({HoleBasisButton, ShaftBasisButton, BothButton}, this);

    SearchButton = new QPushButton(QStringLiteral("Szukaj"), this);
    SearchButton->setGeometry(362, 8, 80, 25);
    ApplyButton = new QPushButton(QStringLiteral("Zastosuj"), this);
    ApplyButton->setGeometry(362, 40, 80, 25);
    ApplyButton->setEnabled(false);
    StatusLabel = MakeLabel(this, QString(), 8, 78, kClientWidth - 16);

    FitsTable = MakeTable(this, false);
    MissesTable = MakeTable(this, true);
    MissesTable->hide();
    MissesCaption = MakeLabel(this, BesideCaption, kEdge, kTableTop, kClientWidth - 2 * kEdge);
    MissesCaption->hide();

    setObjectName(QStringLiteral("FitFinder"));
    SizeEdit->setObjectName(QStringLiteral("SizeEdit"));
    MinEdit->setObjectName(QStringLiteral("MinEdit"));
    MaxEdit->setObjectName(QStringLiteral("MaxEdit"));
    SearchButton->setObjectName(QStringLiteral("SearchButton"));
    ApplyButton->setObjectName(QStringLiteral("ApplyButton"));
    FitsTable->setObjectName(QStringLiteral("FitsTable"));
    MissesTable->setObjectName(QStringLiteral("MissesTable"));
    setTabOrder(SizeEdit, MinEdit);
    setTabOrder(MinEdit, MaxEdit);
    setTabOrder(MaxEdit, HoleBasisButton);
    setTabOrder(HoleBasisButton, ShaftBasisButton);
    setTabOrder(ShaftBasisButton, BothButton);
    setTabOrder(BothButton, AllGradesBox);
    setTabOrder(AllGradesBox, SearchButton);
    setTabOrder(SearchButton, FitsTable);
    setTabOrder(FitsTable, ApplyButton);

    connect(SearchButton, &QAbstractButton::clicked, this, [this] { Guarded([this] { SearchClick(); }); });
    connect(ApplyButton, &QAbstractButton::clicked, this, [this] { Guarded([this] { ApplyClick(); }); });
    // Enter searches from anywhere in the dialog, as the default button of a
    // dialog would, but for a focused push button or the table shown (see
    // EnterPress). A shortcut takes the key only in the active window; a box
    // that has the key otherwise takes it itself, so the search runs once.
    for (const int key : {Qt::Key_Return, Qt::Key_Enter}) {
        auto* enter = new QShortcut(QKeySequence(key), this);
        connect(enter, &QShortcut::activated, this, [this] { Guarded([this] { EnterPress(); }); });
    }
    for (QLineEdit* edit : {SizeEdit, MinEdit, MaxEdit}) {
        connect(edit, &QLineEdit::returnPressed, this, [this] { Guarded([this] { SearchClick(); }); });
    }
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
    for (QTableWidget* table : {FitsTable, MissesTable}) {
        connect(table, &QTableWidget::cellDoubleClicked, this,
                [this, table](int row, int) { Guarded([this, table, row] { ApplyRow(table, row); }); });
        // One row chosen of both tables, so that "Zastosuj" applies what is seen chosen.
        QTableWidget* other = table == FitsTable ? MissesTable : FitsTable;
        connect(table, &QTableWidget::itemSelectionChanged, this, [this, table, other] {
            const bool chosen = !table->selectedItems().isEmpty();
            if (chosen) other->clearSelection();
            ApplyButton->setEnabled(chosen);
        });
    }
    connect(this, &QObject::destroyed, [this] {
        if (FitFinder == this) FitFinder = nullptr;
    });
    // Resizable from its smallest size; it opens as large as its rows ask.
    setMinimumSize(kClientWidth, kClientHeight);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    resize(kClientWidth, kClientHeight);
}

QSize FitFinderDialog::OpeningSize(const QRect& room) const {
    // Every column of the misses' table (the widest), its scroll bar and frame.
    int columns = 0;
    for (int c = 0; c < MissesTable->columnCount(); ++c) columns += MissesTable->columnWidth(c);
    const int tableFrame = 2 * MissesTable->frameWidth();
    const int scrollBar = MissesTable->verticalScrollBar()->sizeHint().width();
    const int width = columns + tableFrame + scrollBar + 2 * kEdge;
    const int header = MissesTable->horizontalHeader()->sizeHint().height();
    const int height = kTableTop + tableFrame + header + kOpeningRows * kRowHeight + kEdge;
    // Within the free area, frame and title bar left room for.
    const QWidget* owner = parentWidget();
    const QSize frame = owner != nullptr ? owner->frameGeometry().size() - owner->size() : QSize();
    const int titleRoom = std::max(frame.height(), 32);
    return QSize(std::max(kClientWidth, std::min(width, room.width() - std::max(frame.width(), 8))),
                 std::max(kClientHeight, std::min(height, room.height() - titleRoom)));
}

void FitFinderDialog::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    PlaceTables();
    StatusLabel->resize(width() - 2 * kEdge, StatusLabel->height());
}

void FitFinderDialog::PlaceTables() {
    const int tableWidth = width() - 2 * kEdge;
    const int bottom = height() - kEdge;
    if (!missesBeside_) {
        for (QTableWidget* table : {FitsTable, MissesTable}) {
            table->setGeometry(kEdge, kTableTop, tableWidth, bottom - kTableTop);
        }
        return;
    }
    // The misses' rows (at most 3) all in sight, with the scroll bar of a
    // dialog too narrow for every column; the fits take the rest. Rows may be
    // taller than asked where the style's font needs it.
    const int frame = 2 * MissesTable->frameWidth();
    const int columns = MissesTable->horizontalHeader()->length();
    const int scrollBar = columns > tableWidth - frame ? MissesTable->horizontalScrollBar()->sizeHint().height() : 0;
    const int missesHeight = frame + MissesTable->horizontalHeader()->sizeHint().height() +
                             MissesTable->verticalHeader()->length() + scrollBar;
    const int missesTop = bottom - missesHeight;
    const int captionTop = missesTop - MissesCaption->height() - 3;
    MissesTable->setGeometry(kEdge, missesTop, tableWidth, missesHeight);
    MissesCaption->setGeometry(kEdge, captionTop, tableWidth, MissesCaption->height());
    FitsTable->setGeometry(kEdge, kTableTop, tableWidth, captionTop - 3 - kTableTop);
}

QTableWidget* FitFinderDialog::ShownTable() const {
    if (!MissesTable->isVisible()) return FitsTable;
    if (!FitsTable->isVisible()) return MissesTable;
    if (MissesTable->hasFocus()) return MissesTable;
    if (FitsTable->hasFocus()) return FitsTable;
    return MissesTable->selectedItems().isEmpty() ? FitsTable : MissesTable;
}

void FitFinderDialog::SearchClick() {
    const TypedQuery typed = ReadQuery(*this);
    if (!typed.Query) {
        ShowErrorText(typed.Problem, this);
        // The box is gone: the box it was about is the one to mend.
        if (typed.Field != nullptr && isVisible()) {
            activateWindow();
            typed.Field->setFocus(Qt::OtherFocusReason);
            typed.Field->selectAll();
        }
        return;
    }
    ShowAnswer(FindFits(*typed.Query), *typed.Query, SizeEdit->text());
}

void FitFinderDialog::ShowAnswer(const FitAnswer& answer, const FitQuery& query, const QString& sizeText) {
    shownSizeText_ = sizeText;
    const bool none = answer.Fits.empty();
    if (none) {
        StatusLabel->setText(QStringLiteral("Żadne pasowanie nie spełnia warunku. Najbliższe:"));
    } else if (answer.Qualified > answer.Fits.size()) {
        StatusLabel->setText(QStringLiteral("Pasowań: %1, pokazano pierwsze %2")
                                 .arg(answer.Qualified)
                                 .arg(answer.Fits.size()));
    } else {
        StatusLabel->setText(QStringLiteral("Pasowań: %1").arg(answer.Qualified));
    }
    FillTable(FitsTable, answer.Fits, query, false);
    FillTable(MissesTable, answer.Misses, query, true);
    missesBeside_ = !none && !answer.Misses.empty();
    MissesTable->setAccessibleName(missesBeside_ ? BesideName : MissesName);
    PlaceTables();
    FitsTable->setVisible(!none);
    MissesTable->setVisible(none || missesBeside_);
    MissesCaption->setVisible(missesBeside_);
    ApplyButton->setEnabled(false);
    // The outcome, and the first fit, for a reader who does not look at the table.
    const QTableWidget* shown = none ? MissesTable : FitsTable;
    QString outcome = StatusLabel->text();
    if (shown->rowCount() > 0) outcome += QLatin1Char(' ') + shown->item(0, FitColumn)->text();
    if (missesBeside_) outcome += QLatin1Char(' ') + BesideCaption + QLatin1Char(' ') + MissesTable->item(0, FitColumn)->text();
    Announce(*this, outcome);
}

// The shortcut has the key before the focused control sees it, so a button's
// own answer to Enter (InstallEnterClicks, as the main window's buttons have)
// would never run: the focused push button is clicked here, as it is there.
// The table shown applies its current row, as a double-click on it would; any
// other control (a box, a radio button of the system) searches.
void FitFinderDialog::EnterPress() {
    QWidget* focused = focusWidget();
    if (auto* button = qobject_cast<QPushButton*>(focused)) {
        button->click();
        return;
    }
    QTableWidget* table = ShownTable();
    if (focused == table && table->currentRow() >= 0) {
        ApplyRow(table, table->currentRow());
        return;
    }
    SearchClick();
}

void FitFinderDialog::ApplyClick() {
    QTableWidget* table = ShownTable();
    if (table->currentRow() >= 0) ApplyRow(table, table->currentRow());
}

void FitFinderDialog::ApplyRow(QTableWidget* table, int row) {
    const QTableWidgetItem* first = table->item(row, FitColumn);
    // The fit goes to the window that opened the finder.
    auto* window = qobject_cast<TForm1*>(parentWidget());
    if (first == nullptr || window == nullptr) return;
    TForm1& f = *window;
    if (f.PageControl1->currentIndex() != ComputeMode::ArbitraryFit) {
        // As choosing the tab does; code that selects a tab blocks the page control's signals.
        {
            const QSignalBlocker blocker(f.PageControl1);
            f.PageControl1->setCurrentIndex(ComputeMode::ArbitraryFit);
        }
        f.ZmianaInterfejsu(window);
    }
    f.Edit1->setText(shownSizeText_);
    Select(f.ComboBox1, first->data(HoleLetterRole).toString());
    Select(f.ComboBox2, QString::number(first->data(HoleGradeRole).toInt()));
    Select(f.ComboBox3, first->data(ShaftLetterRole).toString());
    Select(f.ComboBox4, QString::number(first->data(ShaftGradeRole).toInt()));
    f.Button1Click(window);
}

void TForm1::DoborPasowania1Click(QObject*) {
    if (FitFinder != nullptr) {
        FitFinder->raise();
        FitFinder->activateWindow();
        return;
    }
    auto* dialog = new FitFinderDialog(this);
    if (const QScreen* shown = screen()) dialog->resize(dialog->OpeningSize(shown->availableGeometry()));
    // The size of the main window's box, when it holds one the finder takes.
    const std::optional<double> size = ParseFinderNumber(Edit1->text().toStdString());
    if (size && IsFinderSize(*size)) dialog->SizeEdit->setText(Edit1->text());
    // Beside the main window, so that the panel and the diagram stay in sight
    // while fits are applied; kept on the screen (over the main window when
    // there is no room beside it). The dialog's frame is taken to be the main
    // window's: it has none before it is shown.
    const QRect outer = frameGeometry();
    const QRect inner = geometry();
    const QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                         outer.bottom() - inner.bottom());
    QRect place(QPoint(outer.right() + 1 + kGapBesideMainWindow, outer.top()), dialog->size().grownBy(frame));
    if (const QScreen* shown = screen()) {
        const QRect room = shown->availableGeometry();
        place.moveLeft(std::clamp(place.left(), room.left(), std::max(room.left(), room.right() + 1 - place.width())));
        place.moveTop(std::clamp(place.top(), room.top(), std::max(room.top(), room.bottom() + 1 - place.height())));
    }
    // The frame's corner, given before the dialog has a native window.
    dialog->move(place.topLeft());
    dialog->show();
    dialog->activateWindow();
    dialog->SizeEdit->setFocus();
}
