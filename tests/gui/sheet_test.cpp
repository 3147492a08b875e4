// Results for a drawing from the window: the callout copied, the sheet saved
// as PNG, SVG and PDF and printed, each checked by reading the file back; the
// PNG's diagram and the window's agree pixel for pixel, and pasmir-calc writes
// the very same PNG.
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QImage>
#include <QMenu>
#include <QPageSize>
#include <QPalette>
#include <QPrinter>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sys/stat.h>

#include "gui/compute_fixture.h"
#include "gui/window_probes.h"
#include "support/comma_locale.h"
#include "support/run_process.h"
#include "ui/sheet_actions.h"

namespace fs = std::filesystem;

namespace {

constexpr int Width = 293;
constexpr int Top = 356;    // the diagram area's top in the window
constexpr int Height = 256;  // its height
const QRgb Blue = qRgb(0, 0, 255);
const QRgb Red = qRgb(255, 0, 0);

// 50 H7/g6 with the diagram area's zero line 128 pixels down: the hole bar at
// columns 32..63, rows 16..127, the shaft bar at 96..127, rows 168..239.
const QRect HoleBar(32, 16, 32, 112);
const QRect ShaftBar(96, 168, 32, 72);

QImage Rgb(const QImage& image) { return image.convertToFormat(QImage::Format_RGB32); }

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The smallest rectangle holding every pixel of the colour.
QRect ColourBounds(const QImage& image, QRgb colour) {
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == colour) bounds |= QRect(x, y, 1, 1);
    return bounds;
}

// Near a pure colour, as an anti-aliased or printed edge may come out.
QRect NearColourBounds(const QImage& image, QColor colour) {
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - colour.red()) < 40 && std::abs(c.green() - colour.green()) < 40 &&
                std::abs(c.blue() - colour.blue()) < 40)
                bounds |= QRect(x, y, 1, 1);
        }
    return bounds;
}

class Sheet : public WindowCase {
protected:
    void SetUp() override {
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        W().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&W()));
    }
    void TearDown() override {
        SetSavePathChooser({});
        SetPrinterChooser({});
    }

    void ComputeH7g6(int mode) {
        user::ChooseTab(W(), mode);
        user::TypeSize(W(), "50");
        user::ChooseH7G6(W(), mode);
        user::Compute(W());
        ASSERT_TRUE(BoxTexts().empty());
    }
    void OpenDiagram() {
        QTest::mouseClick(W().BitBtn1, Qt::LeftButton);
        QCoreApplication::processEvents();
        ASSERT_EQ(W().Client->height(), Top + Height);
    }
    QImage DiagramOnScreen() { return Rgb(W().Client->grab().toImage()).copy(0, Top, Width, Height); }

    // Saves through the panel's "Zapisz…" with the file dialog answered by `path`.
    void SaveAs(const std::string& path) {
        SetSavePathChooser([path](const QString&) { return QString::fromStdString(path); });
        TriggerPanelItem(QStringLiteral("Zapisz…"));
    }

    // The item of the panel's context menu, opened as a right click opens it.
    QAction* PanelItem(QMenu* menu, const QString& text) {
        for (QAction* action : menu->actions())
            if (action->text() == text) return action;
        return nullptr;
    }
    void WithPanelMenu(const std::function<void(QMenu*)>& use) {
        WithContextMenu(W().Label5, QPoint(5, 5), use);
    }
    // The menu and its items live only while it is open: the item is judged
    // and triggered there.
    void TriggerPanelItem(const QString& text) {
        WithPanelMenu([&](QMenu* menu) {
            QAction* item = PanelItem(menu, text);
            ASSERT_NE(item, nullptr) << text.toStdString();
            ASSERT_TRUE(item->isEnabled()) << text.toStdString();
            item->trigger();
        });
    }
    TempDir dir_;
};

