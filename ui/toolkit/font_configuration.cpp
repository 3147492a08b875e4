#include "ui/toolkit/font_configuration.h"

#include <fontconfig/fontconfig.h>
#include <malloc.h>

#include <system_error>

FontConfigurationLoad::FontConfigurationLoad() {
    // A thread of its own would get a heap of its own too, and the configuration
    // would stay in it, pages apart from the main heap: one heap for all
    // threads is ample for a window program and keeps it in less memory.
    mallopt(M_ARENA_MAX, 1);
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
