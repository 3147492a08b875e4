#include "core/class_request.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "catalogues/catalogue_tables.h"

namespace {

struct ToleranceClass {
    std::string Letter;
    std::string Grade;
};

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool Contains(const std::vector<std::string>& entries, std::string_view text) {
    return std::find(entries.begin(), entries.end(), text) != entries.end();
}

// The catalogue's full lists of one side, read once: a batch parses a class
// for every line, and the lists never change while the program runs.
struct SideClasses {
    std::vector<std::string> Letters;
    std::vector<std::vector<std::string>> Grades;  // of each letter, in the same order
    // The places in Letters of the letters that begin with each byte, in
    // their order there: a class is compared with the few that can be it.
    std::array<std::vector<std::size_t>, 256> ByFirstByte;
};

SideClasses ReadSide(std::uint8_t hole) {
    SideClasses side;
    side.Letters = DeviationLetters(hole, FilterLevel::Full);
    for (std::size_t i = 0; i < side.Letters.size(); ++i) {
        const std::string& letter = side.Letters[i];
        side.Grades.push_back(Grades(hole, FilterLevel::Full, letter));
        if (!letter.empty()) side.ByFirstByte[static_cast<unsigned char>(letter.front())].push_back(i);
    }
    return side;
}

// The place of Letter in the side's list, as std::find would find it.
std::optional<std::size_t> LetterPlace(const SideClasses& side, std::string_view letter) {
    if (letter.empty()) {
        const auto found = std::find(side.Letters.begin(), side.Letters.end(), letter);
        if (found == side.Letters.end()) return std::nullopt;
        return static_cast<std::size_t>(found - side.Letters.begin());
    }
    for (const std::size_t place : side.ByFirstByte[static_cast<unsigned char>(letter.front())]) {
        if (side.Letters[place] == letter) return place;
    }
    return std::nullopt;
}

const SideClasses& ClassesOf(std::uint8_t hole) {
    static const SideClasses sides[2] = {ReadSide(0), ReadSide(1)};
    return sides[hole == 1 ? 1 : 0];
}

// A letter of the side followed by one of its grades, both as the full lists of
// the catalogue write them ("1" to "18", no sign, no leading zero).
std::optional<ToleranceClass> ParseClass(std::string_view text, std::uint8_t hole) {
    const auto letterEnd = std::find_if_not(text.begin(), text.end(), IsAsciiLetter);
    const auto gradeStart = static_cast<std::size_t>(letterEnd - text.begin());
    const std::string_view letter = text.substr(0, gradeStart);
    const std::string_view grade = text.substr(gradeStart);
    const SideClasses& side = ClassesOf(hole);
    const std::optional<std::size_t> place = LetterPlace(side, letter);
    if (!place || !Contains(side.Grades[*place], grade)) return std::nullopt;
    return ToleranceClass{std::string(letter), std::string(grade)};
}

bool IsGeneralClass(std::string_view text) {
    static const std::vector<std::string> classes = GeneralClasses();
    return Contains(classes, text);
}

}  // namespace

std::optional<ComputeRequest> ClassRequest(std::string SizeText, std::string_view Classes) {
    ComputeRequest request;
    request.SizeText = std::move(SizeText);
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
    if (IsGeneralClass(Classes)) {
        request.Mode = ComputeMode::GeneralTolerance;
        request.List1 = std::string(Classes);
        return request;
    }
    for (const std::uint8_t hole : {std::uint8_t{1}, std::uint8_t{0}}) {
        if (const auto single = ParseClass(Classes, hole)) {
            return SingleFieldRequest(std::move(request.SizeText), hole == 1, single->Letter, single->Grade);
        }
    }
    return std::nullopt;
}
