#include "ui/sheet_actions.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QFileInfo>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QShortcut>
#include <QTabWidget>
#include <string>

#include "core/callout.h"
#include "core/computed_result.h"
#include "core/module_entry.h"
#include "engine/calc_state.h"
#include "ui/copy_results.h"
#include "ui/form1.h"
#include "ui/results/diagram_shown.h"
#include "ui/sheet/scalable_look.h"
#include "ui/toolkit/error_boundary.h"
#include "ui/window_separator.h"

namespace {

SavePathChooser& SaveChooser() {
    static SavePathChooser chooser;
    return chooser;
}

PrinterChooser& PrintChooser() {
    static PrinterChooser chooser;
    return chooser;
}

// The name the dialog offers: the size and the classes, the fit's "/" (which
// no file name may hold) made a "-": "50 H7-g6.svg".
QString SuggestedName() {
    const std::vector<std::string> lines = SheetLines(ResultsOnPanel().Result(), WindowDecimalSeparator());
    QString name = lines.empty() ? QStringLiteral("wyniki") : QString::fromStdString(lines.front());
    name.replace(QLatin1Char('/'), QLatin1Char('-'));
    return name + QStringLiteral(".svg");
}

// A save replaces the name itself, a symbolic link included, so the dialog
// asks about a link as about a file. Qt's own dialog asks about a name only
// where the link leads to a file; a dangling link is asked about here, in the
// dialog's own words.
class SaveDialog : public QFileDialog {
public:
    using QFileDialog::QFileDialog;

    void accept() override {
        const QStringList files = selectedFiles();
        if (!files.isEmpty() && IsDanglingLink(files.front()) &&
            QMessageBox::warning(this, windowTitle(),
                                 QFileDialog::tr("%1 already exists.\nDo you want to replace it?")
                                     .arg(QFileInfo(files.front()).fileName()),
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes) {
            return;
        }
        QFileDialog::accept();
    }

private:
    static bool IsDanglingLink(const QString& path) {
        const QFileInfo info(path);
        return info.isSymLink() && !info.exists();
    }
};

// The file dialog of the platform asks before it replaces a file; the
// extension of the chosen filter is added to a name typed without one.
QString AskForPath(const QString& suggested) {
    SaveDialog dialog(Form1, QStringLiteral("Zapisz wyniki"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    const QStringList filters{QStringLiteral("Rysunek SVG (*.svg)"), QStringLiteral("Obraz PNG (*.png)"),
                              QStringLiteral("Dokument PDF (*.pdf)")};
    dialog.setNameFilters(filters);
    dialog.setDefaultSuffix(QStringLiteral("svg"));
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& filter) {
        dialog.setDefaultSuffix(filter.section(QLatin1String("*."), 1).chopped(1));
    });
    dialog.selectFile(suggested);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
    return dialog.selectedFiles().front();
}

// The module's calls, loaded at the first save or print and kept; nullptr with
// the error box shown, beginning with `what` failed, when it cannot be loaded
// (it is tried again the next time).
const WindowSheetCalls* SheetModule(const QString& what) {
    static const WindowSheetCalls* calls = nullptr;
    if (calls != nullptr) return calls;
    std::string failure;
    void* entry = LoadModuleEntry(WindowSheetModulePath, WindowSheetModuleEntryName, failure);
    if (entry != nullptr) calls = reinterpret_cast<WindowSheetModuleEntry>(entry)();
    if (calls == nullptr) {
        ShowDefaultErrorBox(QStringLiteral("%1: nie można wczytać modułu zapisu i wydruku (%2)")
                                .arg(what, QString::fromStdString(failure)));
    }
    return calls;
}

void AddItem(QMenu& menu, const QString& text, const QKeySequence& keys, bool enabled, void (*action)()) {
    QAction* item = menu.addAction(text);
    item->setShortcut(keys);
    item->setEnabled(enabled);
    QObject::connect(item, &QAction::triggered, &menu, [action] { Guarded(action); });
}

void AddShortcut(TForm1& window, const QKeySequence& keys, void (*action)()) {
    auto* shortcut = new QShortcut(keys, &window);
    shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, &window, [action] { Guarded(action); });
}

// A right click in the open diagram's area, below the controls.
void ShowDiagramMenu(TForm1& window, const QPoint& position) {
    if (!State.DiagramOpen || position.y() < State.DiagramTop) return;
    QMenu menu(window.Client);
    AddItem(menu, QStringLiteral("Zapisz…"), QKeySequence(), PanelShowsResults(), SaveSheet);
    menu.exec(window.Client->mapToGlobal(position));
}

}  // namespace

