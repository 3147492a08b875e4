#include "core/fit_finder_classes.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <stdexcept>
#include <string>

#include "catalogues/catalogue_tables.h"

namespace {

// The catalogue is this program's own: a list these tables cannot hold is a
// fault of the build, met by every search and every test.
[[noreturn]] void RefuseCatalogue(const std::string& why) {
    throw std::logic_error("the fit finder cannot number the catalogue's classes: " + why);
}

// The grades 1 to 18 in the text order of their numbers: "1" "10" ... "18" "2" ... "9".
constexpr std::array<std::uint8_t, FinderGradeCount> GradesInTextOrder = {1,  10, 11, 12, 13, 14, 15, 16, 17,
                                                                           18, 2,  3,  4,  5,  6,  7,  8,  9};

// Marks the grades a catalogue list holds ("6 7 8") as of that level at least.
void Mark(std::array<ClassLevel, FinderGradeCount + 1>& levels, const std::vector<std::string>& grades,
          ClassLevel level) {
    for (const std::string& grade : grades) {
        int number = 0;
        for (const char digit : grade) number = number * 10 + (digit - '0');
        if (number < 1 || number > FinderGradeCount) RefuseCatalogue("the grade " + grade);
        levels[static_cast<std::size_t>(number)] = std::max(levels[static_cast<std::size_t>(number)], level);
    }
}

}  // namespace

// Kept cheap: every catalogue list is read once, and the text order follows
// from the letters' own order.
CatalogueSide::CatalogueSide(std::uint8_t Hole) : hole_(Hole), caseBase_(Hole != 0 ? 'A' : 'a') {
    letterSlots_.fill(-1);
    const std::vector<std::string> letters = DeviationLetters(Hole, FilterLevel::Full);
    const std::string basic = Hole != 0 ? "H" : "h";
    letterCount_ = letters.size();
    if (letterCount_ * FinderGradeCount > (std::size_t{1} << TextOrderBits) || letterCount_ > 127) {
        RefuseCatalogue("too many letters");
    }
    classes_.resize(letterCount_ * FinderGradeCount);
    bool basicFound = false;
    for (std::size_t index = 0; index < letterCount_; ++index) {
        const std::string& letter = letters[index];
        if (letter.empty() || letter.size() > 2) RefuseCatalogue("a letter of " + std::to_string(letter.size()));
        // Not yet a slot of a letter (-1), and a letter of the side's case.
        const int slot = LetterIndexOf(letter.data(), static_cast<std::uint8_t>(letter.size()));
        const int first = static_cast<unsigned char>(letter[0]) - caseBase_;
        const int second = letter.size() == 2 ? static_cast<unsigned char>(letter[1]) - caseBase_ + 1 : 0;
        if (slot != -1 || first < 0 || first >= AlphabetSize || second < 0 || second > AlphabetSize) {
            RefuseCatalogue("the letter " + letter);
        }
        letterSlots_[static_cast<std::size_t>(first * (AlphabetSize + 1) + second)] = static_cast<std::int8_t>(index);
        if (letter == basic) {
            basicLetter_ = index;
            basicFound = true;
        }
        std::array<ClassLevel, FinderGradeCount + 1> levels{};
        Mark(levels, Grades(Hole, FilterLevel::Normal, letter), ClassLevel::Normal);
        Mark(levels, Grades(Hole, FilterLevel::Preferred, letter), ClassLevel::Preferred);
        for (int grade = 1; grade <= FinderGradeCount; ++grade) {
            CatalogueClass& c = classes_[NumberOf(index, grade)];
            c.LetterLength = static_cast<std::uint8_t>(letter.size());
            std::copy(letter.begin(), letter.end(), c.Letter.begin());
            c.Grade = static_cast<std::uint8_t>(grade);
            std::copy(letter.begin(), letter.end(), c.Designation.begin());
            std::size_t length = letter.size();
            if (grade >= 10) c.Designation[length++] = static_cast<char>('0' + grade / 10);
            c.Designation[length++] = static_cast<char>('0' + grade % 10);
            c.DesignationLength = static_cast<std::uint8_t>(length);
            c.Level = levels[static_cast<std::size_t>(grade)];
            c.BasicLetter = letter == basic;
        }
    }
    if (!basicFound) RefuseCatalogue("no letter " + basic);
    // The designations' texts in order, as std::string compares them: a digit
    // sorts before every letter, so the letters' texts decide ("C18" before
    // "CD1", "H9" before "JS1"), and within a letter the grades' texts.
    std::vector<std::size_t> lettersByText(letterCount_);
    std::iota(lettersByText.begin(), lettersByText.end(), std::size_t{0});
    std::sort(lettersByText.begin(), lettersByText.end(),
              [&letters](std::size_t a, std::size_t b) { return letters[a] < letters[b]; });
    std::uint16_t place = 0;
    for (const std::size_t letter : lettersByText) {
        for (const std::uint8_t grade : GradesInTextOrder) classes_[NumberOf(letter, grade)].TextOrder = place++;
    }
}

int CatalogueSide::NumberOfDesignation(std::string_view Designation) const {
    const std::size_t digits = Designation.find_first_of("0123456789");
    if (digits == 0 || digits == std::string_view::npos || digits > 2) return -1;
    const int letter = LetterIndexOf(Designation.data(), static_cast<std::uint8_t>(digits));
    if (letter < 0) return -1;
    int grade = 0;
    for (const char digit : Designation.substr(digits)) {
        if (digit < '0' || digit > '9') return -1;
        grade = grade * 10 + (digit - '0');
        if (grade > FinderGradeCount) return -1;
    }
    if (grade < 1) return -1;
    return static_cast<int>(NumberOf(static_cast<std::size_t>(letter), grade));
}

FinderCatalogue::FinderCatalogue() : Holes(1), Shafts(0) {
    rowWords_ = (Shafts.ClassCount() + 63) / 64;
    recommended_.assign(Holes.ClassCount() * rowWords_, 0);
    const auto recommend = [this](std::string_view hole, std::string_view shaft) {
        const int h = Holes.NumberOfDesignation(hole);
        const int s = Shafts.NumberOfDesignation(shaft);
        // A fit of a class beyond the letters and grades searched is never a candidate.
        if (h < 0 || s < 0) return;
        const auto shaftNumber = static_cast<std::size_t>(s);
        recommended_[static_cast<std::size_t>(h) * rowWords_ + shaftNumber / 64] |= std::uint64_t{1}
                                                                                    << (shaftNumber % 64);
    };
    for (const std::uint8_t holeBasis : {std::uint8_t{1}, std::uint8_t{0}}) {
        for (const std::string& basic : BaseFields(holeBasis, 0)) {
            for (const std::string& mating : MatingFields(holeBasis, 0, basic)) {
                if (holeBasis != 0) {
                    recommend(basic, mating);
                } else {
                    recommend(mating, basic);
                }
            }
        }
    }
}

const FinderCatalogue& FinderClasses() {
    static const FinderCatalogue catalogue;
    return catalogue;
}
