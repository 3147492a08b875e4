// The lookups read a copy of each data file kept in memory: it must follow every
// change of the file (replaced, rewritten in place within one clock tick, made
// unreadable, opened another way), keep one version for the length of a
// DataSnapshotScope, and refuse a bound file that is not the one the build made.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <thread>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/calc_state.h"
#include "engine/data_files.h"
#include "engine/proc.h"
#include "engine/wybor_zakresu.h"
#include "support/fixture_files.h"

namespace fs = std::filesystem;

namespace {

const std::uint8_t Range40_50 = SizeRange(50);

class DataCopyTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetCalcState();
        FileMode = FileOpenMode::ReadOnly;
        path_ = dir_.File("pasmir.dan");
        State.ToleranceFile.Assign(path_);
    }
    void TearDown() override {
        ResetCalcState();
        FileMode = FileOpenMode::ReadWrite;
    }

    static std::int32_t UpperOfH7() { return FindDeviations(State.ToleranceFile, 1, "H", 7, 50).value().Upper; }
    static std::int32_t UpperOfM() { return FindGeneralTolerance(State.GeneralFile, "m", 50).value().Upper; }
    // The file rewritten through the same inode, its modification time set
    // back to what it was: only the change time tells the new contents apart.
    void RewriteInPlaceKeepingTheTime(std::int32_t upper) const {
        struct stat before {};
        ASSERT_EQ(::stat(path_.c_str(), &before), 0);
        const std::string other = dir_.File("other");
        WriteToleranceFile(other, {MakeToleranceRecord(1, 7, "H", Range40_50, upper, 0)});
        const std::vector<std::uint8_t> bytes = ReadBytes(other);
        const int fd = ::open(path_.c_str(), O_WRONLY);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::pwrite(fd, bytes.data(), bytes.size(), 0), static_cast<ssize_t>(bytes.size()));
        const timespec times[2] = {before.st_atim, before.st_mtim};
        ASSERT_EQ(::futimens(fd, times), 0);
        ::close(fd);
        struct stat after {};
        ASSERT_EQ(::stat(path_.c_str(), &after), 0);
        ASSERT_EQ(after.st_ino, before.st_ino);
        ASSERT_EQ(after.st_size, before.st_size);
        ASSERT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    }
    void WriteH7(std::int32_t upper) const {
        WriteToleranceFile(path_, {MakeToleranceRecord(1, 7, "H", Range40_50, upper, 0)});
    }

    TempDir dir_;
    std::string path_;
};

TEST_F(DataCopyTest, FollowsAFileRewrittenInPlaceWithItsOldModificationTime) {
    WriteH7(25);
    ASSERT_EQ(UpperOfH7(), 25);
    for (std::int32_t upper : {26, 27, 25}) {
        RewriteInPlaceKeepingTheTime(upper);
        EXPECT_EQ(UpperOfH7(), upper);
    }
}

TEST_F(DataCopyTest, FollowsAFileReplacedByRenameOrDeleted) {
    WriteH7(25);
    ASSERT_EQ(UpperOfH7(), 25);
    const std::string fresh = dir_.File("fresh");
    WriteToleranceFile(fresh, {MakeToleranceRecord(1, 7, "H", Range40_50, 30, 0)});
    fs::rename(fresh, path_);
    EXPECT_EQ(UpperOfH7(), 30);
    fs::remove(path_);
    EXPECT_EQ(InOutErrorOf([] { FindDeviations(State.ToleranceFile, 1, "H", 7, 50); }), IoErrorCode::FileNotFound);
}

