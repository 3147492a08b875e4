#include "core/decimal_separator.h"

#include <langinfo.h>
#include <locale.h>

#include <cctype>
#include <cstdlib>
#include <optional>

namespace {

constexpr std::string_view Point = ".";
constexpr std::string_view Comma = ",";
// The Arabic decimal separator U+066B of the regional data: the size box reads
// only a comma or a point, and with Latin digits these locales write a point.
constexpr std::string_view ArabicSeparator = Point;

// One rule of the table. Language and Territory are compared exactly with text whose case is
// already converted, so an entry written in the other case would never match.
struct LocaleSeparator {
    std::string_view Language;   // lower case
    std::string_view Territory;  // upper case; empty: the language's own
    std::string_view Separator;
};

// The languages whose separator is not a point, or that have a territory that
// differs from the language, as the regional data of the window's toolkit has
// them; every other language writes a point.
constexpr LocaleSeparator Separators[] = {
    {"af", "", Comma}, {"agq", "", Comma}, {"ar", "", ArabicSeparator}, {"ar", "AE", Point}, {"ar", "DZ", Comma},
    {"ar", "EH", Point}, {"ar", "LY", Comma}, {"ar", "MA", Comma}, {"ar", "TN", Comma}, {"ast", "", Comma},
    {"az", "", Comma}, {"az", "IR", Point}, {"bas", "", Comma}, {"be", "", Comma}, {"bg", "", Comma},
    {"br", "", Comma}, {"bs", "", Comma}, {"ca", "", Comma}, {"ckb", "", ArabicSeparator}, {"cs", "", Comma},
    {"da", "", Comma}, {"de", "", Comma}, {"de", "CH", Point}, {"de", "LI", Point}, {"dsb", "", Comma},
    {"dua", "", Comma}, {"dyo", "", Comma}, {"el", "", Comma}, {"en", "", Point}, {"en", "AT", Comma},
    {"en", "BE", Comma}, {"en", "DE", Comma}, {"en", "DK", Comma}, {"en", "FI", Comma}, {"en", "NL", Comma},
    {"en", "SE", Comma}, {"en", "SI", Comma}, {"en", "ZA", Comma}, {"eo", "", Comma}, {"es", "", Comma},
    {"es", "419", Point}, {"es", "BR", Point}, {"es", "BZ", Point}, {"es", "CU", Point}, {"es", "DO", Point},
    {"es", "GT", Point}, {"es", "HN", Point}, {"es", "MX", Point}, {"es", "NI", Point}, {"es", "PA", Point},
    {"es", "PE", Point}, {"es", "PR", Point}, {"es", "SV", Point}, {"es", "US", Point}, {"et", "", Comma},
    {"eu", "", Comma}, {"ewo", "", Comma}, {"fa", "", ArabicSeparator}, {"ff", "", Comma}, {"fi", "", Comma},
    {"fo", "", Comma}, {"fr", "", Comma}, {"fur", "", Comma}, {"fy", "", Comma}, {"gl", "", Comma},
    {"hr", "", Comma}, {"hsb", "", Comma}, {"hu", "", Comma}, {"hy", "", Comma}, {"ia", "", Comma},
    {"id", "", Comma}, {"is", "", Comma}, {"it", "", Comma}, {"it", "CH", Point}, {"jgo", "", Comma},
    {"jv", "", Comma}, {"ka", "", Comma}, {"kab", "", Comma}, {"kea", "", Comma}, {"kgp", "", Comma},
    {"kk", "", Comma}, {"kkj", "", Comma}, {"kl", "", Comma}, {"km", "", Comma}, {"ks", "", ArabicSeparator},
    {"ksf", "", Comma}, {"ksh", "", Comma}, {"ku", "", Comma}, {"ky", "", Comma}, {"lb", "", Comma},
    {"ln", "", Comma}, {"lo", "", Comma}, {"lrc", "", ArabicSeparator}, {"lt", "", Comma}, {"lu", "", Comma},
    {"lv", "", Comma}, {"mgh", "", Comma}, {"mk", "", Comma}, {"ms", "", Point}, {"ms", "BN", Comma},
    {"ms", "ID", Comma}, {"mua", "", Comma}, {"mzn", "", ArabicSeparator}, {"nb", "", Comma}, {"nds", "", Comma},
    {"nl", "", Comma}, {"nmg", "", Comma}, {"nn", "", Comma}, {"nnh", "", Comma}, {"os", "", Comma},
    {"pa", "", Point}, {"pa", "PK", ArabicSeparator}, {"pl", "", Comma}, {"ps", "", ArabicSeparator},
    {"pt", "", Comma}, {"qu", "", Point}, {"qu", "BO", Comma}, {"rn", "", Comma}, {"ro", "", Comma},
    {"ru", "", Comma}, {"rw", "", Comma}, {"sah", "", Comma}, {"sc", "", Comma}, {"sd", "", ArabicSeparator},
    {"sd", "IN", Point}, {"se", "", Comma}, {"seh", "", Comma}, {"sg", "", Comma}, {"shi", "", Comma},
    {"sk", "", Comma}, {"sl", "", Comma}, {"smn", "", Comma}, {"sq", "", Comma}, {"sr", "", Comma},
    {"su", "", Comma}, {"sv", "", Comma}, {"sw", "", Point}, {"sw", "CD", Comma}, {"tg", "", Comma},
    {"tk", "", Comma}, {"tr", "", Comma}, {"tt", "", Comma}, {"tzm", "", Comma}, {"uk", "", Comma},
    {"ur", "", Point}, {"ur", "IN", ArabicSeparator}, {"uz", "", Comma}, {"uz", "AF", ArabicSeparator},
    {"vi", "", Comma}, {"wae", "", Comma}, {"wo", "", Comma}, {"yav", "", Comma}, {"yrl", "", Comma},
    {"zgh", "", Comma},
};

// Locale names are matched whatever their case, as the toolkit matches them.
std::string Converted(std::string_view text, int (*convert)(int)) {
    std::string converted(text);
    // The cast to unsigned char is needed because the cctype functions are undefined for negative
    // values other than EOF, which a byte above 127 can be where char is signed.
    for (char& c : converted) c = static_cast<char>(convert(static_cast<unsigned char>(c)));
    return converted;
}

// The radix character of an installed locale of this name, read without
// touching the process's locale; none when no such locale is installed.
// (glibc's newlocale keeps its copy of LOCPATH, when that is set, on every
// call; the sanitizer build is told so below.)
std::optional<std::string_view> InstalledSeparator(const std::string& name) {
    // An empty name would ask for the environment's locale, not a named one.
    if (name.empty()) return std::nullopt;
    const locale_t numeric = ::newlocale(LC_NUMERIC_MASK, name.c_str(), static_cast<locale_t>(nullptr));
    if (numeric == static_cast<locale_t>(nullptr)) return std::nullopt;
    const char* radix = ::nl_langinfo_l(RADIXCHAR, numeric);
    const bool comma = radix != nullptr && std::string_view(radix) == Comma;
    ::freelocale(numeric);
    return comma ? Comma : Point;
}

}  // namespace

