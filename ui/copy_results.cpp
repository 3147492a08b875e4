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

void ShowPanelMenu(TForm1& window, QWidget* panel, const QPoint& position) {
    QMenu menu(panel);
    QAction* copy = menu.addAction(QStringLiteral("Kopiuj wyniki"));
    copy->setEnabled(window.Panel.ShowsResults());
    TForm1* w = &window;
    QObject::connect(copy, &QAction::triggered, panel, [w] { Guarded([w] { CopyResults(*w); }); });
    AddSheetItems(menu, window);
    menu.exec(panel->mapToGlobal(position));
}

}  // namespace

void CopyResults(const TForm1& Window) {
    if (!Window.Panel.ShowsResults()) return;
    const std::string separator = WindowDecimalSeparator();
    const std::string text = ResultText(Window.Panel.Kept.Result(), separator);
    if (!text.empty()) QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}

void InstallResultCopy(TForm1& Window) {
    auto* shortcut = new QShortcut(QKeySequence::Copy, &Window);
    shortcut->setContext(Qt::WindowShortcut);
    TForm1* window = &Window;
    QObject::connect(shortcut, &QShortcut::activated, &Window, [window] { Guarded([window] { CopyResults(*window); }); });
    auto* filter = new CopyKeyFilter(&Window);
    for (QLineEdit* edit : Window.findChildren<QLineEdit*>()) edit->installEventFilter(filter);

    QGroupBox* panel = Window.GroupBox2;
    panel->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(panel, &QWidget::customContextMenuRequested, panel,
                     [window, panel](const QPoint& position) { ShowPanelMenu(*window, panel, position); });
    InstallSheetActions(Window);
}
