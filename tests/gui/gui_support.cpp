/*
 * Builds and destroys the main window over the shared calculation state, points that state at
 * other data files, and answers modal boxes from a timer. A modal box blocks the command that
 * opened it, so a watcher must be created before that command runs. Its timer still fires in the
 * box's own event loop, where the box is recorded and closed.
 */
#include "gui/gui_support.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <utility>

#include "engine/calc_state.h"

WindowUnderTest::WindowUnderTest() {
    // The reset comes first, so that the window is built over start-up values.
    ResetCalcState();
    window_ = std::make_unique<TForm1>();
}

WindowUnderTest::~WindowUnderTest() {
    window_.reset();
    // Cleared only after the window is gone, so that its destructor still finds Form1 set and
    // nobody finds a dangling pointer later.
    Form1 = nullptr;
}

void BindDataFiles(const std::string& tolerancePath, const std::string& generalPath) {
    State.ToleranceFile.Assign(tolerancePath);
    State.GeneralFile.Assign(generalPath);
}

ModalBoxWatcher::ModalBoxWatcher(std::function<void()> whileOpen) : whileOpen_(std::move(whileOpen)) {
    timer_.setInterval(5);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
    timer_.start();
}

ModalBoxWatcher::~ModalBoxWatcher() { timer_.stop(); }

void ModalBoxWatcher::Poll() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || !box->isVisible()) return;
    SeenBox seen;
    seen.title = box->windowTitle();
    seen.text = box->text();
    seen.icon = box->icon();
    seen.buttonCount = static_cast<int>(box->buttons().size());
    seen.framePosition = box->frameGeometry().topLeft();
    seen.frameSize = box->frameGeometry().size();
    // Recorded before the click, which ends the box.
    boxes_.push_back(seen);
    if (whileOpen_) whileOpen_();
    QAbstractButton* ok = box->button(QMessageBox::Ok);
    if (ok == nullptr && !box->buttons().isEmpty()) ok = box->buttons().front();
    if (ok != nullptr) {
        QTest::mouseClick(ok, Qt::LeftButton);
    } else {
        box->done(0);
    }
}

std::vector<QString> ModalBoxWatcher::Texts() const {
    std::vector<QString> texts;
    for (const auto& box : boxes_) texts.push_back(box.text);
    return texts;
}
