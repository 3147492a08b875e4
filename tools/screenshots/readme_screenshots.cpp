// Draws the README's pictures: the window in each of its four modes after a
// computation, the open diagram and the fit finder; writes PNG files into the
// directory it is given. Run by tools/readme-screenshots.sh on Qt's offscreen
// platform, so that no X server, window manager or desktop setting enters the
// pictures: the same build draws the same bytes, and a test compares them with
// docs/screenshots.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QLocale>
#include <QPixmap>
#include <QRadioButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTest>
#include <QWindow>
#include <cstdio>
#include <stdexcept>

#include "ui/fit_finder_dialog.h"
#include "ui/form1.h"
#include "ui/sheet/app_font.h"

namespace {

void ChooseTab(int index) {
    {
        QSignalBlocker blocker(Form1->PageControl1);
        Form1->PageControl1->setCurrentIndex(index);
    }
    Form1->ZmianaInterfejsu(Form1);
}

void TypeSize(const char* text) {
    Form1->Edit1->setText(QString::fromUtf8(text));
    Form1->Edit1Change(Form1);
}

// Picks a list entry and runs the list's own handler, as the user's choice would.
void Choose(QComboBox* list, const char* text, void (TForm1::*handler)(QObject*)) {
    const int index = list->findText(QString::fromUtf8(text));
    if (index < 0) throw std::runtime_error(std::string("no list entry ") + text);
    list->setCurrentIndex(index);
    (Form1->*handler)(Form1);
}

// Whatever is pending (layouts, repaints) is done first. No control has the
// focus, so no focus frame or text cursor is drawn, whatever its blink phase.
void SaveWidget(QWidget* widget, const QString& directory, const char* name) {
    QTest::qWait(200);
    if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
    QPixmap picture = widget->grab();
    const QString path = QDir(directory).filePath(QString::fromUtf8(name));
    if (!picture.save(path)) throw std::runtime_error("cannot write " + path.toStdString());
    std::printf("%s\n", path.toUtf8().constData());
}

void Save(const QString& directory, const char* name) { SaveWidget(Form1, directory, name); }

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setCursorFlashTime(0);  // a text cursor, if any, does not blink
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIRECTORY\n", argv[0]);
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    QLocale::setDefault(QLocale(QLocale::Polish));
    UseApplicationStyle();
    TForm1 window;
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) std::fprintf(stderr, "the window was never shown\n");
    try {
        TypeSize("50");
        Choose(Form1->ComboBox1, "H", &TForm1::ComboBox1Change);
        Choose(Form1->ComboBox2, "7", &TForm1::ComboBox2Change);
        Form1->Button1Click(Form1);
        Save(out, "mode0-single-field.png");

        ChooseTab(1);
        Choose(Form1->ComboBox1, "H7", &TForm1::ComboBox1Change);
        Choose(Form1->ComboBox2, "g6", &TForm1::ComboBox2Change);
        Form1->Button1Click(Form1);
        Save(out, "mode1-normal-fit.png");

        Form1->BitBtn1Click(Form1);
        Save(out, "diagram.png");
        Form1->BitBtn1Click(Form1);

        ChooseTab(2);
        TypeSize("40");
        Choose(Form1->ComboBox1, "K", &TForm1::ComboBox1Change);
        Choose(Form1->ComboBox2, "7", &TForm1::ComboBox2Change);
        Choose(Form1->ComboBox3, "h", &TForm1::ComboBox3Change);
        Choose(Form1->ComboBox4, "6", &TForm1::ComboBox3Change);
        Form1->Button1Click(Form1);
        Save(out, "mode2-arbitrary-fit.png");

        ChooseTab(3);
        TypeSize("120");
        Form1->Button1Click(Form1);
        Save(out, "mode3-general-tolerance.png");

        // The fit finder over the window, with the fits of a clearance window.
        Form1->DoborPasowania1->trigger();
        FitFinder->SizeEdit->setText(QStringLiteral("50"));
        FitFinder->MinEdit->setText(QStringLiteral("0,009"));
        FitFinder->MaxEdit->setText(QStringLiteral("0,05"));
        FitFinder->SearchClick();
        SaveWidget(FitFinder, out, "fit-finder.png");
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
