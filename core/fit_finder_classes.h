#pragma once
// The tolerance classes of the catalogue as the fit finder weighs them. Each
// side's classes are numbered once, letter by letter in the catalogue's list
// order and grade by grade (1 to 18), and everything a search asks of a class
// is held beside its number: its designation, the place of that text among
// the side's designations in text order ("H10" before "H7"), its level in the
// catalogue's filters, whether its letter is its side's basic one (H, h). The
// recommended fits of both systems are a table of hole and shaft numbers.
//
// Built once, from the catalogue's own lists (catalogues/catalogue_tables.h),
// so that a search compares and orders numbers and reads no list of texts.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

// How far a class goes in the catalogue's filters.
enum class ClassLevel : std::uint8_t { Full, Normal, Preferred };

inline constexpr int FinderGradeCount = 18;  // grades 1 to 18 of every letter

// The place of a designation among its side's in text order fits in this many
// bits (a side has at most 2^TextOrderBits classes).
inline constexpr int TextOrderBits = 10;

struct CatalogueClass {
    std::array<char, 2> Letter{};        // "H", "js": the first LetterLength characters
    std::uint8_t LetterLength = 0;
    std::uint8_t Grade = 0;              // 1 to 18
    std::array<char, 4> Designation{};   // "ZC18" at most
    std::uint8_t DesignationLength = 0;
    std::uint16_t TextOrder = 0;         // 0 for the side's first designation in text order
    ClassLevel Level = ClassLevel::Full;
    bool BasicLetter = false;            // H of the holes, h of the shafts

    std::string_view LetterText() const { return {Letter.data(), LetterLength}; }
    std::string_view DesignationText() const { return {Designation.data(), DesignationLength}; }
};

// One side's classes: number LetterIndex * FinderGradeCount + Grade - 1.
class CatalogueSide {
public:
    explicit CatalogueSide(std::uint8_t Hole);

    std::uint8_t Hole() const { return hole_; }
    std::size_t LetterCount() const { return letterCount_; }
    std::size_t ClassCount() const { return classes_.size(); }
    std::size_t BasicLetterIndex() const { return basicLetter_; }
    const CatalogueClass& operator[](std::size_t Number) const { return classes_[Number]; }
    static std::size_t NumberOf(std::size_t LetterIndex, int Grade) {
        return LetterIndex * FinderGradeCount + static_cast<std::size_t>(Grade - 1);
    }

    // The index of a record's letter (its first Length bytes) in the side's
    // list; -1 for a letter the list does not hold, which no lookup of the
    // catalogue's classes matches (the case of the letter counts, as it does
    // for the lookup).
    int LetterIndexOf(const char* Letter, std::uint8_t Length) const {
        const int first = static_cast<unsigned char>(Letter[0]) - caseBase_;
        if (first < 0 || first >= AlphabetSize) return -1;
        int second = 0;
        if (Length == 2) {
            second = static_cast<unsigned char>(Letter[1]) - caseBase_;
            if (second < 0 || second >= AlphabetSize) return -1;
            ++second;
        } else if (Length != 1) {
            return -1;
        }
        return letterSlots_[static_cast<std::size_t>(first * (AlphabetSize + 1) + second)];
    }
    // The number of a designation such as "H7"; -1 for none of the side's.
    int NumberOfDesignation(std::string_view Designation) const;

private:
    // A letter of one or two characters of the side's case: a slot per first
    // character and second character (or none).
    static constexpr int AlphabetSize = 26;

    std::uint8_t hole_;
    int caseBase_;
    std::size_t letterCount_ = 0;
    std::size_t basicLetter_ = 0;
    std::vector<CatalogueClass> classes_;
    std::array<std::int8_t, AlphabetSize*(AlphabetSize + 1)> letterSlots_{};
};

struct FinderCatalogue {
    FinderCatalogue();

    CatalogueSide Holes;
    CatalogueSide Shafts;

    // The shafts a hole makes a recommended fit with ("pas. normalne", either
    // system), one bit per shaft number.
    const std::uint64_t* RecommendedRow(std::size_t HoleNumber) const {
        return recommended_.data() + HoleNumber * rowWords_;
    }
    static bool Holds(const std::uint64_t* Row, std::size_t ShaftNumber) {
        return (Row[ShaftNumber / 64] >> (ShaftNumber % 64) & 1) != 0;
    }

private:
    std::size_t rowWords_ = 0;
    std::vector<std::uint64_t> recommended_;
};

// The program's, built at its first search (a program that never searches,
// pasmir-calc computing one fit, pays nothing for it); a search takes it once
// and hands it down, so its loops read plain numbers.
const FinderCatalogue& FinderClasses();