TEST_F(Sheet, PanelMenuHasTheItemsWithTheirKeysEnabledOnlyWithResults) {
    const QString items[] = {QStringLiteral("Kopiuj oznaczenie"), QStringLiteral("Zapisz…"),
                             QStringLiteral("Drukuj…")};
    WithPanelMenu([&](QMenu* menu) {
        for (const QString& text : items) {
            ASSERT_NE(PanelItem(menu, text), nullptr) << text.toStdString();
            EXPECT_FALSE(PanelItem(menu, text)->isEnabled()) << text.toStdString();
        }
        EXPECT_EQ(PanelItem(menu, items[0])->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
        EXPECT_EQ(PanelItem(menu, items[1])->shortcut(), QKeySequence(QKeySequence::Save));
        EXPECT_EQ(PanelItem(menu, items[2])->shortcut(), QKeySequence(QKeySequence::Print));
    });
    ComputeH7g6(1);
    WithPanelMenu([&](QMenu* menu) {
        for (const QString& text : items) EXPECT_TRUE(PanelItem(menu, text)->isEnabled()) << text.toStdString();
    });
}

// The window and pasmir-calc in one locale: with a decimal comma where such a
// locale can be had, with a point otherwise.
struct SharedLocale {
    std::vector<std::pair<std::string, std::string>> environment;
    QChar separator;
};

SharedLocale UseSharedLocale(const CommaLocaleEnvironment& comma) {
    if (comma.Available()) {
        QLocale::setDefault(QLocale(QLocale::Polish));
        return {comma.Variables(), QLatin1Char(',')};
    }
    QLocale::setDefault(QLocale::c());
    return {{{"LC_ALL", "C.UTF-8"}}, QLatin1Char('.')};
}

// What pasmir-calc --callout prints for the request, under the locale's environment.
QString CalcCallout(const std::vector<std::string>& arguments,
                    const std::vector<std::pair<std::string, std::string>>& locale) {
    std::vector<std::string> all{"--callout"};
    all.insert(all.end(), arguments.begin(), arguments.end());
    const ProcessResult r = RunProcess(PASMIR_CALC, all, locale);
    EXPECT_EQ(r.ExitStatus, 0) << r.Err;
    return QString::fromStdString(r.Out);
}

TEST_F(Sheet, CalloutCopyEqualsTheCommandLinesInEveryMode) {
    CommaLocaleEnvironment comma;
    const SharedLocale locale = UseSharedLocale(comma);
    auto ctrlShiftC = [this] {
        W().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&W()));
        W().Button1->setFocus();
        QTest::keyClick(W().Button1, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    };
    for (int mode : {0, 1, 2}) {
        ComputeH7g6(mode);
        ctrlShiftC();
        const QString expected = CalcCallout({"50", mode == 0 ? "H7" : "H7/g6"}, locale.environment);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), expected) << mode;
        EXPECT_TRUE(expected.startsWith(QStringLiteral("Ø50 H7 (+0,025/0)\n").replace(',', locale.separator)))
            << expected.toStdString();
    }
    user::ChooseTab(W(), 3);
    user::TypeSize(W(), "12,5");
    user::Choose(W().ComboBox1, "v");
    user::Compute(W());
    QGuiApplication::clipboard()->clear();
    TriggerPanelItem(QStringLiteral("Kopiuj oznaczenie"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), CalcCallout({"12,5", "v"}, locale.environment));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("12,5 ±1\n").replace(',', locale.separator));
}

TEST_F(Sheet, EmptyPanelCopiesSavesAndPrintsNothing) {
    bool asked = false;
    SetSavePathChooser([&](const QString&) { asked = true; return QString(); });
    SetPrinterChooser([&](QPrinter&) { asked = true; return false; });
    W().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&W()));
    QTest::keyClick(W().Button1, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(W().Button1, Qt::Key_P, Qt::ControlModifier);
    SaveSheet(W());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
    EXPECT_FALSE(asked);
}

