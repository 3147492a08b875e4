// "Łańcuch wymiarowy" driven as a user drives it: the item of the menu
// "Narzędzia", the rows added,
// edited with the main window's letter and grade lists, moved and deleted,
// "Przelicz" with its figures, bars and histogram, the chain saved and opened
// again, a damaged file refused with nothing lost, and a row without a value
// named in the error box.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <filesystem>
#include <numeric>

#include <gtest/gtest.h>

#include "core/chain_json.h"
#include "core/json_reader.h"
#include "gui/chain_user_actions.h"
#include "gui/dialog_of_the_window.h"
#include "gui/gui_support.h"
#include "support/fixture_files.h"
#include "ui/chain_bars.h"
#include "ui/chain_dialog.h"
#include "ui/chain_file.h"
#include "ui/chain_histogram.h"

namespace {

// The cell must hold an item, since an empty one gives a null pointer here. The tests read column
// 0 as the name, 1 as the size with its class or deviations, 2 as the sign and 3 as the
// distribution.
QString Cell(const QTableWidget* table, int row, int column) { return table->item(row, column)->text(); }

TEST_F(ChainWindowTest, TheMenuItemOpensTheDialogWithOneRow) {
    EXPECT_EQ(Main().LancuchWymiarowy1->text(), QStringLiteral("Łańcuch wymiarowy"));
    // In "Narzędzia", the bar's last item, on the bar's one row.
    ASSERT_NE(Main().Narzedzia1, nullptr);
    EXPECT_TRUE(Main().Narzedzia1->actions().contains(Main().LancuchWymiarowy1));
    const QList<QAction*> bar = Main().MainMenu1->actions();
    // The position is compared with the last index, not a fixed number, so items added before this
    // menu do not break the test.
    EXPECT_EQ(bar.indexOf(Main().Narzedzia1->menuAction()), bar.size() - 1);
    const QRect about = Main().MainMenu1->actionGeometry(Main().Oprogramie1);
    const QRect tools = Main().MainMenu1->actionGeometry(Main().Narzedzia1->menuAction());
    // Equal top edges mean that the bar did not wrap. The right edge is checked too, because an
    // item pushed into the overflow would also leave the bar with one row.
    EXPECT_EQ(tools.top(), about.top()) << "the bar must keep one row";
    EXPECT_LE(tools.right(), Main().MainMenu1->width()) << "the item must be on the bar, not in its overflow";
    ChainDialog& d = Open();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Łańcuch wymiarowy"));
    ASSERT_EQ(d.RowsTable->rowCount(), 1);
    EXPECT_EQ(Cell(d.RowsTable, 0, 1), QStringLiteral("50 H7"));
    // The class lists are the main window's full lists.
    EXPECT_EQ(d.LetterList->itemText(0), QStringLiteral("A"));
    EXPECT_GE(d.LetterList->findText(QStringLiteral("ZC")), 0);
    Main().LancuchWymiarowy1->trigger();  // a second time: the same dialog
    // The addresses are compared: a second dialog with the same content would not pass, and the
    // reference taken above would no longer be the window in use.
    EXPECT_EQ(ChainWindow, &d);
}

TEST_F(ChainWindowTest, ComputesTheRowsAsEdited) {
    ChainDialog& d = Open();
    MakeBoreAndShaft(d);
    ASSERT_EQ(d.RowsTable->rowCount(), 2);
    EXPECT_EQ(Cell(d.RowsTable, 1, 0), QStringLiteral("wałek"));
    EXPECT_EQ(Cell(d.RowsTable, 1, 1), QStringLiteral("50 g6"));
    EXPECT_EQ(Cell(d.RowsTable, 1, 2), QStringLiteral("-1"));
    QTest::mouseClick(d.ComputeButton, Qt::LeftButton);
    ASSERT_TRUE(d.Shown());
    // The bore spans 50 to 50.025 and the shaft, counted with −1, spans 49.975 to 49.991. The
    // smallest gap is 50 − 49.991 = 0.009 and the largest 50.025 − 49.975 = 0.05.
    EXPECT_EQ(DecimalText(d.Shown()->WorstMin), "0.009");
    EXPECT_EQ(DecimalText(d.Shown()->WorstMax), "0.05");
    // The stored result is written with a decimal point, the text for the user with a comma, so
    // both forms are checked.
    const QString text = d.ResultsText->toPlainText();
    EXPECT_TRUE(text.contains(QStringLiteral("Najgorszy przypadek: min=0,009 max=0,05"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Monte Carlo: próby=20000 ziarno=1"))) << text.toStdString();
    ASSERT_EQ(d.Bars->Bars().size(), 2u);
    EXPECT_EQ(d.Bars->Bars()[0].Name, QStringLiteral("otwór"));
    // The tolerances are 25 and 16 thousandths. In the worst case they add up directly, so the
    // bore's share is 25/41, about 61 %. In the root-sum-square they count by their squares: with
    // half-widths 12.5 and 8 the shaft has 64 of 156.25 + 64 = 220.25, about 29 %.
    EXPECT_NEAR(*d.Bars->Bars()[0].WorstCase, 100 * 25.0 / 41.0, 1e-9);
    EXPECT_NEAR(*d.Bars->Bars()[1].Rss, 100 * 64.0 / 220.25, 1e-9);
    ASSERT_TRUE(d.Histogram->Drawn());
    EXPECT_EQ(d.Histogram->Drawn()->WorstMin, 0.009);
    EXPECT_EQ(d.Histogram->Drawn()->WorstMax, 0.05);
    EXPECT_FALSE(d.Histogram->Drawn()->LimitMin);
    const auto& bins = d.Histogram->Bins();
    // The bins must add up to the number of trials, so no trial is lost at the edges. The start
    // value is 64 bits wide because accumulate sums in the type it is given.
    EXPECT_EQ(std::accumulate(bins.begin(), bins.end(), std::uint64_t{0}), 20000u);

    // A limit: the fraction below it, and its line on the histogram.
    Type(d.MinEdit, QStringLiteral("0,02"));
    QTest::mouseClick(d.ComputeButton, Qt::LeftButton);
    // The simulation is an optional part of the result, so its presence is established before the
    // lines below dereference it.
    ASSERT_TRUE(d.Shown() && d.Shown()->MonteCarlo);
    EXPECT_TRUE(d.Shown()->MonteCarlo->BelowMin);
    // The limit 0.02 lies inside the range from 0.009 to 0.05, so some of the trials must fall
    // below it. The exact share depends on the random draws and is left open.
    EXPECT_GT(*d.Shown()->MonteCarlo->BelowMin, 0.0);
    EXPECT_EQ(d.Histogram->Drawn()->LimitMin, 0.02);
    EXPECT_TRUE(d.ResultsText->toPlainText().contains(QStringLiteral("poniżej min=")));

    // An edit leaves no stale figures.
    Choose(d.GradeList, QStringLiteral("7"));
    // The edit goes to the selected row, here the shaft, and its cell changes at once. The result
    // is dropped until the next computation instead of standing beside a chain it no longer
    // describes.
    EXPECT_FALSE(d.Shown());
    EXPECT_EQ(Cell(d.RowsTable, 1, 1), QStringLiteral("50 g7"));
}

TEST_F(ChainWindowTest, RowsAreAddedMovedAndDeleted) {
    ChainDialog& d = Open();
    MakeBoreAndShaft(d);
    QTest::mouseClick(d.AddButton, Qt::LeftButton);  // after the selected second row
    // The new row must be the current one, because the fields below write to whichever row is
    // selected.
    ASSERT_EQ(d.RowsTable->currentRow(), 2);
    Type(d.NameEdit, QStringLiteral("podkładka"));
    Choose(d.KindList, QStringLiteral("wymiar z odchyłkami"));
    Type(d.NominalEdit, QStringLiteral("0"));
    Type(d.UpperEdit, QStringLiteral("0,01"));
    Type(d.LowerEdit, QStringLiteral("-0,01"));
    Choose(d.DistributionList, QStringLiteral("równomierny"));
    EXPECT_EQ(Cell(d.RowsTable, 2, 1), QStringLiteral("0 +0,01/-0,01"));
    EXPECT_EQ(Cell(d.RowsTable, 2, 3), QStringLiteral("równomierny"));
    QTest::mouseClick(d.UpButton, Qt::LeftButton);
    // The row moves as a whole and the selection goes with it: the table now points at index 1 and
    // the edit field still shows the same name, so further typing reaches the moved row.
    EXPECT_EQ(Cell(d.RowsTable, 1, 0), QStringLiteral("podkładka"));
    EXPECT_EQ(Cell(d.RowsTable, 2, 0), QStringLiteral("wałek"));
    EXPECT_EQ(d.RowsTable->currentRow(), 1);
    EXPECT_EQ(d.NameEdit->text(), QStringLiteral("podkładka"));
    QTest::mouseClick(d.ComputeButton, Qt::LeftButton);
    ASSERT_TRUE(d.Shown());
    // The added part has nominal 0 and ±0.01, which widens the earlier range on both sides: 0.009
    // − 0.01 = −0.001 and 0.05 + 0.01 = 0.06. The order of the rows has no effect on the sums.
    EXPECT_EQ(DecimalText(d.Shown()->WorstMin), "-0.001");
    EXPECT_EQ(DecimalText(d.Shown()->WorstMax), "0.06");
    QTest::mouseClick(d.RemoveButton, Qt::LeftButton);
    ASSERT_EQ(d.RowsTable->rowCount(), 2);
    // The removed row was the current one at index 1, so the shaft moves up into its place.
    EXPECT_EQ(Cell(d.RowsTable, 1, 0), QStringLiteral("wałek"));
    EXPECT_FALSE(d.Shown());
    const ChainInputs inputs = d.Inputs();
    ASSERT_EQ(inputs.Rows.size(), 2u);
}

TEST_F(ChainWindowTest, SavesAndOpensTheChainFileAndRefusesADamagedOne) {
    ChainDialog& d = Open();
    MakeBoreAndShaft(d);
    Type(d.MaxEdit, QStringLiteral("0,045"));
    TempDir dir;
    const QString path = QString::fromStdString(dir.File("chain.json"));
    ASSERT_TRUE(d.SavePath(path));
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // The bytes are kept to the end of the test, where the file is read once more and compared
    // with them. The view given to the parser points into this array and needs it alive.
    const QByteArray bytes = saved.readAll();
    const auto json = ParseJson(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    ASSERT_TRUE(std::holds_alternative<JsonValue>(json)) << bytes.toStdString();
    EXPECT_EQ(std::get<JsonValue>(json).Find("rows")->Items.size(), 2u);
    // Numbers as JSON numbers, whatever separator they were typed with.
    const JsonValue* limit = std::get<JsonValue>(json).Find("limits")->Find("max");
    EXPECT_EQ(limit->Type, JsonValue::Kind::Number);
    EXPECT_EQ(limit->Text, "0.045");
    QTest::mouseClick(d.ComputeButton, Qt::LeftButton);
    // The whole result is kept as text, so one comparison after reopening covers every figure in
    // it. The simulated figures can match because the same inputs repeat the same random sequence.
    const std::string figures = ChainJson(*d.Shown());

    // Changed, then opened again: the saved chain and the same figures.
    QTest::mouseClick(d.RemoveButton, Qt::LeftButton);
    Type(d.MaxEdit, QString());
    ASSERT_TRUE(d.OpenPath(path));
    ASSERT_EQ(d.RowsTable->rowCount(), 2);
    EXPECT_EQ(Cell(d.RowsTable, 1, 1), QStringLiteral("50 g6"));
    EXPECT_EQ(d.MaxEdit->text(), QStringLiteral("0,045"));
    // Opening a file selects the first row, so the edit fields show the bore and not the row that
    // was selected before.
    EXPECT_EQ(d.NameEdit->text(), QStringLiteral("otwór"));
    QTest::mouseClick(d.ComputeButton, Qt::LeftButton);
    ASSERT_TRUE(d.Shown());
    EXPECT_EQ(ChainJson(*d.Shown()), figures);

    // Damaged files are refused with a message, and the chain shown stays.
    const std::pair<const char*, const char*> damaged[] = {
        {"cut.json", R"({"rows": [{"size": 50, "class": "H7"})"},
         {"unknown.json", R"({"rows": [{"size": 50, "clas": "H7"}]})"},
         {"empty.csv", ""},
         {"binary.json", "\x89PNG\r\n"}};
    // The cases fail for different reasons: brackets left open, a misspelt key in otherwise valid
    // JSON, no content at all, and bytes that are not text. An unknown key has to be refused, not
    // skipped, or the row would silently lose its class.
    for (const auto& [name, content] : damaged) {
        const QString damagedPath = QString::fromStdString(dir.File(name));
        QFile file(damagedPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        // The watcher has to exist before the call, as the error box opens inside it. A fresh one
        // in each round starts without texts, so a count of one means exactly one box for this
        // file.
        ModalBoxWatcher watcher;
        EXPECT_FALSE(d.OpenPath(damagedPath)) << name;
        ASSERT_EQ(watcher.Texts().size(), 1u) << name;
        EXPECT_TRUE(watcher.Texts()[0].startsWith(QStringLiteral("Plik „%1” nie jest łańcuchem wymiarowym: ").arg(name)))
            << watcher.Texts()[0].toStdString();
        EXPECT_EQ(d.RowsTable->rowCount(), 2) << name;
        EXPECT_EQ(Cell(d.RowsTable, 1, 1), QStringLiteral("50 g6")) << name;
    }
    // A CSV file opens too.
    const QString csv = QString::fromStdString(dir.File("chain.csv"));
    {
        // The inner scope closes the file on leaving, which flushes its contents to disk before
        // the dialog opens it by path.
        QFile file(csv);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("name,size,class,nominal,upper,lower,sign\nbore,50,H7/g6,,,,1\ngap,,,0,0.1,0,-1\n");
    }
    ASSERT_TRUE(d.OpenPath(csv));
    ASSERT_EQ(d.RowsTable->rowCount(), 2);
    EXPECT_EQ(Cell(d.RowsTable, 0, 1), QStringLiteral("50 H7/g6"));
    // The class "H7/g6" alone makes the row a fit, with no column naming its kind. The first row
    // is selected, so the shaft list shows the "g" of that class.
    EXPECT_EQ(d.KindList->currentIndex(), ChainDialog::FitClearanceRow);
    EXPECT_EQ(d.ShaftLetterList->currentText(), QStringLiteral("g"));
    EXPECT_EQ(Cell(d.RowsTable, 1, 1), QStringLiteral("0 +0,1/0"));
    // The CSV file carries no limits, so the 0,045 of the chain shown before must be cleared and
    // not applied to the new one.
    EXPECT_TRUE(d.MaxEdit->text().isEmpty());
    {
        ModalBoxWatcher watcher;
        EXPECT_FALSE(d.OpenPath(QString::fromStdString(dir.File("missing.json"))));
        ASSERT_EQ(watcher.Texts().size(), 1u);
        EXPECT_TRUE(watcher.Texts()[0].startsWith(QStringLiteral("Nie można otworzyć pliku „missing.json”: ")));
    }
    // A save that cannot be made leaves the file that was there.
    {
        ModalBoxWatcher watcher;
        EXPECT_FALSE(d.SavePath(QString::fromStdString(dir.File("no-such-directory/chain.json"))));
        ASSERT_EQ(watcher.Texts().size(), 1u);
        EXPECT_TRUE(watcher.Texts()[0].startsWith(QStringLiteral("Nie zapisano pliku „chain.json”: ")));
    }
    QFile again(path);
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    // After the refused files, the CSV file and the failed save, the first file still holds
    // exactly what was written to it.
    EXPECT_EQ(again.readAll(), bytes);
}

TEST_F(ChainWindowTest, ARowWithoutAValueIsNamedInTheErrorBox) {
    ChainDialog& d = Open();
    Type(d.NameEdit, QStringLiteral("otwór"));
    Choose(d.LetterList, QStringLiteral("ZC"));
    Choose(d.GradeList, QStringLiteral("1"));
    ModalBoxWatcher watcher;
    QTest::mouseClick(d.ComputeButton, Qt::LeftButton);
    ASSERT_EQ(watcher.Texts().size(), 1u);
    // Rows are counted from 1 in the message and quoted with the name the user gave, so the faulty
    // one can be found in a long chain. ZC1 is such a case: both entries can be picked in the
    // lists, but the class has no value at this size.
    EXPECT_EQ(watcher.Texts()[0],
              QStringLiteral("Nie można przeliczyć łańcucha: row 1 (\"otwór\"): Brak wartosci lub błędna wartosc"));
    // After the refusal there must be neither a result nor any text in the results field.
    EXPECT_FALSE(d.Shown());
    EXPECT_TRUE(d.ResultsText->toPlainText().isEmpty());
}

}  // namespace

namespace {

// A chain saved under the name of a symbolic link replaces the link, as a sheet
// does: the file it pointed to is left as it was.
TEST(ChainFile, ASaveReplacesALinkOfItsNameAndNeverFollowsIt) {
    TempDir dir;
    const std::filesystem::path notes = dir.Path() / "notes.txt";
    {
        // The target is written and closed in its own scope before the link is made, so its
        // content is on disk when the save runs.
        QFile file(QString::fromStdString(notes.string()));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("mine");
    }
    const std::filesystem::path chain = dir.Path() / "chain.json";
    std::filesystem::create_symlink(notes, chain);
    // The function returns the error text, so an empty string means that the save succeeded.
    EXPECT_EQ(WriteChainFile(QString::fromStdString(chain.string()), "{\"rows\": []}"), QString());
    // The three checks belong together: the name is no longer a link, the old target still reads
    // "mine", and the new content is found under the chain's own name. A save that wrote through
    // the link would fail the first two, though reading the chain back would still look right.
    EXPECT_FALSE(std::filesystem::is_symlink(chain));
    QFile kept(QString::fromStdString(notes.string()));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("mine"));
    EXPECT_EQ(ReadChainFile(QString::fromStdString(chain.string())).Bytes, QByteArray("{\"rows\": []}"));
}

}  // namespace
