// On a screen of ratio 1.75 (see its .screens.json) every tab's caption ends
// before the tab's right edge, whichever tab is selected.
#include "gui/tab_captions_check.h"
