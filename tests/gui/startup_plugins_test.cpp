// What start-up loads: the program reads no image file, so no image-format
// plugin may be loaded to show the window, yet the plugins stay available to
// whatever reads an image later.
#include <QByteArrayList>
#include <QCoreApplication>
#include <QFile>
#include <QImageReader>
#include <QStringList>
#include <QTest>
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gui/gui_support.h"

namespace {

// The shared objects mapped into this process whose path names the directory
// of Qt's image-format plugins.
std::vector<std::string> MappedImagePlugins() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    EXPECT_TRUE(maps.open(QIODevice::ReadOnly));
    std::vector<std::string> plugins;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        if (!line.contains("/imageformats/")) continue;
        const std::string path = line.mid(line.indexOf('/')).toStdString();
        if (std::find(plugins.begin(), plugins.end(), path) == plugins.end()) plugins.push_back(path);
    }
    return plugins;
}

TEST(StartupPlugins, ShowingTheWindowLoadsNoImagePlugin) {
    ASSERT_TRUE(MappedImagePlugins().empty()) << "loaded before the window was made";
    const QStringList pluginDirectories = QCoreApplication::libraryPaths();
    ASSERT_FALSE(pluginDirectories.isEmpty());
    {
        WindowUnderTest w;
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        QCoreApplication::processEvents();
        EXPECT_EQ(MappedImagePlugins(), std::vector<std::string>{});
    }
    // The plugin directories are searched as before: the installed formats are
    // all still offered.
    EXPECT_EQ(QCoreApplication::libraryPaths().join(':').toStdString(), pluginDirectories.join(':').toStdString());
    const QByteArrayList formats = QImageReader::supportedImageFormats();
    for (const QString& directory : pluginDirectories) {
        if (QFile::exists(directory + QStringLiteral("/imageformats/libqjpeg.so"))) {
            EXPECT_TRUE(formats.contains("jpeg")) << "the JPEG plugin in " << directory.toStdString();
        }
    }
}

}  // namespace
