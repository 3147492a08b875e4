// Ctrl+C and the panel's context menu put the results on the clipboard as the
// text pasmir-calc prints for the same request (ResultText), with the panel's
// decimal separator.
#include "ui/copy_results.h"

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QShortcut>

#include "core/computed_result.h"
#include "ui/form1.h"
#include "ui/results/panel_labels.h"
#include "ui/sheet_actions.h"
#include "ui/toolkit/error_boundary.h"
#include "ui/window_separator.h"

// The panel shows a result as long as any of its values is written: every
// handler that empties the panel empties all of them.
bool PanelShowsResults() {
    const TForm1* f = Form1;
    if (f == nullptr) return false;
    for (const QLabel* label : PanelValueLabels(*f)) {
        if (!label->text().isEmpty()) return true;
    }
    return false;
}

namespace {

// A line edit answers Ctrl+C even with nothing selected, which would swallow the
// window's shortcut wherever the size box has the focus. Without a selection
// the key is left to the window.
class CopyKeyFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::ShortcutOverride) return false;
        const auto* edit = qobject_cast<QLineEdit*>(watched);
        if (edit == nullptr || edit->hasSelectedText()) return false;
        if (!static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) return false;
        event->ignore();
        return true;
    }
};

void ShowPanelMenu(QWidget* panel, const QPoint& position) {
    QMenu menu(panel);
    QAction* copy = menu.addAction(QStringLiteral("Kopiuj wyniki"));
    copy->setEnabled(PanelShowsResults());
    QObject::connect(copy, &QAction::triggered, panel, [] { Guarded(CopyResults); });
    AddSheetItems(menu, PanelShowsResults());
    menu.exec(panel->mapToGlobal(position));
}

}  // namespace

RecordingSink& ResultsOnPanel() {
    static RecordingSink kept;
    return kept;
}

void CopyResults() {
    if (!PanelShowsResults()) return;
    const std::string separator = WindowDecimalSeparator();
    const std::string text = ResultText(ResultsOnPanel().Result(), separator);
    if (!text.empty()) QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}

void InstallResultCopy(TForm1& Window) {
    auto* shortcut = new QShortcut(QKeySequence::Copy, &Window);
    shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, &Window, [] { Guarded(CopyResults); });
    auto* filter = new CopyKeyFilter(&Window);
    for (QLineEdit* edit : Window.findChildren<QLineEdit*>()) edit->installEventFilter(filter);

    QGroupBox* panel = Window.GroupBox2;
    panel->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(panel, &QWidget::customContextMenuRequested, panel,
                     [panel](const QPoint& position) { ShowPanelMenu(panel, position); });
    InstallSheetActions(Window);
}
