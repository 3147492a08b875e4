// The diagram on a 1366 by 768 screen at ratio 1.5: its .screens.json gives the
// screen as Qt sees it then, 911 by 512 pixels.
namespace {
constexpr double kRatio = 1.5;
constexpr int kFreeHeight = 512;
}  // namespace
#define DIAGRAM_SCROLL_SUITE LaptopAtOneAndAHalf
#include "gui/diagram_scroll_cases.h"
