#pragma once
// A locale whose decimal separator is a comma (Polish): an installed one, or
// else one compiled into a temporary directory with localedef (from the Debian
// package "locales"). For programs a test starts, or for the test itself.
#include <optional>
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

// While alive, this process runs in the comma locale; the locale and LOCPATH
// it had before are restored at the end.
class ProcessCommaLocale {
public:
    ProcessCommaLocale();
    ~ProcessCommaLocale();
    ProcessCommaLocale(const ProcessCommaLocale&) = delete;
    ProcessCommaLocale& operator=(const ProcessCommaLocale&) = delete;
    // The process's decimal separator is a comma now.
    bool Active() const;

private:
    CommaLocaleEnvironment locale_;
    std::string previousLocale_;
    std::optional<std::string> previousLocpath_;
};
