// Being written: an empty body keeps the tree linking until it lands.
#include "ui/toolkit/error_boundary.h"

void ShowDefaultErrorBox(const QString&) {}
