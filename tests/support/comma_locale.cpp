/*
 * Looks for the Polish locale on the system and, failing that, compiles it into a temporary
 * directory. The outcome is kept as environment variables, which a test can hand to a child
 * process. The in-process guard applies LOCPATH from them and switches its own locale, then puts
 * both back when destroyed.
 */
#include "support/comma_locale.h"

#include <clocale>
#include <cstdlib>
#include <string>

namespace {

constexpr const char* LocaleName = "pl_PL.UTF-8";

bool IsInstalled(const char* name) {
    // Copied into a string because a later setlocale may overwrite the text the returned pointer
    // refers to.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    const bool installed = std::setlocale(LC_ALL, name) != nullptr;
    std::setlocale(LC_ALL, previous.c_str());
    return installed;
}

}  // namespace

CommaLocaleEnvironment::CommaLocaleEnvironment() {
    if (IsInstalled(LocaleName)) {
        available_ = true;
        variables_ = {{"LC_ALL", LocaleName}};
        return;
    }
    const std::string command =
        "localedef -i pl_PL -f UTF-8 '" + dir_.File(LocaleName) + "' >/dev/null 2>&1";
    available_ = std::system(command.c_str()) == 0;
    if (available_) variables_ = {{"LC_ALL", LocaleName}, {"LOCPATH", dir_.Path().string()}};
}

ProcessCommaLocale::ProcessCommaLocale() : previousLocale_(std::setlocale(LC_ALL, nullptr)) {
    // Saved before the early return, since the destructor restores or unsets LOCPATH even when no
    // locale was available.
    if (const char* locpath = std::getenv("LOCPATH")) previousLocpath_ = locpath;
    if (!locale_.Available()) return;
    // glibc reads LOCPATH at each setlocale, so it is set first.
    for (const auto& [name, value] : locale_.Variables()) {
        if (name == "LOCPATH") ::setenv("LOCPATH", value.c_str(), 1);
    }
    std::setlocale(LC_ALL, LocaleName);
}

ProcessCommaLocale::~ProcessCommaLocale() {
    std::setlocale(LC_ALL, previousLocale_.c_str());
    if (previousLocpath_) {
        ::setenv("LOCPATH", previousLocpath_->c_str(), 1);
    } else {
        ::unsetenv("LOCPATH");
    }
}

bool ProcessCommaLocale::Active() const { return std::string(std::localeconv()->decimal_point) == ","; }
