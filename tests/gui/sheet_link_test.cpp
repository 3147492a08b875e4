// The window's "Zapisz…" writes the file at the name chosen: a symbolic link
// of that name is replaced by the new file, never followed, so the file dialog's
// question, which names the link, tells what is replaced; a dangling link
// creates nothing where it points.
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "gui/compute_fixture.h"
#include "ui/sheet_actions.h"

namespace fs = std::filesystem;

namespace {

const std::string Notes = "the victim's notes\n";

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void ComputeH7g6(TForm1& window) {
    user::ChooseTab(window, 1);
    user::TypeSize(window, "50");
    user::ChooseH7G6(window, 1);
    user::Compute(window);
}

class SheetLink : public WindowCase {
protected:
    void SetUp() override {
        W().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&W()));
        ComputeH7g6(W());
        std::ofstream(dir_.File("notes.txt")) << Notes;
    }
    void TearDown() override { SetSavePathChooser({}); }
    void SaveAs(const fs::path& path) {
        SetSavePathChooser([path](const QString&) { return QString::fromStdString(path.string()); });
        SaveSheet(W());
    }
    TempDir dir_;
};

TEST_F(SheetLink, ReplacesALinkOfTheNameAndNotItsTarget) {
    const fs::path link = dir_.Path() / "sheet.png";
    fs::create_symlink("notes.txt", link);
    SaveAs(link);
    EXPECT_TRUE(BoxTexts().empty());
    EXPECT_EQ(ReadFile(dir_.Path() / "notes.txt"), Notes);
    ASSERT_FALSE(fs::is_symlink(link));
    EXPECT_EQ(ReadFile(link).substr(0, 4), "\x89PNG");
}

TEST_F(SheetLink, ADanglingLinkCreatesNoTarget) {
    const fs::path link = dir_.Path() / "sheet.svg";
    fs::create_symlink(dir_.Path() / "planted.svg", link);
    SaveAs(link);
    EXPECT_TRUE(BoxTexts().empty());
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir_.Path() / "planted.svg")));
    ASSERT_FALSE(fs::is_symlink(link));
    EXPECT_EQ(ReadFile(link).substr(0, 5), "<?xml");
}

}  // namespace

// Through the real file dialog, the name typed into its name box: the
// dialog's question, if any, and the answer given to it.
struct DialogRun {
    std::vector<QString> questions;
};

DialogRun SaveThroughDialog(const fs::path& directory, const QString& typed, QMessageBox::StandardButton answer) {
    DialogRun run;
    QTimer::singleShot(0, [&run, directory, typed, answer] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        QTimer::singleShot(0, [&run, directory, typed, answer, dialog] {
            QTimer::singleShot(50, [&run, answer] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                if (box == nullptr) return;  // no question asked
                run.questions.push_back(box->text());
                box->button(answer)->click();
            });
            dialog->setDirectory(QString::fromStdString(directory.string()));
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(name, nullptr);
            name->setText(typed);
            QMetaObject::invokeMethod(dialog, "accept");
            if (dialog->isVisible()) QMetaObject::invokeMethod(dialog, "reject");
        });
    });
    SaveSheet(*Form1);
    return run;
}

class SheetLinkDialog : public ::testing::Test {
protected:
    void SetUp() override {
        w_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w_.get()));
        ComputeH7g6(*w_);
        std::ofstream(dir_.File("notes.txt")) << Notes;
    }
    TempDir dir_;
    WindowUnderTest w_;
};

// The question names the link, and the link is what "Yes" replaces.
TEST_F(SheetLinkDialog, TheQuestionNamesWhatIsReplaced) {
    const fs::path link = dir_.Path() / "sheet.svg";
    fs::create_symlink("notes.txt", link);
    const DialogRun run = SaveThroughDialog(dir_.Path(), QStringLiteral("sheet.svg"), QMessageBox::Yes);
    ASSERT_EQ(run.questions.size(), 1u);
    EXPECT_TRUE(run.questions[0].contains(QStringLiteral("sheet.svg"))) << run.questions[0].toStdString();
    EXPECT_FALSE(run.questions[0].contains(QStringLiteral("notes.txt"))) << run.questions[0].toStdString();
    EXPECT_EQ(ReadFile(dir_.Path() / "notes.txt"), Notes);
    ASSERT_FALSE(fs::is_symlink(link));
    EXPECT_EQ(ReadFile(link).substr(0, 5), "<?xml");
}

// A dangling link is replaced too, so it is asked about as a file is: "No"
// keeps it, "Yes" replaces it, and nothing is created where it points.
TEST_F(SheetLinkDialog, ADanglingLinkIsAskedAboutAsAFileIs) {
    const fs::path link = dir_.Path() / "sheet.svg";
    fs::create_symlink(dir_.Path() / "planted.svg", link);
    const DialogRun no = SaveThroughDialog(dir_.Path(), QStringLiteral("sheet.svg"), QMessageBox::No);
    ASSERT_EQ(no.questions.size(), 1u);
    EXPECT_TRUE(no.questions[0].contains(QStringLiteral("sheet.svg"))) << no.questions[0].toStdString();
    EXPECT_TRUE(fs::is_symlink(link));

    const DialogRun yes = SaveThroughDialog(dir_.Path(), QStringLiteral("sheet.svg"), QMessageBox::Yes);
    EXPECT_EQ(yes.questions, no.questions);
    ASSERT_FALSE(fs::is_symlink(link));
    EXPECT_EQ(ReadFile(link).substr(0, 5), "<?xml");
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir_.Path() / "planted.svg")));
}

// A name that nothing has yet is saved without a question.
TEST_F(SheetLinkDialog, ANewNameIsNotAskedAbout) {
    const DialogRun run = SaveThroughDialog(dir_.Path(), QStringLiteral("new.svg"), QMessageBox::No);
    EXPECT_TRUE(run.questions.empty());
    EXPECT_EQ(ReadFile(dir_.Path() / "new.svg").substr(0, 5), "<?xml");
}
