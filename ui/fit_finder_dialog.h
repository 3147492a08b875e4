#pragma once
// "Dobór pasowania": the fit finder in the window. The user gives a size, the
// smallest and largest clearance and the system; "Szukaj" (or Enter) lists the
// fits that qualify, or the nearest misses apart when none does (the nearest
// recommended ones below the fits when few recommended fits qualify); "Zastosuj" or a
// double-click puts the chosen fit into "pas. dowolne" and computes it there.
// Owned by the main window, as the About window is, but without disabling it:
// the panel and the diagram show each fit applied while the dialog stays open.
#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QTableWidgetItem;
struct FitAnswer;
struct FitQuery;

class FitFinderDialog : public QWidget {
    Q_OBJECT
public:
    explicit FitFinderDialog(QWidget* parent = nullptr);

    QLineEdit* SizeEdit = nullptr;
    QLineEdit* MinEdit = nullptr;
    QLineEdit* MaxEdit = nullptr;
    QLabel* HintLabel = nullptr;
    QRadioButton* HoleBasisButton = nullptr;
    QRadioButton* ShaftBasisButton = nullptr;
    QRadioButton* BothButton = nullptr;
    // Off: outside the recommended fits only grades 5 to 12, the hole's equal to
    // the shaft's or one coarser; on: every pair of grades.
    QCheckBox* AllGradesBox = nullptr;
    QPushButton* SearchButton = nullptr;
    QPushButton* ApplyButton = nullptr;
    QLabel* StatusLabel = nullptr;
    QTableWidget* FitsTable = nullptr;    // the fits that qualify
    // The nearest misses: instead of the fits when none qualifies; below them,
    // under MissesCaption, when fewer than 3 recommended or preferred fits do.
    QTableWidget* MissesTable = nullptr;
    QLabel* MissesCaption = nullptr;

    // "Szukaj": a message in the error box for bad input, which then changes nothing.
    void SearchClick();
    // "Zastosuj": the selected row of the table shown.
    void ApplyClick();
    // Puts the fit of `row` of `table` into "pas. dowolne" and runs "Przelicz"
    // at the size the table was searched for, whatever the size box holds since.
    void ApplyRow(QTableWidget* table, int row);

    // The size it opens at on a screen whose free area is `room`: every column
    // of either table and a good number of rows, as far as the room allows,
    // never below its smallest size.
    QSize OpeningSize(const QRect& room) const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void ShowAnswer(const FitAnswer& answer, const FitQuery& query, const QString& sizeText);
    // The table "Zastosuj" and Enter take a row of: the one of the focus or
    // of the selection when both are shown.
    QTableWidget* ShownTable() const;
    // The tables' places: both over the whole area, or the misses below the fits.
    void PlaceTables();
    // Enter: what the control with the focus offers.
    void EnterPress();

    // The size box's text of the search whose answer the tables show.
    QString shownSizeText_;
    bool missesBeside_ = false;
};

// The dialog while it is open, or null.
extern FitFinderDialog* FitFinder;
