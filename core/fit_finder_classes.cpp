#include "core/fit_finder_classes.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>
#include <string>

#include "catalogues/catalogue_tables.h"

namespace {

bool Lists(const std::vector<std::string>& entries, const std::string& entry) {
    return std::find(entries.begin(), entries.end(), entry) != entries.end();
}

ClassLevel LevelIn(std::uint8_t hole, const std::string& letter, int grade) {
    const std::string gradeText = std::to_string(grade);
    if (Lists(Grades(hole, FilterLevel::Preferred, letter), gradeText)) return ClassLevel::Preferred;
    if (Lists(Grades(hole, FilterLevel::Normal, letter), gradeText)) return ClassLevel::Normal;
    return ClassLevel::Full;
}

// The catalogue is this program's own: a list these tables cannot hold is a
// fault of the build, met by every search and every test.
[[noreturn]] void RefuseCatalogue(const std::string& why) {
    throw std::logic_error("the fit finder cannot number the catalogue's classes: " + why);
}

}  // namespace

CatalogueSide::CatalogueSide(std::uint8_t Hole) : hole_(Hole), caseBase_(Hole != 0 ? 'A' : 'a') {
    letterSlots_.fill(-1);
    const std::vector<std::string> letters = DeviationLetters(Hole, FilterLevel::Full);
    const std::string basic = Hole != 0 ? "H" : "h";
    letterCount_ = letters.size();
    if (letterCount_ * FinderGradeCount > (std::size_t{1} << TextOrderBits) || letterCount_ > 127) {
        RefuseCatalogue("too many letters");
    }
    classes_.resize(letterCount_ * FinderGradeCount);
    for (std::size_t index = 0; index < letterCount_; ++index) {
        const std::string& letter = letters[index];
        if (letter.empty() || letter.size() > 2) RefuseCatalogue("a letter of " + std::to_string(letter.size()));
        const int slot = LetterIndexOf(letter.data(), static_cast<std::uint8_t>(letter.size()));
        // Not yet a slot of a letter (-1), and a letter of the side's case.
        const int first = static_cast<unsigned char>(letter[0]) - caseBase_;
        const int second = letter.size() == 2 ? static_cast<unsigned char>(letter[1]) - caseBase_ + 1 : 0;
        if (slot != -1 || first < 0 || first >= AlphabetSize || second < 0 || second > AlphabetSize) {
            RefuseCatalogue("the letter " + letter);
        }
        letterSlots_[static_cast<std::size_t>(first * (AlphabetSize + 1) + second)] = static_cast<std::int8_t>(index);
        if (letter == basic) basicLetter_ = index;
        for (int grade = 1; grade <= FinderGradeCount; ++grade) {
            CatalogueClass& c = classes_[NumberOf(index, grade)];
            c.LetterLength = static_cast<std::uint8_t>(letter.size());
            std::copy(letter.begin(), letter.end(), c.Letter.begin());
            c.Grade = static_cast<std::uint8_t>(grade);
            const std::string designation = letter + std::to_string(grade);
            c.DesignationLength = static_cast<std::uint8_t>(designation.size());
            std::copy(designation.begin(), designation.end(), c.Designation.begin());
            c.Level = LevelIn(Hole, letter, grade);
            c.BasicLetter = letter == basic;
        }
    }
    if (classes_[NumberOf(basicLetter_, 1)].LetterText() != basic) RefuseCatalogue("no letter " + basic);
    // The designations' texts in order, as std::string compares them.
    std::vector<std::size_t> byText(classes_.size());
    std::iota(byText.begin(), byText.end(), std::size_t{0});
    std::sort(byText.begin(), byText.end(), [this](std::size_t a, std::size_t b) {
        return classes_[a].DesignationText() < classes_[b].DesignationText();
    });
    for (std::size_t place = 0; place < byText.size(); ++place) {
        classes_[byText[place]].TextOrder = static_cast<std::uint16_t>(place);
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

const FinderCatalogue FinderClasses;
