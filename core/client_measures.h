#pragma once
// The main window's client area (pixels below the menu bar): its width, and
// the two heights the window opens with and the diagram's button switches
// between. The sheets drawn without a window take the same measures.

inline constexpr int kClientWidth = 293;
// What a 400-pixel classic frame leaves below a 19-pixel caption, two 3-pixel
// borders and a 19-pixel menu bar: 400 - 19 - 2 * 3 - 19.
inline constexpr int kNormalClientHeight = 356;
// The same frame 656 pixels high, with the diagram below the panel.
inline constexpr int kTallClientHeight = 612;