// Who may open the file is part of what the copy stands for.
TEST_F(DataCopyTest, AFileThatMayNoLongerBeOpenedIsRefusedAsWhenItIsOpened) {
    WriteH7(25);
    fs::permissions(path_, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    {
        OrdinaryUserFileAccess asUser;
        ASSERT_EQ(UpperOfH7(), 25);
        FileMode = FileOpenMode::ReadWrite;  // a read-only file cannot be opened for writing
        EXPECT_EQ(InOutErrorOf([] { FindDeviations(State.ToleranceFile, 1, "H", 7, 50); }), IoErrorCode::AccessDenied);
        FileMode = FileOpenMode::ReadOnly;
        ASSERT_EQ(UpperOfH7(), 25);
    }
    ASSERT_EQ(UpperOfH7(), 25);  // as root, who may read anything
    fs::permissions(path_, fs::perms::none);
    {
        OrdinaryUserFileAccess asUser;
        EXPECT_EQ(InOutErrorOf([] { FindDeviations(State.ToleranceFile, 1, "H", 7, 50); }), IoErrorCode::AccessDenied);
    }
}

TEST_F(DataCopyTest, AScopeKeepsTheVersionOfItsFirstLookup) {
    WriteH7(25);
    WriteGeneralFile(dir_.File("t_ogolne.dan"), {MakeGeneralRecord('m', *GeneralSizeRange(50), 300)});
    State.GeneralFile.Assign(dir_.File("t_ogolne.dan"));
    {
        const DataSnapshotScope search;
        ASSERT_EQ(UpperOfH7(), 25);
        RewriteInPlaceKeepingTheTime(40);
        EXPECT_EQ(UpperOfH7(), 25);
        {
            const DataSnapshotScope inner;  // the outer scope counts
            EXPECT_EQ(UpperOfH7(), 25);
        }
        fs::remove(path_);
        EXPECT_EQ(UpperOfH7(), 25);
        // A file first read within the scope joins it then.
        EXPECT_EQ(UpperOfM(), 300);
        WriteGeneralFile(dir_.File("t_ogolne.dan"), {MakeGeneralRecord('m', *GeneralSizeRange(50), 200)});
        EXPECT_EQ(UpperOfM(), 300);
    }
    EXPECT_EQ(InOutErrorOf([] { FindDeviations(State.ToleranceFile, 1, "H", 7, 50); }), IoErrorCode::FileNotFound);
    EXPECT_EQ(UpperOfM(), 200);
    {
        const DataSnapshotScope next;
        WriteH7(50);
        EXPECT_EQ(UpperOfH7(), 50);
    }
}

// Bytes this process has read so far, as the kernel counts them.
std::uint64_t BytesReadByThisProcess() {
    std::ifstream io("/proc/self/io");
    for (std::string key; io >> key;) {
        std::uint64_t value = 0;
        io >> value;
        if (key == "rchar:") return value;
    }
    ADD_FAILURE() << "no rchar in /proc/self/io";
    return 0;
}

// A file that changed a while ago is trusted by its identity: later lookups read
// none of it, and any change of it (replaced, rewritten in place with its old
// modification time) is still seen at the next lookup.
TEST_F(DataCopyTest, AnOldFileIsReadOnceAndEveryChangeOfItIsSeen) {
    std::vector<ToleranceRecord> records(40000, MakeToleranceRecord(0, 1, "zc", 41, 1, 0));
    records.push_back(MakeToleranceRecord(1, 7, "H", Range40_50, 25, 0));
    WriteToleranceFile(path_, records);
    const std::uint64_t fileSize = records.size() * ToleranceRecordSize;
    // Long enough that no change within the file system's clock tick can go unseen.
    std::this_thread::sleep_for(std::chrono::milliseconds(3100));

    ASSERT_EQ(UpperOfH7(), 25);
    std::uint64_t before = BytesReadByThisProcess();
    for (int i = 0; i < 5; ++i) ASSERT_EQ(UpperOfH7(), 25);
    EXPECT_LT(BytesReadByThisProcess() - before, fileSize / 4) << "the unchanged file was read again";

    records.back() = MakeToleranceRecord(1, 7, "H", Range40_50, 26, 0);
    const std::vector<std::uint8_t> asWritten = ReadBytes(path_);
    WriteToleranceFile(dir_.File("other"), records);
    const std::vector<std::uint8_t> changed = ReadBytes(dir_.File("other"));
    {
        struct stat old {};
        ASSERT_EQ(::stat(path_.c_str(), &old), 0);
        const int fd = ::open(path_.c_str(), O_WRONLY);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::pwrite(fd, changed.data(), changed.size(), 0), static_cast<ssize_t>(changed.size()));
        const timespec times[2] = {old.st_atim, old.st_mtim};
        ASSERT_EQ(::futimens(fd, times), 0);
        ::close(fd);
    }
    before = BytesReadByThisProcess();
    EXPECT_EQ(UpperOfH7(), 26);
    EXPECT_GE(BytesReadByThisProcess() - before, fileSize);

    WriteBytes(dir_.File("fresh"), asWritten);
    fs::rename(dir_.File("fresh"), path_);
    EXPECT_EQ(UpperOfH7(), 25);
}

