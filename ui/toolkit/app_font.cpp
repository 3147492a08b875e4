// Being written: an empty body keeps the tree linking until it lands.
#include "ui/toolkit/app_font.h"

QFont AppFont(int pointSize) { return QFont(QStringLiteral("Sans"), pointSize); }
