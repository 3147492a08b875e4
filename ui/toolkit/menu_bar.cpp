#include "ui/toolkit/menu_bar.h"

#include <QCoreApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QStringList>

QMenuBar* CreateMenuBar(QMainWindow* window) {
    // With no plugin directories the icon is read by the built-in PNG reader
    // alone; the directories come back at once, so plugins are found as before.
    const QStringList pluginDirectories = QCoreApplication::libraryPaths();
    QCoreApplication::setLibraryPaths({});
    QMenuBar* bar = window->menuBar();
    QCoreApplication::setLibraryPaths(pluginDirectories);
    return bar;
}