// The PNG's diagram area is the window's diagram on a white page, whether the
// diagram is open or not: the window's face made white, every other pixel the
// window's but inside the bars, where the classes are written; its bars are
// where the geometry puts them.
TEST_F(Sheet, PngDiagramIsTheWindowsOnAWhitePage) {
    ComputeH7g6(1);
    SaveAs(dir_.File("closed.png"));
    OpenDiagram();
    SaveAs(dir_.File("open.png"));
    ASSERT_TRUE(BoxTexts().empty());
    QImage screen = DiagramOnScreen();
    const QRgb face = W().palette().color(QPalette::Button).rgb();
    for (int y = 0; y < screen.height(); ++y)
        for (int x = 0; x < screen.width(); ++x)
            if (screen.pixel(x, y) == face) screen.setPixel(x, y, qRgb(255, 255, 255));
    for (const char* name : {"closed.png", "open.png"}) {
        SCOPED_TRACE(name);
        const QImage png = Rgb(QImage(QString::fromStdString(dir_.File(name))));
        ASSERT_FALSE(png.isNull());
        ASSERT_GE(png.width(), Width);
        ASSERT_GT(png.height(), Height);
        EXPECT_EQ(png.pixel(0, 0), qRgb(255, 255, 255)) << "the page";
        // The diagram takes the bottom of the sheet, the figures stand above it.
        const QImage diagram = png.copy(0, png.height() - Height, Width, Height);
        int differing = 0;
        for (int y = 0; y < Height; ++y)
            for (int x = 0; x < Width; ++x)
                if (!HoleBar.contains(x, y) && !ShaftBar.contains(x, y) && diagram.pixel(x, y) != screen.pixel(x, y))
                    ++differing;
        EXPECT_EQ(differing, 0);
        EXPECT_EQ(ColourBounds(diagram, Blue), HoleBar);
        EXPECT_EQ(ColourBounds(png, Red).translated(0, -(png.height() - Height)), ShaftBar);
        // The class in each bar: white writing on most of the bar's colour.
        for (auto [bar, colour] : {std::pair{HoleBar, Blue}, {ShaftBar, Red}}) {
            const int painted = CountColour(diagram, bar, colour);
            EXPECT_GT(painted, bar.width() * bar.height() * 8 / 10);
            EXPECT_LT(painted, bar.width() * bar.height());
            EXPECT_GT(CountColour(diagram, bar, qRgb(255, 255, 255)), 10) << "no class written";
        }
        EXPECT_EQ(png.dotsPerMeterX(), qRound(96 / 0.0254));
    }
    EXPECT_EQ(ReadFile(dir_.File("closed.png")), ReadFile(dir_.File("open.png")));
}

// pasmir-calc draws the same sheet through the same module code: byte for byte
// the PNG the window saves for the same request.
TEST_F(Sheet, CommandLinePngIsTheWindowsSheet) {
    CommaLocaleEnvironment comma;
    const SharedLocale locale = UseSharedLocale(comma);
    for (int mode : {0, 2}) {
        ComputeH7g6(mode);
        const std::string window = dir_.File("window" + std::to_string(mode) + ".png");
        const std::string calc = dir_.File("calc" + std::to_string(mode) + ".png");
        SaveAs(window);
        std::vector<std::pair<std::string, std::string>> environment = locale.environment;
        environment.emplace_back("QT_QPA_PLATFORM", "xcb");  // overruled: the module draws offscreen
        const ProcessResult r =
            RunProcess(PASMIR_CALC, {"--output", calc, "50", mode == 0 ? "H7" : "H7/g6"}, environment);
        ASSERT_EQ(r.ExitStatus, 0) << r.Err;
        EXPECT_EQ(Rgb(QImage(QString::fromStdString(calc))), Rgb(QImage(QString::fromStdString(window))))
            << "mode " << mode;
    }
}

