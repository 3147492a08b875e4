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
#include "ui/copy_results.h"
#include "ui/form1.h"
#include "ui/results/diagram_shown.h"
#include "ui/sheet/scalable_look.h"
#include "ui/toolkit/error_boundary.h"
#include "ui/window_separator.h"

namespace {

// Returns a reference to the one stored chooser, so the setter assigns through it; it stays empty,
// meaning the file dialog is used, until one is set.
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
QString SuggestedName(const TForm1& window) {
    const std::vector<std::string> lines = SheetLines(window.Panel.Kept.Result(), WindowDecimalSeparator());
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
QString AskForPath(QWidget& owner, const QString& suggested) {
    SaveDialog dialog(&owner, QStringLiteral("Zapisz wyniki"));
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
    // The table returned lies inside the module, so the module must stay loaded as long as this
    // pointer is kept.
    if (entry != nullptr) calls = reinterpret_cast<WindowSheetModuleEntry>(entry)();
    if (calls == nullptr) {
        ShowDefaultErrorBox(QStringLiteral("%1: nie można wczytać modułu zapisu i wydruku (%2)")
                                .arg(what, QString::fromStdString(failure)));
    }
    return calls;
}

void AddItem(QMenu& menu, const QString& text, const QKeySequence& keys, bool enabled, std::function<void()> action) {
    QAction* item = menu.addAction(text);
    item->setShortcut(keys);
    item->setEnabled(enabled);
    QObject::connect(item, &QAction::triggered, &menu, [action] { Guarded(action); });
}

void AddShortcut(TForm1& window, const QKeySequence& keys, std::function<void()> action) {
    auto* shortcut = new QShortcut(keys, &window);
    shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, &window, [action] { Guarded(action); });
}

// A right click in the open diagram's area, below the controls.
void ShowDiagramMenu(TForm1& window, const QPoint& position) {
    if (!window.Diagram.Open || position.y() < window.Diagram.Top) return;
    QMenu menu(window.Client);
    AddItem(menu, QStringLiteral("Zapisz…"), QKeySequence(), window.Panel.ShowsResults(), [&window] { SaveSheet(window); });
    menu.exec(window.Client->mapToGlobal(position));
}

}  // namespace

SheetContent ShownSheet(const TForm1& Window) {
    SheetContent sheet;
    sheet.Lines = SheetLines(Window.Panel.Kept.Result(), WindowDecimalSeparator());
    sheet.Diagram = ShownDiagramInputs(Window);
    sheet.Texts = ShownDiagramTexts(Window);
    AddBarClasses(sheet.Texts, Window.Panel.Kept.Result());
    return sheet;
}

void CopyCallout(const TForm1& Window) {
    if (!Window.Panel.ShowsResults()) return;
    // The tab shown is the one computed: a change of tab empties the panel.
    const std::string text =
        CalloutText(Window.Panel.Kept.Result(), Window.PageControl1->currentIndex(), WindowDecimalSeparator());
    if (!text.empty()) QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}

void SaveSheetAs(QWidget& Owner, const QString& Suggested, const SheetWriter& Write) {
    const WindowSheetCalls* module = SheetModule(QStringLiteral("Nie można zapisać wyników"));
    if (module == nullptr) return;
    const QString path = SaveChooser() ? SaveChooser()(Suggested) : AskForPath(Owner, Suggested);
    if (path.isEmpty()) return;
    const SheetWriteOutcome outcome = Write(*module, path);
    if (outcome.Written) return;
    const QString reason = outcome.UnknownFormat
                               ? QStringLiteral("nieznany rodzaj pliku (zapisywane są pliki .svg, .png i .pdf)")
                               : outcome.Reason;
    ShowDefaultErrorBox(QStringLiteral("Nie można zapisać pliku %1: %2").arg(path, reason));
}

void SaveSheet(TForm1& Window) {
    if (!Window.Panel.ShowsResults()) return;
    SaveSheetAs(Window, SuggestedName(Window), [&Window](const WindowSheetCalls& module, const QString& path) {
        const DiagramLook look = WindowDiagramLook(Window);
        return module.Write(path, ShownSheet(Window), {look, ScalableLook(look)});
    });
}

void PrintSheetOfWindow(TForm1& Window) {
    if (!Window.Panel.ShowsResults()) return;
    const WindowSheetCalls* module = SheetModule(QStringLiteral("Nie można wydrukować wyników"));
    if (module == nullptr) return;
    const SheetPrintOutcome outcome =
        module->Print(ShownSheet(Window), ScalableLook(WindowDiagramLook(Window)), &Window, PrintChooser());
    if (outcome.Chosen && !outcome.Printed) {
        ShowDefaultErrorBox(QStringLiteral("Nie można wydrukować wyników na %1").arg(outcome.Printer));
    }
}

void AddSheetItems(QMenu& Menu, TForm1& Window) {
    const bool shows = Window.Panel.ShowsResults();
    TForm1* window = &Window;
    AddItem(Menu, QStringLiteral("Kopiuj oznaczenie"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), shows,
            [window] { CopyCallout(*window); });
    AddItem(Menu, QStringLiteral("Zapisz…"), QKeySequence::Save, shows, [window] { SaveSheet(*window); });
    AddItem(Menu, QStringLiteral("Drukuj…"), QKeySequence::Print, shows, [window] { PrintSheetOfWindow(*window); });
}

void InstallSheetActions(TForm1& Window) {
    TForm1* window = &Window;
    AddShortcut(Window, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), [window] { CopyCallout(*window); });
    AddShortcut(Window, QKeySequence::Print, [window] { PrintSheetOfWindow(*window); });
    Window.Client->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(Window.Client, &QWidget::customContextMenuRequested, Window.Client,
                     [window](const QPoint& position) { ShowDiagramMenu(*window, position); });
}

// Passing an empty chooser brings the file dialog back, as SaveSheet tests the stored one on every
// save.
void SetSavePathChooser(SavePathChooser Chooser) { SaveChooser() = std::move(Chooser); }
void SetPrinterChooser(PrinterChooser Chooser) { PrintChooser() = std::move(Chooser); }
