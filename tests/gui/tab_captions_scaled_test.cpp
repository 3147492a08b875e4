// At ratio 2 (QT_SCALE_FACTOR=2) every tab's caption ends before the tab's
// right edge, whichever tab is selected.
#include "gui/tab_captions_check.h"
