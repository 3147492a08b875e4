/*
 * Turns a size and a class text into a ComputeRequest, or nothing when the classes do not parse. A
 * slash decides for a fit; otherwise a general class is tried, then one hole or shaft class. The
 * size text is stored unread, so a caller may pass an empty one to test the classes alone.
 */
#include "cli/class_request.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "catalogues/catalogue_tables.h"

namespace {

constexpr int HighestGrade = 18;

struct ToleranceClass {
    std::string Letter;
    std::string Grade;
};

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// "1" to "18", written without a sign or a leading zero.
bool IsGrade(std::string_view text) {
    // The limit of two characters keeps std::stoi within range; "18" passes, while "19", "07" and
    // "123" do not.
    if (text.empty() || text.size() > 2 || text[0] == '0') return false;
    if (!std::all_of(text.begin(), text.end(), IsDigit)) return false;
    return std::stoi(std::string(text)) <= HighestGrade;
}

// A letter of the side (the catalogue's full list) followed by a grade.
std::optional<ToleranceClass> ParseClass(std::string_view text, std::uint8_t hole) {
    // The text parts at its first non-letter: "zc18" gives "zc" and "18". Without a digit the
    // grade is empty and IsGrade refuses it.
    const auto gradeStart = std::find_if_not(text.begin(), text.end(), IsAsciiLetter) - text.begin();
    const std::string letter(text.substr(0, static_cast<std::size_t>(gradeStart)));
    const std::string_view grade = text.substr(static_cast<std::size_t>(gradeStart));
    const std::vector<std::string> letters = DeviationLetters(hole, FilterLevel::Full);
    if (std::find(letters.begin(), letters.end(), letter) == letters.end() || !IsGrade(grade)) {
        return std::nullopt;
    }
    return ToleranceClass{letter, std::string(grade)};
}

bool IsGeneralClass(std::string_view text) {
    const std::vector<std::string> classes = GeneralClasses();
    return std::find(classes.begin(), classes.end(), text) != classes.end();
}

}  // namespace

std::optional<ComputeRequest> ClassRequest(std::string SizeText, std::string_view Classes) {
    ComputeRequest request;
    request.SizeText = std::move(SizeText);
    // Only the first slash parts the sides, so in "H7/g6/x" the shaft's grade would be "6/x",
    // which fails.
    const std::size_t slash = Classes.find('/');
    if (slash != std::string_view::npos) {
        const auto hole = ParseClass(Classes.substr(0, slash), 1);
        const auto shaft = ParseClass(Classes.substr(slash + 1), 0);
        if (!hole || !shaft) return std::nullopt;
        request.Mode = ComputeMode::ArbitraryFit;
        request.List1 = hole->Letter;
        request.List2 = hole->Grade;
        request.List3 = shaft->Letter;
        request.List4 = shaft->Grade;
        return request;
    }
    // A general class such as "m" has no grade, so ParseClass could not accept it.
    if (IsGeneralClass(Classes)) {
        request.Mode = ComputeMode::GeneralTolerance;
        request.List1 = std::string(Classes);
        return request;
    }
    // Case picks the side: "H7" matches as a hole, "h7" only in the second round as a shaft.
    for (const std::uint8_t hole : {std::uint8_t{1}, std::uint8_t{0}}) {
        if (const auto single = ParseClass(Classes, hole)) {
            request.Mode = ComputeMode::SingleField;
            request.FirstOption = hole == 1;
            request.SecondOption = hole == 0;
            request.List1 = single->Letter;
            request.List2 = single->Grade;
            return request;
        }
    }
    return std::nullopt;
}