// The SVG is valid XML and keeps its texts for search and copy; rendered by
// another program on a system without the window's font it is the same picture
// as with the font (the texts are outlines), and it is the PNG's sheet: the
// bars exactly, every line of text within the page and ending where the PNG's
// ends, give or take the smoothing of the outlines.
TEST_F(Sheet, SvgRendersAsThePngDoesWithoutTheWindowFont) {
    ComputeH7g6(1);
    OpenDiagram();
    const std::string svg = dir_.File("sheet.svg");
    const std::string png = dir_.File("sheet.png");
    SaveAs(svg);
    SaveAs(png);
    ASSERT_TRUE(BoxTexts().empty());
    const ProcessResult lint = RunProcess("/usr/bin/xmllint", {"--noout", svg});
    EXPECT_EQ(lint.ExitStatus, 0) << lint.Err;
    const std::string xml = ReadFile(svg);
    for (const char* text : {"Wałek: es=-0,009 ei=-0,025", "wym. nomin. = 50", ">H7<", ">g6<"})
        EXPECT_NE(xml.find(text), std::string::npos) << text;

    // Only DejaVu: no Tahoma, no MS Sans Serif.
    const std::string config = dir_.File("fonts.conf");
    {
        std::ofstream(config) << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n"
                                 "<fontconfig><dir>/usr/share/fonts/truetype/dejavu</dir><cachedir>"
                              << dir_.File("cache") << "</cachedir></fontconfig>\n";
    }
    const std::string bare = dir_.File("bare.png");
    const std::string full = dir_.File("full.png");
    ASSERT_EQ(RunProcess("/usr/bin/rsvg-convert", {"-o", bare, svg}, {{"FONTCONFIG_FILE", config}}).ExitStatus, 0);
    ASSERT_EQ(RunProcess("/usr/bin/rsvg-convert", {"-o", full, svg}).ExitStatus, 0);
    const QImage rendered = Rgb(QImage(QString::fromStdString(bare)));
    EXPECT_EQ(rendered, Rgb(QImage(QString::fromStdString(full)))) << "the fonts at hand change the picture";
    // The PNG is drawn in the window's bitmap face, the SVG in its scalable
    // companion: the same sheet, a few pixels apart.
    const QImage sheet = Rgb(QImage(QString::fromStdString(png)));
    EXPECT_LE(std::abs(rendered.width() - sheet.width()), 16) << rendered.width() << " " << sheet.width();
    EXPECT_LE(std::abs(rendered.height() - sheet.height()), 12) << rendered.height() << " " << sheet.height();
    const QImage diagram = rendered.copy(0, rendered.height() - Height, Width, Height);
    EXPECT_EQ(ColourBounds(diagram, Blue), HoleBar);
    EXPECT_EQ(ColourBounds(diagram, Red), ShaftBar);
    // The ink of the lines above the diagram: the longest reaches the page's
    // right margin (8 pixels) and never beyond it.
    int right = -1;
    for (int y = 0; y < rendered.height() - Height; ++y)
        for (int x = 0; x < rendered.width(); ++x)
            if (qGray(rendered.pixel(x, y)) < 128) right = std::max(right, x);
    EXPECT_LE(right, rendered.width() - 1 - 6) << "a line runs into the margin or off the page";
    EXPECT_GE(right, rendered.width() - 1 - 14) << "the page was laid out for another face";
}

TEST_F(Sheet, PdfIsOnePageWithTheFigures) {
    ComputeH7g6(2);
    const std::string pdf = dir_.File("sheet.pdf");
    SaveAs(pdf);
    ASSERT_TRUE(BoxTexts().empty());
    const ProcessResult info = RunProcess("/usr/bin/pdfinfo", {pdf});
    ASSERT_EQ(info.ExitStatus, 0) << info.Err;
    EXPECT_NE(info.Out.find("\nPages:           1\n"), std::string::npos) << info.Out;
    const std::string text = RunProcess("/usr/bin/pdftotext", {pdf, "-"}).Out;
    for (const char* figure : {"50 H7/g6", "Otwór: ES=+0,025 EI=0 T=0,025 Nmax=50,025 Nmin=50",
                               "Wałek: es=-0,009 ei=-0,025 T=0,016 Nmax=49,991 Nmin=49,975",
                               "Luzy i wciski: Lmax=0,05 Lmin=0,009", "wym. nomin. = 50"})
        EXPECT_NE(text.find(figure), std::string::npos) << figure << " in\n" << text;
}