// --- The bound files checked against the build's -----------------------------

// The record of H7 in the range of 50 mm in the real tolerance file.
std::size_t OffsetOfH7At50(const std::vector<std::uint8_t>& bytes) {
    return OffsetOfToleranceRecord(bytes, 1, 7, "H", Range40_50);
}

class BoundDataCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetCalcState();
        FileMode = FileOpenMode::ReadOnly;
        for (const char* name : {ToleranceFileName, GeneralFileName})
            fs::copy_file(fs::path(PASMIR_BUILT_DATA_DIR) / name, dir_.Path() / name);
        tolerance_ = ReadBytes(dir_.File(ToleranceFileName));
        general_ = ReadBytes(dir_.File(GeneralFileName));
    }
    void TearDown() override {
        ResetCalcState();
        FileMode = FileOpenMode::ReadWrite;
    }
    void Bind() const {
        CheckingBoundDataFiles checked;
        BindDataFiles(State, dir_.Path().string() + "/");
    }
    // The lookup's error number (0 when it found H7 at 50 or m at 50), and its
    // text checked against the file's name.
    // Keeps the upper deviation found (0 for none).
    int LookUp(const char* name) {
        upper_ = 0;
        return InOutErrorOf(
            [this, name] {
                const std::optional<FoundDeviations> found = name == std::string(ToleranceFileName)
                                                                 ? FindDeviations(State.ToleranceFile, 1, "H", 7, 50)
                                                                 : FindGeneralTolerance(State.GeneralFile, "m", 50);
                if (found) upper_ = found->Upper;
            },
            name);
    }

    TempDir dir_;
    std::vector<std::uint8_t> tolerance_, general_;
    std::int32_t upper_ = 0;
};

TEST_F(BoundDataCheckTest, TheFilesTheBuildMadeGiveTheirFigures) {
    Bind();
    ASSERT_EQ(LookUp(ToleranceFileName), 0);
    EXPECT_EQ(upper_, 25);
    ASSERT_EQ(LookUp(GeneralFileName), 0);
    EXPECT_EQ(upper_, 300);
}

struct Damage {
    const char* name;
    const char* file;
    int code;  // while the bound file is checked
    void (*apply)(std::vector<std::uint8_t>& bytes);
    // Read as it is, with the check off: the lookup's error number, and
    // when it found its record (0), the upper deviation it found. The lookup of
    // H7 or m at 50 mm reads records from the start up to its own, so a damage
    // beyond it, or a file cut beyond it, gives the file's figure.
    int codeAsIs;
    std::int32_t upperAsIs;
};

