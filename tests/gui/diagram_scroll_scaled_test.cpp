// The diagram on a 1366 by 768 screen at ratio 2 (384 pixels of height).
namespace {
constexpr double kRatio = 2.0;
constexpr int kFreeHeight = 384;
}  // namespace
#define DIAGRAM_SCROLL_SUITE LaptopAtTwice
#include "gui/diagram_scroll_cases.h"
