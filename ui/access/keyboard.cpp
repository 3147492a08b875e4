#include "ui/access/keyboard.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QGroupBox>
#include <QShortcut>
#include <QRadioButton>
#include <QCheckBox>
#include <initializer_list>

#include "ui/form1.h"
#include "ui/screen/scrolling.h"
#include "ui/sheet_actions.h"
#include "ui/toolkit/error_boundary.h"
#include "ui/toolkit/menu_bar.h"

namespace {

bool IsEnter(const QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && modifiers == Qt::NoModifier;
}

// Watches the controls of the page. A list's open popup is a window of its
// own: Enter there picks an entry, as it always did.
class EnterPresses : public QObject {
public:
    EnterPresses(QAbstractButton* compute, QAbstractButton* diagram, QObject* parent)
        : QObject(parent), compute_(compute), diagram_(diagram) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!IsEnter(event)) return QObject::eventFilter(watched, event);
        if (watched == diagram_) {
            diagram_->click();
        } else if (compute_->isEnabled()) {
            compute_->click();
        }
        return true;
    }

private:
    QPointer<QAbstractButton> compute_;
    QPointer<QAbstractButton> diagram_;
};

// A focused push button answers Enter with a click of its own.
class EnterClicks : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (IsEnter(event)) {
            if (auto* button = qobject_cast<QAbstractButton*>(watched)) {
                button->click();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

// The menu bar only passes the focus through; the focus goes back to a control.
bool TakesTheFocusBack(const QWidget* control) {
    return control != nullptr && qobject_cast<const QMenuBar*>(control) == nullptr;
}

void GiveFocusBack(QWidget* control) {
    if (control == nullptr || !control->isVisible() || !control->isEnabled()) return;
    control->setFocus(Qt::OtherFocusReason);
    // The box that had the focus is gone; the window it was over takes it back
    // unless the window system has activated something else meanwhile.
    if (QApplication::activeWindow() == nullptr) control->activateWindow();
}

}  // namespace

void InstallKeyboardUse(TForm1& w) {
    auto* enter = new EnterPresses(w.Button1, w.BitBtn1, &w);
    for (QWidget* control : std::initializer_list<QWidget*>{
             w.Edit1, w.ComboBox1, w.ComboBox2, w.ComboBox3, w.ComboBox4, w.RadioButton1, w.RadioButton2,
             w.CheckBox1, w.CheckBox2, w.Button1, w.BitBtn1}) {
        control->installEventFilter(enter);
    }
    // Connected after the compute handler: it runs once the command has ended.
    // A command that failed leaves the button enabled and the focus where it was.
    QObject::connect(w.Button1, &QAbstractButton::clicked, &w, [&w] {
        if (!w.Button1->isEnabled()) w.Edit1->setFocus(Qt::OtherFocusReason);
    });
    InstallResultKeys(w);
    for (QWidget* button : std::initializer_list<QWidget*>{w.Button1, w.BitBtn1}) LetArrowsScroll(w, *button);
}

void InstallResultKeys(TForm1& w) {
    AddResultsMenu(w);
    auto* save = new QShortcut(QKeySequence::Save, &w);
    save->setContext(Qt::WindowShortcut);
    QObject::connect(save, &QShortcut::activated, &w, [&w] { Guarded([&w] { SaveSheet(w); }); });
    // The context-menu keys open the result panel's menu, whatever control
    // has the focus: the panel itself cannot take it.
    for (const QKeySequence& keys : {QKeySequence(Qt::Key_Menu), QKeySequence(Qt::SHIFT | Qt::Key_F10)}) {
        auto* menuKey = new QShortcut(keys, &w);
        menuKey->setContext(Qt::WindowShortcut);
        QObject::connect(menuKey, &QShortcut::activated, &w, [&w] {
            // Where a right click on the panel's first figures would open it.
            emit w.GroupBox2->customContextMenuRequested(QPoint(16, 32));
        });
    }
}

void InstallEnterClicks(QAbstractButton& button) { button.installEventFilter(new EnterClicks(&button)); }

FocusReturn::FocusReturn() {
    QWidget* focused = QApplication::focusWidget();
    if (TakesTheFocusBack(focused)) control_ = focused;
}

FocusReturn::~FocusReturn() { GiveFocusBack(control_); }

void ReturnFocusWhenDestroyed(QWidget& window) {
    QWidget* focused = QApplication::focusWidget();
    if (!TakesTheFocusBack(focused) || window.isAncestorOf(focused)) return;
    QPointer<QWidget> control(focused);
    QObject::connect(&window, &QObject::destroyed, [control] { GiveFocusBack(control); });
}