SheetContent ShownSheet() {
    SheetContent sheet;
    sheet.Lines = SheetLines(ResultsOnPanel().Result(), WindowDecimalSeparator());
    sheet.Diagram = ShownDiagramInputs(*Form1);
    sheet.Texts = ShownDiagramTexts(*Form1);
    AddBarClasses(sheet.Texts, ResultsOnPanel().Result());
    return sheet;
}

void CopyCallout() {
    if (!PanelShowsResults()) return;
    // The tab shown is the one computed: a change of tab empties the panel.
    const std::string text = CalloutText(ResultsOnPanel().Result(), Form1->PageControl1->currentIndex(), WindowDecimalSeparator());
    if (!text.empty()) QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}

void SaveSheet() {
    if (!PanelShowsResults()) return;
    const WindowSheetCalls* module = SheetModule(QStringLiteral("Nie można zapisać wyników"));
    if (module == nullptr) return;
    const QString suggested = SuggestedName();
    const QString path = SaveChooser() ? SaveChooser()(suggested) : AskForPath(suggested);
    if (path.isEmpty()) return;
    const DiagramLook look = WindowDiagramLook(*Form1);
    const SheetWriteOutcome outcome = module->Write(path, ShownSheet(), {look, ScalableLook(look)});
    if (outcome.Written) return;
    const QString reason = outcome.UnknownFormat
                               ? QStringLiteral("nieznany rodzaj pliku (zapisywane są pliki .svg, .png i .pdf)")
                               : outcome.Reason;
    ShowDefaultErrorBox(QStringLiteral("Nie można zapisać pliku %1: %2").arg(path, reason));
}

void PrintSheetOfWindow() {
    if (!PanelShowsResults()) return;
    const WindowSheetCalls* module = SheetModule(QStringLiteral("Nie można wydrukować wyników"));
    if (module == nullptr) return;
    const SheetPrintOutcome outcome =
        module->Print(ShownSheet(), ScalableLook(WindowDiagramLook(*Form1)), Form1, PrintChooser());
    if (outcome.Chosen && !outcome.Printed) {
        ShowDefaultErrorBox(QStringLiteral("Nie można wydrukować wyników na %1").arg(outcome.Printer));
    }
}

void AddSheetItems(QMenu& Menu, bool PanelShowsResults) {
    AddItem(Menu, QStringLiteral("Kopiuj oznaczenie"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C),
            PanelShowsResults, CopyCallout);
    AddItem(Menu, QStringLiteral("Zapisz…"), QKeySequence::Save, PanelShowsResults, SaveSheet);
    AddItem(Menu, QStringLiteral("Drukuj…"), QKeySequence::Print, PanelShowsResults, PrintSheetOfWindow);
}

void InstallSheetActions(TForm1& Window) {
    AddShortcut(Window, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), CopyCallout);
    AddShortcut(Window, QKeySequence::Print, PrintSheetOfWindow);
    Window.Client->setContextMenuPolicy(Qt::CustomContextMenu);
    TForm1* window = &Window;
    QObject::connect(Window.Client, &QWidget::customContextMenuRequested, Window.Client,
                     [window](const QPoint& position) { ShowDiagramMenu(*window, position); });
}

void SetSavePathChooser(SavePathChooser Chooser) { SaveChooser() = std::move(Chooser); }
void SetPrinterChooser(PrinterChooser Chooser) { PrintChooser() = std::move(Chooser); }
