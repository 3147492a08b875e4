// "Zapisz wyniki…" of "Łańcuch wymiarowy" driven as a user drives it: the
// chain computed, the button pressed and the file dialog answered with a name
// (the dialog the window's "Zapisz…" asks through), each file read back as
// its format is read; the button is there only with figures, and a file that
// cannot be written is named in the window's error box with nothing left
// half written.
#include <QApplication>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QXmlStreamReader>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "gui/chain_user_actions.h"
#include "gui/gui_support.h"
#include "support/fixture_files.h"
#include "support/run_process.h"
#include "ui/chain_bars.h"
#include "ui/chain_dialog.h"
#include "ui/sheet_actions.h"

namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int CountColour(const QImage& image, const QRect& area, QRgb colour) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixel(x, y) == colour) ++count;
    return count;
}

// The longest run of the colour along a row of pixels.
int LongestRun(const QImage& image, QRgb colour) {
    int longest = 0;
    for (int y = 0; y < image.height(); ++y) {
        int run = 0;
        for (int x = 0; x < image.width(); ++x) {
            run = image.pixel(x, y) == colour ? run + 1 : 0;
            longest = std::max(longest, run);
        }
    }
    return longest;
}

// The rows of pixels that hold the colour, from the first to the last.
std::pair<int, int> RowsOf(const QImage& image, QRgb colour) {
    int first = -1, last = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == colour) {
                if (first < 0) first = y;
                last = y;
                break;
            }
    return {first, last};
}

// The colours the dialog paints its pictures with.
const QRgb WorstCaseBar = qRgb(0x3a, 0x5f, 0xb0);
const QRgb RssBar = qRgb(0x3a, 0x9a, 0x4a);
const QRgb Bin = qRgb(0x9a, 0xb8, 0xd8);
const QRgb LimitLine = qRgb(200, 0, 0);
const QRgb WorstCaseLine = qRgb(0, 0, 160);
const QRgb RssLine = qRgb(0, 130, 0);

class ChainSheet : public ChainWindowTest {
protected:
    void TearDown() override {
        SetSavePathChooser({});
        ChainWindowTest::TearDown();
    }

    // The bore and the shaft with a lower limit, computed: figures, bars,
    // histogram, and the fraction below the limit with the yield.
    ChainDialog& Computed() {
        ChainDialog& d = Open();
        MakeBoreAndShaft(d);
        Type(d.MinEdit, QStringLiteral("0,02"));
        QTest::mouseClick(d.ComputeButton, Qt::LeftButton);
        EXPECT_TRUE(d.Shown());
        return d;
    }

    // "Zapisz wyniki…" pressed, the file dialog answered with Path; the name
    // the dialog offered is kept.
    void SaveAs(ChainDialog& d, const fs::path& path) {
        SetSavePathChooser([this, path](const QString& suggested) {
            suggested_ = suggested;
            return QString::fromStdString(path.string());
        });
        ASSERT_TRUE(d.SaveResultsButton->isEnabled());
        QTest::mouseClick(d.SaveResultsButton, Qt::LeftButton);
    }

    TempDir dir_;
    QString suggested_;
};

TEST_F(ChainSheet, TheButtonSavesOnlyWhileThereAreFigures) {
    ChainDialog& d = Open();
    EXPECT_EQ(d.SaveResultsButton->text(), QStringLiteral("Zapisz wyniki…"));
    EXPECT_EQ(d.SaveButton->text(), QStringLiteral("Zapisz…")) << "the chain file's save keeps its name";
    bool asked = false;
    SetSavePathChooser([&](const QString&) {
        asked = true;
        return QString::fromStdString(dir_.File("never.png"));
    });
    EXPECT_FALSE(d.SaveResultsButton->isEnabled());
    QTest::mouseClick(d.SaveResultsButton, Qt::LeftButton);
    d.SaveResults();  // and called with no figures, it does nothing either
    EXPECT_FALSE(asked);
    MakeBoreAndShaft(d);
    EXPECT_FALSE(d.SaveResultsButton->isEnabled());
    QTest::mouseClick(d.ComputeButton, Qt::LeftButton);
    EXPECT_TRUE(d.SaveResultsButton->isEnabled());
    // An edit takes the figures away, and the button with them.
    Choose(d.GradeList, QStringLiteral("7"));
    EXPECT_FALSE(d.SaveResultsButton->isEnabled());
    QTest::mouseClick(d.ComputeButton, Qt::LeftButton);
    EXPECT_TRUE(d.SaveResultsButton->isEnabled());
    QTest::mouseClick(d.AddButton, Qt::LeftButton);
    EXPECT_FALSE(d.SaveResultsButton->isEnabled());
    EXPECT_FALSE(asked);
    EXPECT_FALSE(fs::exists(dir_.File("never.png")));
}