const Damage Damages[] = {
    // Within the bounds every record check allows: only the digest sees it.
    {"value_within_its_bounds", ToleranceFileName, IoErrorCode::InvalidData,
     [](std::vector<std::uint8_t>& b) { b[OffsetOfH7At50(b) + 8] = 26; }, 0, 26},
    {"reserved_byte", ToleranceFileName, IoErrorCode::InvalidData, [](std::vector<std::uint8_t>& b) { b[6] = 1; }, 0,
     25},
    {"last_byte", ToleranceFileName, IoErrorCode::InvalidData, [](std::vector<std::uint8_t>& b) { b.back() ^= 1; },
     0, 25},
    {"cut_mid_record", ToleranceFileName, IoErrorCode::WrongSize,
     [](std::vector<std::uint8_t>& b) { b.resize(b.size() / 2 + 5); }, 0, 25},
    {"one_record_short", ToleranceFileName, IoErrorCode::WrongSize,
     [](std::vector<std::uint8_t>& b) { b.resize(b.size() - ToleranceRecordSize); }, 0, 25},
    {"one_record_more", ToleranceFileName, IoErrorCode::WrongSize,
     [](std::vector<std::uint8_t>& b) { b.insert(b.end(), b.begin(), b.begin() + ToleranceRecordSize); }, 0, 25},
    // No record to reach: the plain read's error of reading past the end.
    {"empty", ToleranceFileName, IoErrorCode::WrongSize, [](std::vector<std::uint8_t>& b) { b.clear(); },
     IoErrorCode::ReadBeyondEnd, 0},
    {"general_truncated", GeneralFileName, IoErrorCode::WrongSize,
     [](std::vector<std::uint8_t>& b) { b.resize(b.size() - GeneralRecordSize); }, 0, 300},
    {"general_value_changed", GeneralFileName, IoErrorCode::InvalidData,
     [](std::vector<std::uint8_t>& b) { b[4] ^= 1; }, 0, 300},
};

class DamagedBoundFile : public BoundDataCheckTest, public ::testing::WithParamInterface<Damage> {};

// Refused with the file's name and no figure, checked again once the file is
// put right, whatever lies beside it, and read as it is where the check is off
// (the tests' own builds): then the lookup
// gives what the damaged bytes themselves give.
TEST_P(DamagedBoundFile, IsRefusedUntilItIsTheBuildsAgain) {
    const Damage& d = GetParam();
    const bool isTolerance = d.file == std::string(ToleranceFileName);
    const std::vector<std::uint8_t> sound = isTolerance ? tolerance_ : general_;
    Bind();
    ASSERT_EQ(LookUp(d.file), 0);  // read and checked once

    std::vector<std::uint8_t> damaged = sound;
    d.apply(damaged);
    WriteBytes(dir_.File(d.file), damaged);
    EXPECT_EQ(LookUp(d.file), d.code);
    EXPECT_EQ(LookUp(d.file), d.code) << "accepted at the second lookup";
    EXPECT_EQ(upper_, 0);
    EXPECT_FALSE((isTolerance ? State.ToleranceFile : State.GeneralFile).IsOpen());

    WriteBytes(dir_.File(d.file), sound);
    EXPECT_EQ(LookUp(d.file), 0);

    // A file already damaged when it is first read is refused too.
    WriteBytes(dir_.File(d.file), damaged);
    Bind();
    EXPECT_EQ(LookUp(d.file), d.code);

    // A file beside the data, named as a test marker once was, changes nothing.
    WriteBytes(dir_.File("fixture-data-files"), {});
    Bind();
    EXPECT_EQ(LookUp(d.file), d.code);

    // Bound with the check off, as the tests' own builds bind, a test's own
    // file is read as it is.
    BindDataFiles(State, dir_.Path().string() + "/");
    EXPECT_EQ(LookUp(d.file), d.codeAsIs);
    EXPECT_EQ(upper_, d.codeAsIs == 0 ? d.upperAsIs : 0);
}

INSTANTIATE_TEST_SUITE_P(Damages, DamagedBoundFile, ::testing::ValuesIn(Damages),
                         [](const auto& info) { return std::string(info.param.name); });

// A file bound by name alone, as the tests bind theirs, is not checked.
TEST_F(BoundDataCheckTest, AFileBoundByNameIsReadAsItIs) {
    Bind();
    State.ToleranceFile.Assign(dir_.File(ToleranceFileName));
    std::vector<std::uint8_t> changed = tolerance_;
    changed[OffsetOfH7At50(changed) + 8] = 26;
    WriteBytes(dir_.File(ToleranceFileName), changed);
    ASSERT_EQ(LookUp(ToleranceFileName), 0);
    EXPECT_EQ(upper_, 26);
}

}  // namespace
