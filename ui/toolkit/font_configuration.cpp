#include "ui/toolkit/font_configuration.h"

#include <fontconfig/fontconfig.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <system_error>
#include <utility>

namespace {

std::atomic<bool> restricted{false};

bool AllReadable(const std::vector<std::string>& files) {
    return !files.empty() &&
           std::all_of(files.begin(), files.end(), [](const std::string& file) { return access(file.c_str(), R_OK) == 0; });
}

// The configuration files as every program reads them (FONTCONFIG_FILE, the
// user's own files included) into a configuration whose set of system fonts
// was built before them, from no directory: reading the files then only notes
// their font directories, and fontconfig builds a set only for a
// configuration that has none, so this one never opens a font cache.
bool LoadRulesWithoutFonts() {
    FcConfig* config = FcConfigCreate();
    if (config == nullptr) return false;
    const bool made = FcConfigBuildFonts(config) == FcTrue &&
                      FcConfigParseAndLoad(config, nullptr, FcTrue) == FcTrue &&
                      FcConfigSetCurrent(config) == FcTrue;
    FcConfigDestroy(config);  // the current configuration holds its own reference
    return made;
}

void Load(const std::vector<std::string>& windowFontFiles) {
    if (AllReadable(windowFontFiles) && LoadRulesWithoutFonts()) {
        restricted = true;
        return;
    }
    FcInit();
}

}  // namespace

FontConfigurationLoad::FontConfigurationLoad(std::vector<std::string> windowFontFiles) {
    // A thread of its own would get a heap of its own too, and the configuration
    // would stay in it, pages apart from the main heap: one heap for all
    // threads is ample for a window program and keeps it in less memory.
    mallopt(M_ARENA_MAX, 1);
    try {
        loader_ = std::thread([files = std::move(windowFontFiles)] { Load(files); });
    } catch (const std::system_error&) {
        // No thread to spare: Qt loads the whole configuration itself when it needs it.
    }
}

FontConfigurationLoad::~FontConfigurationLoad() { Wait(); }

void FontConfigurationLoad::Wait() {
    if (loader_.joinable()) loader_.join();
}

bool FontSetRestricted() { return restricted; }

bool LoadWholeFontSet() {
    if (!restricted) return false;
    FcConfig* whole = FcInitLoadConfigAndFonts();
    if (whole == nullptr) return false;
    const bool made = FcConfigSetCurrent(whole) == FcTrue;
    FcConfigDestroy(whole);
    if (made) restricted = false;
    return made;
}
