#include "support/comma_locale.h"

#include <clocale>
#include <cstdlib>
#include <string>

namespace {

constexpr const char* LocaleName = "pl_PL.UTF-8";

bool IsInstalled(const char* name) {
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
