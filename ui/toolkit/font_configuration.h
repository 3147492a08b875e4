#pragma once
#include <string>
#include <thread>
#include <vector>

// Loads the system's font configuration on a thread of its own while the
// application connects to the window system. Every process that draws text
// reads it before its first character, and it needs nothing of Qt: the two can
// go side by side. Wait() returns when it is loaded; it must be called before
// the first font is made, or Qt would read the configuration a second time.
//
// When every one of `windowFontFiles` can be read, the configuration holds the
// system's and the user's rules (hinting, antialiasing, the screen's subpixel
// order: everything that decides how a glyph is drawn) but none of their
// fonts: the window writes with its own files only, so its start-up neither
// maps the cache of every font directory nor lists every face the system has,
// and does not grow with the fonts a user installs. The other fonts come in
// with WidenFontSet() (font_set_widening.h) when a text may need them. With a
// file missing the whole set is loaded at once, since the window then writes
// with a system sans.
class FontConfigurationLoad {
public:
    explicit FontConfigurationLoad(std::vector<std::string> windowFontFiles = {});
    ~FontConfigurationLoad();
    FontConfigurationLoad(const FontConfigurationLoad&) = delete;
    FontConfigurationLoad& operator=(const FontConfigurationLoad&) = delete;
    void Wait();

private:
    std::thread loader_;
};

// Whether the current configuration holds the window's own fonts only (after
// Wait(); false again once the set was widened).
bool FontSetRestricted();

// Makes the system's whole font set the current configuration's; false when
// it already was. Qt must read its font list again afterwards
// (font_set_widening.h does both).
bool LoadWholeFontSet();
