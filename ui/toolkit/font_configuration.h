#pragma once
#include <thread>

// Loads the system's font configuration on a thread of its own while the
// application connects to the window system. Every process that draws text
// reads it (dozens of XML files, the font caches) before its first character,
// and it needs nothing of Qt: the two can go side by side. Wait() returns when
// it is loaded; it must be called before the first font is made, or Qt would
// read the configuration a second time.
class FontConfigurationLoad {
public:
    FontConfigurationLoad();
    ~FontConfigurationLoad();
    FontConfigurationLoad(const FontConfigurationLoad&) = delete;
    FontConfigurationLoad& operator=(const FontConfigurationLoad&) = delete;
    void Wait();

private:
    std::thread loader_;
};