std::string_view DecimalSeparatorOf(std::string_view LocaleName) {
    const std::string name(LocaleName);
    if (const auto installed = InstalledSeparator(name)) return *installed;
    // The window's toolkit names a locale without its code set ("pl_PL").
    if (name.find_first_of(".@") == std::string::npos) {
        if (const auto installed = InstalledSeparator(name + ".UTF-8")) return *installed;
    }
    return DecimalSeparatorOfName(LocaleName);
}

std::string_view DecimalSeparatorOfName(std::string_view LocaleName) {
    // language[_TERRITORY][.codeset][@modifier]; a '-' also parts them ("pl-PL").
    const std::string_view name = LocaleName.substr(0, LocaleName.find_first_of(".@"));
    const std::size_t part = name.find_first_of("_-");
    const std::string language = Converted(name.substr(0, part), std::tolower);
    const std::string territory =
        part == std::string_view::npos ? std::string() : Converted(name.substr(part + 1), std::toupper);
    std::string_view separator = Point;
    for (const LocaleSeparator& entry : Separators) {
        if (entry.Language != language) continue;
        if (entry.Territory.empty()) separator = entry.Separator;
        if (!territory.empty() && entry.Territory == territory) return entry.Separator;
    }
    return separator;
}

std::string NumericLocaleName() {
    for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0') return value;
    }
    return "C";
}

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
// The one allocation glibc 2.36's newlocale never frees: its list of the
// directories of LOCPATH (locale/newlocale.c, made with argz_create_sep and
// argz_add_sep), made on every call while LOCPATH is set, as the tests set it
// for the locales they compile. Not a leak of this program's.
extern "C" const char* __lsan_default_suppressions() { return "leak:argz_create_sep\nleak:argz_add_sep\n"; }
#endif
#endif
