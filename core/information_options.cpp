/*
 * Compares the arguments in order and answers at the first exact match, so with both options given
 * the earlier one wins and "--help=x" is passed over.
 */
#include "core/information_options.h"

#include <string_view>

namespace {

constexpr std::string_view kHelp =
    "Usage: pasmir [--help | --version] [Qt options]\n"
    "ISO limits and fits calculator (ISO 286, ISO 2768-1). Opens a window in which\n"
    "a nominal size with a tolerance class, a fit or a general-tolerance class\n"
    "gives the limit deviations, the tolerances, the limit sizes and the clearance\n"
    "or interference.\n"
    "\n"
    "  --help     print this help and exit\n"
    "  --version  print the version and exit\n"
    "\n"
    "Other arguments go to the Qt toolkit (for example -platform NAME); the program\n"
    "itself reads none.\n"
    "\n"
    "The data files pasmir.dan and t_ogolne.dan are read from the directory of the\n"
    "executable (when installed, <prefix>/lib/pasmir/).\n"
    "Environment: LC_ALL, LC_NUMERIC and LANG choose the decimal separator of the\n"
    "results; QT_SCALE_FACTOR scales the window.\n"
    "See pasmir(1) and the README for more.\n";

}  // namespace

std::optional<std::string> InformationText(int argc, const char* const* argv) {
    // A null entry ends the scan just as argc does, because a string_view must not be built from a
    // null pointer.
    for (int i = 1; i < argc && argv[i] != nullptr; ++i) {
        const std::string_view argument = argv[i];
        // "pasmir -- --help" therefore gives nothing.
        if (argument == "--") break;
        if (argument == "--help") return std::string(kHelp);
        // PASMIR_VERSION has to be a string literal: it is joined to its neighbours at compile
        // time.
        if (argument == "--version") return std::string("pasmir " PASMIR_VERSION "\n");
    }
    return std::nullopt;
}
