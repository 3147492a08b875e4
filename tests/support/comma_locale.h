#pragma once
// A locale whose decimal separator is a comma (Polish), for programs started by
// a test: an installed one, or else one compiled into a temporary directory
// with localedef (from the Debian package "locales").
#include <string>
#include <utility>
#include <vector>

#include "support/fixture_files.h"

class CommaLocaleEnvironment {
public:
    CommaLocaleEnvironment();
    bool Available() const { return available_; }
    // LC_ALL, and LOCPATH when the locale was compiled here.
    std::vector<std::pair<std::string, std::string>> Variables() const { return variables_; }

private:
    TempDir dir_;
    bool available_ = false;
    std::vector<std::pair<std::string, std::string>> variables_;
};
