/*
 * Builds the files and surroundings that tests of the data-file code run in. Records are made
 * field by field, encoded and written back to back, and a record can later be found in the raw
 * bytes by its key. Scoped objects handle the rest: a temporary directory, the switch for checking
 * bound files, and file access as an ordinary user. Each undoes its change in its destructor, so
 * they belong on the stack of the test.
 */
#include "support/fixture_files.h"

#include "engine/data_files.h"

#include <sys/fsuid.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {
// The tests bind small data files of their own, which the build's digests do
// not describe; a test of that check turns it on (CheckingBoundDataFiles).
const bool FixturesAccepted = [] {
    // Runs during static initialisation, so a test program that links this in needs no call to
    // turn the check off.
    CheckBoundDataFiles = false;
    return true;
}();
}  // namespace

// The former value is saved rather than assumed to be false, so guards can nest: an inner one
// restores true, the outermost one false.
CheckingBoundDataFiles::CheckingBoundDataFiles() : saved_(CheckBoundDataFiles) { CheckBoundDataFiles = true; }
CheckingBoundDataFiles::~CheckingBoundDataFiles() { CheckBoundDataFiles = saved_; }

TempDir::TempDir() {
    std::random_device device;
    for (int attempt = 0; attempt < 100; ++attempt) {
        fs::path candidate = fs::temp_directory_path() / ("pasmir-test-" + std::to_string(device()));
        // create_directory returns false when the directory already exists, so a name in use leads
        // to another random number and a directory is never shared. Other errors, such as a
        // missing parent, throw at once.
        if (fs::create_directory(candidate)) {
            path_ = candidate;
            return;
        }
    }
    throw std::runtime_error("cannot create a temporary directory");
}

TempDir::~TempDir() {
    std::error_code ignored;
    // Tests may have taken permissions away; give them back so that removal works.
    for (auto it = fs::recursive_directory_iterator(path_, ignored); it != fs::recursive_directory_iterator();
         it.increment(ignored)) {
        // A directory gets its permissions back while the iterator stands on it, before increment
        // tries to open it. Changing them later would leave a locked directory's contents
        // unreached.
        fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    }
    // The error_code overload reports failure without throwing, which a destructor must not do.
    fs::remove_all(path_, ignored);
}

ToleranceRecord MakeToleranceRecord(std::uint8_t hole, std::uint8_t grade, const std::string& letter,
                                    std::uint8_t range, std::int32_t upper, std::int32_t lower) {
    ToleranceRecord record;
    record.Hole = hole;
    record.Grade = grade;
    // The length is that of the whole text, while the loop below copies only as many characters as
    // Letter holds.
    record.LetterLength = static_cast<std::uint8_t>(letter.size());
    for (std::size_t i = 0; i < letter.size() && i < record.Letter.size(); ++i) record.Letter[i] = letter[i];
    record.RangeIndex = range;
    record.Upper = upper;
    record.Lower = lower;
    return record;
}

GeneralRecord MakeGeneralRecord(char classLetter, std::uint8_t range, std::int32_t deviation) {
    GeneralRecord record;
    record.ClassLetterLength = 1;
    record.ClassLetter = classLetter;
    record.RangeIndex = range;
    record.Deviation = deviation;
    return record;
}

std::size_t OffsetOfToleranceRecord(const std::vector<std::uint8_t>& bytes, std::uint8_t hole, std::uint8_t grade,
                                    const std::string& letter, std::uint8_t range) {
    // Steps a whole record at a time and ignores an incomplete one at the end. The key sits in
    // bytes 0 to 5: hole, grade, letter count, two letters, range. For "H" the count must be 1 and
    // only byte 3 is compared, so byte 4 may hold anything.
    for (std::size_t at = 0; at + ToleranceRecordSize <= bytes.size(); at += ToleranceRecordSize) {
        const std::uint8_t* r = bytes.data() + at;
        if (r[0] != hole || r[1] != grade || r[2] != letter.size() || r[5] != range) continue;
        // A longer text can never match, and ruling it out here keeps the comparison from running
        // into the range byte.
        bool sameLetter = letter.size() <= 2;
        for (std::size_t i = 0; sameLetter && i < letter.size(); ++i)
            sameLetter = r[3 + i] == static_cast<std::uint8_t>(letter[i]);
        if (sameLetter) return at;
    }
    const std::string which = std::string(hole == 1 ? "hole " : "shaft ") + letter + std::to_string(grade) +
                              " in range " + std::to_string(range);
    // Records the test failure with the number of records searched, then throws because there is
    // no offset to return.
    ADD_FAILURE() << "no record of " << which << " among " << bytes.size() / ToleranceRecordSize << " records";
    throw std::out_of_range("no record of " + which);
}

void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path);
}

std::vector<std::uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened throws, whereas an empty one gives an empty vector.
    if (!in) throw std::runtime_error("cannot read " + path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteToleranceFile(const std::string& path, const std::vector<ToleranceRecord>& records) {
    std::vector<std::uint8_t> bytes;
    for (const auto& record : records) {
        auto encoded = EncodeToleranceRecord(record);
        bytes.insert(bytes.end(), encoded.begin(), encoded.end());
    }
    WriteBytes(path, bytes);
}

void WriteGeneralFile(const std::string& path, const std::vector<GeneralRecord>& records) {
    std::vector<std::uint8_t> bytes;
    for (const auto& record : records) {
        auto encoded = EncodeGeneralRecord(record);
        bytes.insert(bytes.end(), encoded.begin(), encoded.end());
    }
    WriteBytes(path, bytes);
}

namespace {
constexpr unsigned OrdinaryId = 65534;  // "nobody"
}

OrdinaryUserFileAccess::OrdinaryUserFileAccess() {
    // Without root there is nothing to drop, and changed_ stays false so that the destructor
    // leaves the ids alone. Linux keeps these ids per thread, so the object affects the thread
    // that creates it and must be destroyed there.
    if (::geteuid() != 0) return;
    // Leaving file-system uid 0 drops the capabilities that bypass permissions;
    // going back to 0 gives them back.
    ::setfsgid(OrdinaryId);
    ::setfsuid(OrdinaryId);
    changed_ = true;
}

OrdinaryUserFileAccess::~OrdinaryUserFileAccess() {
    if (!changed_) return;
    ::setfsuid(0);
    ::setfsgid(0);
}
