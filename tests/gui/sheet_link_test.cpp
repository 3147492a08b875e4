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
        SaveSheet();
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

// Through the real file dialog: its question names the link, and the link is
// what "Yes" replaces.
TEST(SheetLinkDialog, TheQuestionNamesWhatIsReplaced) {
    TempDir dir;
    WindowUnderTest w;
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    ComputeH7g6(*w);
    std::ofstream(dir.File("notes.txt")) << Notes;
    const fs::path link = dir.Path() / "sheet.svg";
    fs::create_symlink("notes.txt", link);

    std::vector<QString> questions;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        QTimer::singleShot(0, [&, dialog] {
            QTimer::singleShot(50, [&] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                ASSERT_NE(box, nullptr);
                questions.push_back(box->text());
                box->button(QMessageBox::Yes)->click();
            });
            dialog->setDirectory(QString::fromStdString(dir.Path().string()));
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(name, nullptr);
            name->setText(QStringLiteral("sheet.svg"));
            QMetaObject::invokeMethod(dialog, "accept");
            if (dialog->isVisible()) QMetaObject::invokeMethod(dialog, "reject");
        });
    });
    SaveSheet();
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_TRUE(questions[0].contains(QStringLiteral("sheet.svg"))) << questions[0].toStdString();
    EXPECT_FALSE(questions[0].contains(QStringLiteral("notes.txt"))) << questions[0].toStdString();
    EXPECT_EQ(ReadFile(dir.Path() / "notes.txt"), Notes);
    ASSERT_FALSE(fs::is_symlink(link));
    EXPECT_EQ(ReadFile(link).substr(0, 5), "<?xml");
}
