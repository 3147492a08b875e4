#pragma once
// The main window's two client heights (pixels below the menu bar): the window
// opens with the normal one and the diagram's button switches between them.

// What a 400-pixel classic frame leaves below a 19-pixel caption, two 3-pixel
// borders and a 19-pixel menu bar: 400 - 19 - 2 * 3 - 19.
inline constexpr int kNormalClientHeight = 356;
// The same frame 656 pixels high, with the diagram below the panel.
inline constexpr int kTallClientHeight = 612;
