// The module pasmir-calc loads for --output. It has no window: Qt runs on its
// offscreen platform, whatever the environment says (pasmir-calc may run with
// no display at all), and the sheet takes the window's font and colours.
#include <QApplication>
#include <QPalette>
#include <QString>
#include <memory>
#include <type_traits>

#include "core/sheet_module.h"
#include "ui/sheet/scalable_look.h"
#include "ui/sheet/sheet_file.h"
#include "ui/sheet/app_font.h"

namespace {

// Qt's own remarks (a missing runtime directory under a bare environment, say)
// are no business of pasmir-calc's user; what failed is reported by the result.
void Quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

}  // namespace

extern "C" __attribute__((visibility("default"))) bool pasmir_write_sheet(const SheetContent& Sheet,
                                                                         const std::string& Path,
                                                                         std::string& Failure) {
    const QtMessageHandler previous = qInstallMessageHandler(Quiet);
    static int argc = 3;
    static char name[] = "pasmir-calc";
    static char platformOption[] = "-platform";
    static char platform[] = "offscreen";
    static char* argv[] = {name, platformOption, platform, nullptr};
    std::unique_ptr<QApplication> application;
    if (QCoreApplication::instance() == nullptr) application = std::make_unique<QApplication>(argc, argv);
    UseApplicationStyle();
    const QPalette palette = QApplication::palette();
    const DiagramLook look{AppFont(8), palette.color(QPalette::Button), palette.color(QPalette::WindowText)};
    const SheetWriteOutcome outcome = WriteSheetFile(QString::fromStdString(Path), Sheet, {look, ScalableLook(look)});
    if (!outcome.Written) Failure = outcome.Reason.toStdString();
    qInstallMessageHandler(previous);
    return outcome.Written;
}

// The loader calls the entry through SheetModuleEntry: the two must not drift.
static_assert(std::is_same_v<decltype(&pasmir_write_sheet), SheetModuleEntry>);
