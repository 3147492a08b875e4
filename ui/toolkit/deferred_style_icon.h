#pragma once
#include <QIcon>
#include <QStyle>

// An icon that stands for one of the application style's standard icons and
// asks the style for it only when it is first drawn or measured. Qt reads a
// standard icon from a PNG through its image plugins (and asks every installed
// plugin first); a widget that prepares an icon it may never show can take
// this one instead.
QIcon DeferredStyleIcon(QStyle::StandardPixmap which);