// "Drukuj…" prints through the same code as with the print dialog, here onto
// a PDF file: one page with the figures, the sheet as wide as the page within
// margins of 15 mm, the bars in their proportions.
TEST_F(Sheet, PrintsOnePageFillingTheWidthWithinTheMargins) {
    ComputeH7g6(1);
    const std::string pdf = dir_.File("printed.pdf");
    SetPrinterChooser([&](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(pdf));
        printer.setPageSize(QPageSize(QPageSize::A4));
        return true;
    });
    TriggerPanelItem(QStringLiteral("Drukuj…"));
    ASSERT_TRUE(BoxTexts().empty());
    const ProcessResult info = RunProcess("/usr/bin/pdfinfo", {pdf});
    ASSERT_EQ(info.ExitStatus, 0) << info.Err;
    EXPECT_NE(info.Out.find("\nPages:           1\n"), std::string::npos) << info.Out;
    const std::string text = RunProcess("/usr/bin/pdftotext", {pdf, "-"}).Out;
    for (const char* figure : {"50 H7/g6", "ES=+0,025", "ei=-0,025", "Lmin=0,009", "+0,025", "-0,009", "H7", "g6"})
        EXPECT_NE(text.find(figure), std::string::npos) << figure << " in\n" << text;

    const std::string prefix = dir_.File("page");
    ASSERT_EQ(RunProcess("/usr/bin/pdftoppm", {"-r", "96", "-png", "-singlefile", pdf, prefix}).ExitStatus, 0);
    const QImage page = Rgb(QImage(QString::fromStdString(prefix + ".png")));
    ASSERT_FALSE(page.isNull());
    const double margin = 15 / 25.4 * 96;  // 56.7 pixels
    ASSERT_NEAR(page.width(), 210 / 25.4 * 96, 2);
    // The ink: from the left margin to the right one, the zero line reaching the sheet's width.
    QRect ink;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (qGray(page.pixel(x, y)) < 160) ink |= QRect(x, y, 1, 1);
    EXPECT_GE(ink.left(), margin - 2);
    EXPECT_LE(ink.right(), page.width() - margin + 2);
    EXPECT_GE(ink.top(), margin - 2);
    EXPECT_GE(ink.width(), (page.width() - 2 * margin) * 0.85) << "a small box in a corner";
    const QRect blue = NearColourBounds(page, Qt::blue);
    const QRect red = NearColourBounds(page, Qt::red);
    ASSERT_FALSE(blue.isNull());
    ASSERT_FALSE(red.isNull());
    const double scale = blue.width() / double(HoleBar.width());
    EXPECT_GT(scale, 1.8) << "the screen's scale";
    auto near = [scale](double a, double b) { return std::abs(a - b) <= 2 * scale + 1; };
    EXPECT_TRUE(near(blue.height(), HoleBar.height() * scale)) << blue.width() << "x" << blue.height();
    EXPECT_TRUE(near(red.width(), ShaftBar.width() * scale) && near(red.height(), ShaftBar.height() * scale))
        << red.width() << "x" << red.height();
    EXPECT_TRUE(near(red.left() - blue.left(), (ShaftBar.left() - HoleBar.left()) * scale));
    EXPECT_TRUE(near(red.top() - blue.top(), (ShaftBar.top() - HoleBar.top()) * scale))
        << red.top() << " " << blue.top() << " " << scale;
}

// A printer that cannot be started is named in the error box; a cancelled
// print dialog prints nothing and says nothing.
TEST_F(Sheet, APrintThatFailsIsReportedAndACancelledOneIsNot) {
    ComputeH7g6(1);
    const std::string nowhere = dir_.File("no such directory/printed.pdf");
    struct Case {
        bool chosen;
        std::string file;
        std::vector<QString> boxes;
    };
    const Case cases[] = {
        {false, dir_.File("cancelled.pdf"), {}},
        {true, nowhere, {QStringLiteral("Nie można wydrukować wyników na %1.").arg(QString::fromStdString(nowhere))}},
    };
    std::size_t seen = 0;
    for (const Case& c : cases) {
        SetPrinterChooser([&](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(QString::fromStdString(c.file));
            return c.chosen;
        });
        TriggerPanelItem(QStringLiteral("Drukuj…"));
        const std::vector<QString> all = BoxTexts();
        EXPECT_EQ(std::vector<QString>(all.begin() + static_cast<std::ptrdiff_t>(seen), all.end()), c.boxes)
            << c.file;
        seen = all.size();
        EXPECT_FALSE(fs::exists(c.file)) << c.file;
    }
}

TEST_F(Sheet, DiagramMenuSaves) {
    ComputeH7g6(1);
    OpenDiagram();
    const std::string path = dir_.File("from the diagram.png");
    SetSavePathChooser([&](const QString&) { return QString::fromStdString(path); });
    QAction* save = nullptr;
    WithContextMenu(W().Client, QPoint(200, Top + 40), [&](QMenu* menu) {
        ASSERT_EQ(menu->actions().size(), 1);
        save = menu->actions().front();
        EXPECT_EQ(save->text(), QStringLiteral("Zapisz…"));
        EXPECT_TRUE(save->isEnabled());
        save->trigger();
    });
    EXPECT_TRUE(fs::exists(path));
    EXPECT_TRUE(BoxTexts().empty());
}

