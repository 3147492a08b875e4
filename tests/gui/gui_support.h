#pragma once
// What the window tests share: a fresh main window per case and a watcher that
// answers the modal boxes a command opens.
#include <QMessageBox>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/form1.h"

// Creates the main window from the start-up state (Form1 points to it) and
// destroys it at the end of the case.
class WindowUnderTest {
public:
    WindowUnderTest();
    ~WindowUnderTest();
    TForm1& operator*() const { return *window_; }
    TForm1* operator->() const { return window_.get(); }
    TForm1* get() const { return window_.get(); }

private:
    std::unique_ptr<TForm1> window_;
};

// Binds the two data files of State to other paths (fixtures written by the test).
void BindDataFiles(const std::string& tolerancePath, const std::string& generalPath);

// One modal message box as it was seen before the watcher clicked its OK button.
struct SeenBox {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttonCount = 0;
    QPoint framePosition;
    QSize frameSize;
};

// While alive, every modal message box that opens is recorded and closed by a
// click on its OK button. whileOpen, if given, runs with each box still open,
// for what the window shows only while the command waits for the user.
class ModalBoxWatcher {
public:
    explicit ModalBoxWatcher(std::function<void()> whileOpen = {});
    ~ModalBoxWatcher();
    const std::vector<SeenBox>& Boxes() const { return boxes_; }
    std::vector<QString> Texts() const;

private:
    void Poll();
    QTimer timer_;
    std::function<void()> whileOpen_;
    std::vector<SeenBox> boxes_;
};