// The PNG: the page white, the figures' lines above the dialog's two
// pictures, which are drawn from the figures: the bars as long as the rows'
// shares, the histogram's bins with the limit's and the bounds' lines across
// them, below the bars.
TEST_F(ChainSheet, PngHoldsTheBarsAndTheHistogramOfTheFigures) {
    ChainDialog& d = Computed();
    const fs::path png = dir_.File("chain.png");
    SaveAs(d, png);
    EXPECT_EQ(suggested_, QStringLiteral("lancuch.svg"));
    ASSERT_EQ(ReadFile(png).substr(0, 8), "\x89PNG\r\n\x1a\n");
    const QImage image = QImage(QString::fromStdString(png.string())).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(image.isNull());
    // As wide as the longest line of figures, and tall enough for the lines
    // (nine of them and the title), the bars and the histogram.
    const int lines = static_cast<int>(d.ResultsText->toPlainText().count(QLatin1Char('\n')));
    EXPECT_EQ(lines, 9);
    EXPECT_GE(image.width(), 496);
    EXPECT_LE(image.width(), 1000);
    EXPECT_GE(image.height(), 10 * 13 + 2 * ChainBarRowHeight + 200);
    EXPECT_LE(image.height(), 600);
    EXPECT_EQ(image.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(image.width() - 1, image.height() - 1), qRgb(255, 255, 255));
    int ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 100) ++ink;
    EXPECT_GT(ink, 2000) << "the lines of figures";

    // The bars: the bore's share of the worst case 25/41, the shaft's 16/41;
    // of the sum of squares 156,25/220,25 and 64/220,25.
    ASSERT_EQ(d.Bars->Bars().size(), 2u);
    const int worstLongest = LongestRun(image, WorstCaseBar);
    const int rssLongest = LongestRun(image, RssBar);
    ASSERT_GT(worstLongest, 100);
    const QRect all(0, 0, image.width(), image.height());
    const int barHeight = ChainBarRowHeight / 2 - 2;
    // The two bars of each colour, together as long as the whole scale.
    const double scale = CountColour(image, all, WorstCaseBar) / double(barHeight);
    EXPECT_NEAR(worstLongest, scale * 25 / 41, 1.5);
    EXPECT_NEAR(CountColour(image, all, RssBar) / double(barHeight), scale, 1.5);
    EXPECT_NEAR(rssLongest, scale * 156.25 / 220.25, 1.5);

    // The histogram below the bars, with every line across it.
    const auto [barsTop, barsBottom] = RowsOf(image, WorstCaseBar);
    const auto [binsTop, binsBottom] = RowsOf(image, Bin);
    ASSERT_GE(binsTop, 0) << "no bins";
    EXPECT_GT(binsTop, barsBottom);
    EXPECT_GT(binsBottom - binsTop, 100) << "the tallest bin";
    for (const QRgb line : {LimitLine, WorstCaseLine, RssLine}) {
        const auto [top, bottom] = RowsOf(image, line);
        EXPECT_GT(top, barsBottom) << std::hex << line;
        EXPECT_GT(bottom - top, 100) << std::hex << line;
    }
    EXPECT_LT(barsTop, binsTop);
}

// The SVG: well-formed XML whose words are the dialog's, each line of its
// figures as it shows them (the decimal comma included), the bars' per cents
// and the histogram's legend and scale.
TEST_F(ChainSheet, SvgIsXmlWithTheDialogsTexts) {
    ChainDialog& d = Computed();
    const fs::path svg = dir_.File("chain.svg");
    SaveAs(d, svg);
    const std::string bytes = ReadFile(svg);
    QXmlStreamReader xml(QByteArray::fromStdString(bytes));
    QStringList texts;
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("text"))
            texts << xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
    }
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("Łańcuch wymiarowy")));
    const QStringList shown = d.ResultsText->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(shown.size(), 9);
    for (const QString& line : shown) EXPECT_TRUE(texts.contains(line.trimmed())) << line.toStdString();
    for (const char* text : {"Najgorszy przypadek: min=0,009 max=0,05", "Granice: min=0,02",
                             "Udział w najgorszym przypadku (niebieski) i w sumie kwadratów (zielony):", "otwór",
                             "wałek", "61 %", "39 %", "70,9 %", "29,1 %",
                             "granice (czerwone), najgorszy przypadek (niebieskie), RSS (zielone)"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text << "\nin\n" << texts.join('\n').toStdString();
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const QString& t) { return t.contains("uzysk="); }));
}

