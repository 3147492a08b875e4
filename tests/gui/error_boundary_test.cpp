// An error that escapes a handler ends that handler only: it is shown in the
// default error box and the program goes on with the next event.
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <stdexcept>

#include <gtest/gtest.h>

#include "engine/record_file.h"
#include "engine/str_to_int.h"
#include "gui/gui_support.h"
#include "ui/toolkit/error_boundary.h"

namespace {

// Each case pairs a callable that throws with the exact box text expected for it. The
// parameterised test runs that callable inside Guarded from a simulated button click, then checks
// what ModalBoxWatcher recorded. The last test calls ShowDefaultErrorBox directly and inspects the
// live box from a timer.
struct EscapingError {
    const char* name;
    std::function<void()> raise;
    QString expectedText;
};

class ErrorBoundary : public ::testing::TestWithParam<EscapingError> {};

TEST_P(ErrorBoundary, ShowsTheMessageWithAPeriodAndTheNextEventRuns) {
    QPushButton failing(QStringLiteral("fails"));
    QPushButton working(QStringLiteral("works"));
    int failingReached = 0;
    int workingRuns = 0;
    QObject::connect(&failing, &QAbstractButton::clicked, [&] {
        Guarded([&] {
            // Counted before the throw, so the final count of 2 shows that both clicks entered the
            // handler.
            ++failingReached;
            GetParam().raise();
            ADD_FAILURE() << "the rest of the handler ran after the error";
        });
    });
    QObject::connect(&working, &QAbstractButton::clicked, [&] { Guarded([&] { ++workingRuns; }); });
    failing.show();
    working.show();

    // Must exist before the first click, because the error box opens while mouseClick is still
    // running.
    ModalBoxWatcher watcher;
    QTest::mouseClick(&failing, Qt::LeftButton);
    // Placed between two failing clicks: it shows that other handlers still run after an error,
    // and the third click that the same button can fail again.
    QTest::mouseClick(&working, Qt::LeftButton);
    QTest::mouseClick(&failing, Qt::LeftButton);

    // Fatal on mismatch, since the loop below would pass without checking anything if no box had
    // been recorded.
    ASSERT_EQ(watcher.Boxes().size(), 2u);
    for (const SeenBox& box : watcher.Boxes()) {
        EXPECT_EQ(box.text, GetParam().expectedText);
        EXPECT_EQ(box.icon, QMessageBox::Critical);
        EXPECT_EQ(box.buttonCount, 1);
        EXPECT_EQ(box.title, QGuiApplication::applicationDisplayName());
    }
    EXPECT_EQ(failingReached, 2);
    EXPECT_EQ(workingRuns, 1);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// Thrown messages carry no final period, so "File not found" must appear as "File not found."; the
// Polish case also checks that non-ASCII letters survive the conversion to QString.
INSTANTIATE_TEST_SUITE_P(
    EscapingErrors, ErrorBoundary,
    ::testing::Values(
        EscapingError{"InputOutput",
                      [] { throw InOutError(IoErrorCode::FileNotFound, "File not found"); },
                      QStringLiteral("File not found.")},
        EscapingError{"Conversion",
                      [] { StrToInt("1,5"); },
                      QStringLiteral("'1,5' is not a valid integer value.")},
        EscapingError{"Overflow",
                      [] { throw std::overflow_error("Floating point overflow"); },
                      QStringLiteral("Floating point overflow.")},
        EscapingError{"PolishText",
                      [] { throw std::runtime_error("Błąd zapisu: żółć"); },
                      QStringLiteral("Błąd zapisu: żółć.")}),
    [](const ::testing::TestParamInfo<EscapingError>& info) { return std::string(info.param.name); });

TEST(ErrorBoundaryBox, IsModalAndShownAboveTheStayOnTopMainWindow) {
    bool sawModalBox = false;
    bool boxStaysOnTop = false;
    // Queued before the call so that it fires in the box's own event loop; a call that returned at
    // once would leave sawModalBox false.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        sawModalBox = box != nullptr;
        if (box != nullptr) {
            boxStaysOnTop = box->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
            // Closes the box; without this click the modal call would wait forever.
            box->button(QMessageBox::Ok)->click();
        }
    });
    ShowDefaultErrorBox(QStringLiteral("Invalid filename"));
    EXPECT_TRUE(sawModalBox) << "the box returned without waiting for the user";
    EXPECT_TRUE(boxStaysOnTop);
}

}  // namespace
