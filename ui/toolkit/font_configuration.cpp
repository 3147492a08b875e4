#include "ui/toolkit/font_configuration.h"

#include <fontconfig/fontconfig.h>

#include <system_error>

FontConfigurationLoad::FontConfigurationLoad() {
    try {
        loader_ = std::thread([] { FcInit(); });
    } catch (const std::system_error&) {
        // No thread to spare: Qt loads the configuration itself when it needs it.
    }
}

FontConfigurationLoad::~FontConfigurationLoad() { Wait(); }

void FontConfigurationLoad::Wait() {
    if (loader_.joinable()) loader_.join();
}
