#include <QApplication>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/executable_dir.h"
#include "ui/form1.h"
#include "core/information_options.h"
#include "ui/screen/display_check.h"
#include "ui/sheet/app_font.h"
#include "ui/toolkit/font_configuration.h"
#include "ui/toolkit/font_set_widening.h"
#include "ui/toolkit/qt_translations.h"

namespace {

// The program's icon: a hole zone above and a shaft zone across the zero line,
// as the diagram draws them.
QIcon ProgramIcon() {
    QPixmap picture(32, 32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.fillRect(5, 6, 9, 10, Qt::blue);
    painter.fillRect(18, 11, 9, 12, Qt::red);
    painter.setPen(Qt::black);
    painter.drawLine(1, 16, 30, 16);
    painter.drawRect(0, 0, 31, 31);
    return QIcon(picture);
}

std::vector<std::string> LocalNames(const QStringList& files) {
    std::vector<std::string> names;
    for (const QString& file : files) names.push_back(file.toLocal8Bit().toStdString());
    return names;
}

}  // namespace

int main(int argc, char** argv) {
    RememberArgv0(argc > 0 ? argv[0] : nullptr);
    if (const auto text = InformationText(argc, argv)) {
        std::fputs(text->c_str(), stdout);
        // A text that could not be written (a full disk, a closed pipe) is a failure.
        if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return 0;
        std::fputs("pasmir: cannot write to standard output\n", stderr);
        return 1;
    }
    const QStringList windowFontFiles = WindowFontFiles();
    FontConfigurationLoad fontConfiguration(LocalNames(windowFontFiles));
    BeginToolkitStart();
    QApplication app(argc, argv);
    EndToolkitStart();
    fontConfiguration.Wait();
    UseApplicationStyle();
    // Without its own fonts the window writes with a system sans, which the
    // whole set must hold.
    if (!WindowFontFilesLoaded()) WidenFontSet(windowFontFiles.front());
    LoadQtTranslations();
    QApplication::setWindowIcon(ProgramIcon());
    TForm1 window;
    WidenFontSetWhenNeeded(&window, windowFontFiles.back());
    window.show();
    return app.exec();
}
