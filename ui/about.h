#pragma once
#include <QWidget>

class QLabel;
class QFrame;
class QPushButton;

// The About window, created on each opening and destroyed when it closes. A
// transient of the main window (its parent): it stays in front of it, and
// whenever the main window is activated while it is open, it comes back to the
// front (restored if it was minimised) and takes the focus. It does not stay
// minimised while the main window is shown.
class TForm2 : public QWidget {
    Q_OBJECT
public:
    explicit TForm2(QWidget* parent = nullptr);

    QPushButton* BitBtn1 = nullptr;
    QFrame* Panel1 = nullptr;
    QLabel* StaticText1 = nullptr;
    QLabel* StaticText2 = nullptr;
    QLabel* StaticText3 = nullptr;

    void FormCreate(QObject* Sender);
    void BitBtn1Click(QObject* Sender);

protected:
    void closeEvent(QCloseEvent* event) override;  // FormClose
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ComeToFront();
};

// The current About window, or null when none is open.
extern TForm2* Form2;
