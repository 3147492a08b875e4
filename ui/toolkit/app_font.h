#pragma once
// The window font lives with the sheet painter, which draws with it too and
// builds on nothing else of the window: this name stays for code that reaches it here.
#include "ui/sheet/app_font.h"
