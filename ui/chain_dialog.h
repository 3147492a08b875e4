#pragma once
// "Łańcuch wymiarowy": a tolerance chain in the window. A table of rows to
// add, edit, reorder and delete; the selected row's editor below it (a class
// of ISO 286 from the main window's full letter and grade lists at a size, a
// fit's clearance, a general class, or a nominal with its deviations; its
// factor and its distribution); the result's limits and the Monte Carlo
// settings; "Przelicz" shows the figures (core/tolerance_chain.h), each row's
// shares as bars and the histogram of the sums with the limits and the
// worst-case and RSS bounds. "Otwórz…" and "Zapisz…" read and write the chain
// file pasmir-calc --stack reads; a file that is no chain is refused with a
// message and the chain shown stays as it was. "Zapisz wyniki…", while there
// are figures, saves them with the bars and the histogram as a sheet, SVG, PNG
// or PDF, through the module and the file dialog the window's "Zapisz…" saves
// its sheet with (ui/sheet_actions.h).
#include <QWidget>
#include <optional>
#include <vector>

#include "core/chain_request.h"
#include "core/request_inputs.h"
#include "core/tolerance_chain.h"

class ChainBars;
class ChainHistogram;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

class ChainDialog : public QWidget {
    Q_OBJECT
public:
    explicit ChainDialog(QWidget* parent = nullptr);

    enum Kind { ToleranceClassRow, FitClearanceRow, GeneralClassRow, LimitsRow };

    QTableWidget* RowsTable = nullptr;
    QPushButton* AddButton = nullptr;
    QPushButton* RemoveButton = nullptr;
    QPushButton* UpButton = nullptr;
    QPushButton* DownButton = nullptr;
    // The selected row's editor.
    QLineEdit* NameEdit = nullptr;
    QComboBox* KindList = nullptr;
    QLineEdit* SizeEdit = nullptr;
    QComboBox* SideList = nullptr;         // "otwór" / "wałek", for a class row
    QComboBox* LetterList = nullptr;       // the class's letter (a fit: the hole's)
    QComboBox* GradeList = nullptr;
    QComboBox* ShaftLetterList = nullptr;  // a fit's shaft
    QComboBox* ShaftGradeList = nullptr;
    QComboBox* GeneralList = nullptr;      // f, m, c, v
    QLineEdit* NominalEdit = nullptr;
    QLineEdit* UpperEdit = nullptr;
    QLineEdit* LowerEdit = nullptr;
    QLineEdit* FactorEdit = nullptr;       // 1, -1 or any factor
    QComboBox* DistributionList = nullptr;
    QLineEdit* CpEdit = nullptr;
    // The chain's own settings.
    QLineEdit* MinEdit = nullptr;
    QLineEdit* MaxEdit = nullptr;
    QLineEdit* SamplesEdit = nullptr;
    QLineEdit* SeedEdit = nullptr;
    QPushButton* ComputeButton = nullptr;
    QPushButton* OpenButton = nullptr;
    QPushButton* SaveButton = nullptr;
    QPushButton* SaveResultsButton = nullptr;
    QPlainTextEdit* ResultsText = nullptr;
    ChainBars* Bars = nullptr;
    ChainHistogram* Histogram = nullptr;

    // The buttons' work, also for a caller that has its file name already.
    void AddRow();
    void RemoveRow();
    void MoveRow(int Step);  // -1 up, +1 down
    void ComputeClick();
    bool OpenPath(const QString& Path);  // false: refused with a message, nothing changed
    bool SavePath(const QString& Path);  // false: not written, with a message
    void SaveResults();                  // nothing without figures

    // The chain as the window holds it, as the builder takes it.
    ChainInputs Inputs() const;
    // The figures last shown; none before "Przelicz" or after a change.
    const std::optional<ChainFigures>& Shown() const { return shown_; }

private:
    void ShowRows();
    void ShowRow(int Row);
    void LoadEditor();
    void EditorChanged();
    void ShowEditorFields();
    void FillLetters(QComboBox* Letters, bool Hole);
    void FillGrades(QComboBox* Grades, bool Hole, const QString& Letter);
    InputValues EditorValues() const;
    void ClearResults();

    std::vector<InputValues> rows_;
    std::optional<ChainFigures> shown_;
    bool loading_ = false;
};

// The dialog while it is open, or null.
extern ChainDialog* ChainWindow;
