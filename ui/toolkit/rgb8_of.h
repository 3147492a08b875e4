#pragma once
// Lives with the sheet painter, which builds on nothing else of the window:
// this name stays for code that reaches it here.
#include "ui/sheet/rgb8_of.h"