TEST_F(ChainSheet, PdfIsOnePageWithTheFigures) {
    ChainDialog& d = Computed();
    const fs::path pdf = dir_.File("chain.pdf");
    SaveAs(d, pdf);
    EXPECT_EQ(ReadFile(pdf).substr(0, 5), "%PDF-");
    const ProcessResult info = RunProcess("/usr/bin/pdfinfo", {pdf.string()});
    ASSERT_EQ(info.ExitStatus, 0) << info.Err;
    EXPECT_NE(info.Out.find("\nPages:           1\n"), std::string::npos) << info.Out;
    EXPECT_NE(info.Out.find("Title:           Łańcuch wymiarowy\n"), std::string::npos) << info.Out;
    const std::string text = RunProcess("/usr/bin/pdftotext", {"-layout", pdf.string(), "-"}).Out;
    for (const char* figure : {"Łańcuch wymiarowy", "Najgorszy przypadek: min=0,009 max=0,05", "Granice: min=0,02",
                               "Monte Carlo: próby=20000 ziarno=1", "uzysk=", "61 %", "granice (czerwone)"})
        EXPECT_NE(text.find(figure), std::string::npos) << figure << " in\n" << text;
}

// A file that cannot be written is named in the box the window's "Zapisz…"
// shows, with the reason; nothing is left half written and an older file
// stays. A cancelled file dialog writes nothing and says nothing.
TEST_F(ChainSheet, AFailedSaveIsReportedAsTheWindowsAndLeavesNoHalfFile) {
    ChainDialog& d = Computed();
    const fs::path locked = dir_.File("locked");
    fs::create_directory(locked);
    { std::ofstream(locked / "chain.png") << "older sheet"; }
    const fs::path plain = dir_.File("chain.doc");
    ModalBoxWatcher watcher;
    ::chmod(locked.c_str(), 0555);
    {
        OrdinaryUserFileAccess user;
        SaveAs(d, locked / "chain.png");
        SaveAs(d, locked / "new.svg");
    }
    ::chmod(locked.c_str(), 0755);
    SaveAs(d, plain);
    ASSERT_EQ(watcher.Boxes().size(), 3u);
    const fs::path names[] = {locked / "chain.png", locked / "new.svg", plain};
    for (std::size_t i = 0; i < 3; ++i) {
        const SeenBox& box = watcher.Boxes()[i];
        EXPECT_TRUE(box.text.startsWith(QStringLiteral("Nie można zapisać pliku %1: ")
                                            .arg(QString::fromStdString(names[i].string()))))
            << box.text.toStdString();
        EXPECT_TRUE(box.text.endsWith(QLatin1Char('.'))) << box.text.toStdString();
        EXPECT_EQ(box.icon, QMessageBox::Critical);
    }
    EXPECT_TRUE(watcher.Boxes()[1].text.contains(QStringLiteral("Permission denied"))) << watcher.Boxes()[1].text.toStdString();
    EXPECT_TRUE(watcher.Boxes()[2].text.endsWith(QStringLiteral("(zapisywane są pliki .svg, .png i .pdf).")));
    EXPECT_EQ(ReadFile(locked / "chain.png"), "older sheet");
    EXPECT_EQ(std::distance(fs::directory_iterator(locked), fs::directory_iterator()), 1);
    EXPECT_FALSE(fs::exists(plain));

    SetSavePathChooser([](const QString&) { return QString(); });
    QTest::mouseClick(d.SaveResultsButton, Qt::LeftButton);
    EXPECT_EQ(watcher.Boxes().size(), 3u);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_.Path()), fs::directory_iterator()), 1);
}

// Without a chooser set, the button asks the window's own file dialog, over
// the chain dialog (which stays on top of the window): its title, its three
// formats and the name it offers. Cancelled, it writes nothing.
TEST_F(ChainSheet, AsksTheWindowsFileDialogOverTheChainDialog) {
    ChainDialog& d = Computed();
    bool sawDialog = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        sawDialog = true;
        EXPECT_EQ(dialog->parentWidget(), &d);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Zapisz wyniki"));
        EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
        EXPECT_EQ(dialog->nameFilters(), (QStringList{QStringLiteral("Rysunek SVG (*.svg)"),
                                                      QStringLiteral("Obraz PNG (*.png)"),
                                                      QStringLiteral("Dokument PDF (*.pdf)")}));
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name->text(), QStringLiteral("lancuch.svg"));
        dialog->reject();
    });
    ModalBoxWatcher watcher;
    QTest::mouseClick(d.SaveResultsButton, Qt::LeftButton);
    EXPECT_TRUE(sawDialog);
    EXPECT_TRUE(watcher.Boxes().empty());
}

}  // namespace