// A file that cannot be written: the program's error box naming it, and no
// half file; an older file stays as it was.
TEST_F(Sheet, FailedSaveShowsTheErrorBoxAndKeepsTheOlderFile) {
    ComputeH7g6(1);
    fs::create_directory(dir_.File("in the way.png"));
    SaveAs(dir_.File("in the way.png"));
    SaveAs(dir_.File("sheet.doc"));
    const fs::path locked = dir_.File("locked");
    fs::create_directory(locked);
    { std::ofstream((locked / "sheet.png").string()) << "older sheet"; }
    ::chmod(locked.c_str(), 0555);
    {
        OrdinaryUserFileAccess user;
        SaveAs((locked / "sheet.png").string());
    }
    ::chmod(locked.c_str(), 0755);
    ASSERT_EQ(Boxes().Boxes().size(), 3u);
    const QString names[] = {QString::fromStdString(dir_.File("in the way.png")),
                             QString::fromStdString(dir_.File("sheet.doc")),
                             QString::fromStdString((locked / "sheet.png").string())};
    for (std::size_t i = 0; i < 3; ++i) {
        const SeenBox& box = Boxes().Boxes()[i];
        EXPECT_TRUE(box.text.startsWith(QStringLiteral("Nie można zapisać pliku ") + names[i] + ": "))
            << box.text.toStdString();
        EXPECT_TRUE(box.text.endsWith(QLatin1Char('.'))) << box.text.toStdString();
        EXPECT_EQ(box.icon, QMessageBox::Critical);
    }
    EXPECT_TRUE(Boxes().Boxes()[1].text.contains(QStringLiteral(".svg, .png i .pdf")));
    EXPECT_EQ(ReadFile((locked / "sheet.png").string()), "older sheet");
    EXPECT_EQ(std::distance(fs::directory_iterator(locked), fs::directory_iterator()), 1);
    EXPECT_TRUE(fs::is_empty(dir_.File("in the way.png")));
}

}  // namespace

// The real file dialog: a dialog for saving that asks before replacing a file,
// offering the three formats and a name made of the size and the classes.
TEST(SheetDialog, AsksBeforeReplacingAFile) {
    TempDir dir;
    WindowUnderTest w;
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    user::ChooseTab(*w, 1);
    user::TypeSize(*w, "50");
    user::ChooseH7G6(*w, 1);
    user::Compute(*w);
    const std::string path = dir.File("sheet.svg");
    { std::ofstream(path) << "older sheet"; }

    std::vector<QString> questions;
    bool sawDialog = false;
    auto answer = [&](QMessageBox::StandardButton button) {
        QTimer::singleShot(0, [&, button] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            sawDialog = true;
            EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
            EXPECT_FALSE(dialog->testOption(QFileDialog::DontConfirmOverwrite));
            EXPECT_EQ(dialog->nameFilters(), (QStringList{QStringLiteral("Rysunek SVG (*.svg)"),
                                                          QStringLiteral("Obraz PNG (*.png)"),
                                                          QStringLiteral("Dokument PDF (*.pdf)")}));
            QTimer::singleShot(0, [&, dialog, button] {
                // The dialog's own question about the file that exists.
                QTimer::singleShot(50, [&, button] {
                    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                    ASSERT_NE(box, nullptr);
                    questions.push_back(box->text());
                    box->button(button)->click();
                });
                // Typed into the name box, as the user does.
                dialog->setDirectory(QString::fromStdString(dir.Path().string()));
                auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                ASSERT_NE(name, nullptr);
                name->setText(QStringLiteral("sheet.svg"));
                QMetaObject::invokeMethod(dialog, "accept");
                if (dialog->isVisible()) QMetaObject::invokeMethod(dialog, "reject");
            });
        });
        SaveSheet(*w);
    };
    answer(QMessageBox::No);
    EXPECT_TRUE(sawDialog);
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_TRUE(questions[0].contains(QStringLiteral("sheet.svg"))) << questions[0].toStdString();
    EXPECT_EQ(ReadFile(path), "older sheet");
    answer(QMessageBox::Yes);
    EXPECT_EQ(ReadFile(path).substr(0, 5), "<?xml");
}
