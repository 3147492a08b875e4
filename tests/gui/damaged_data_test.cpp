// The real data files, damaged while the program runs, through the whole
// window: each damage gives its message (or, where the file still answers, the
// right values), and the next computation on the sound file works again.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "gui/compute_fixture.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// These texts are compared whole with what the error boxes show, so a changed wording in the
// program must be changed here too. They must also stay above the Damages table: objects of one
// source file are initialised from top to bottom, and the table copies these strings.
const QString NotFound = QStringLiteral("File not found.");
const QString BeyondEnd = QStringLiteral("Read beyond end of file.");
const QString AccessDenied = QStringLiteral("File access denied.");
const QString InvalidToleranceRecord = QStringLiteral("Invalid record in pasmir.dan.");
const QString InvalidGeneralRecord = QStringLiteral("Invalid record in t_ogolne.dan.");
const QString ToleranceFileTooLarge = QStringLiteral("Invalid size of pasmir.dan (over 64 MiB).");

// Offset of the record of a field in a tolerance file, or -1.
long OffsetOf(const Bytes& file, std::uint8_t hole, std::uint8_t grade, const std::string& letter,
              std::uint8_t range) {
    // Walks whole records; an incomplete tail is not looked at. Six bytes make up the key: hole
    // flag, grade, letter length, two letter bytes, range. With a one-character letter such as "H"
    // the second letter byte is not compared. The first match wins.
    for (std::size_t at = 0; at + ToleranceRecordSize <= file.size(); at += ToleranceRecordSize) {
        if (file[at] == hole && file[at + 1] == grade && file[at + 2] == letter.size() &&
            file[at + 3] == static_cast<std::uint8_t>(letter[0]) &&
            (letter.size() < 2 || file[at + 4] == static_cast<std::uint8_t>(letter[1])) && file[at + 5] == range) {
            return static_cast<long>(at);
        }
    }
    return -1;
}

struct Damage {
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // characters GoogleTest accepts there.
    const char* name;
    // Damages the data file at `path`, whose sound contents are `sound`.
    std::function<void(const std::string& path, const Bytes& sound)> apply;
    QString message;  // empty: the computation must still give the sound values
};

// Each case starts from undamaged copies with H7 at 50 already picked but not computed; the test
// body then computes, damages the file, computes again, restores the file and computes a last
// time.
class DamagedToleranceFileTest : public WindowCase, public ::testing::WithParamInterface<Damage> {
protected:
    void SetUp() override {
        sound_ = ReadBytes(std::string(PASMIR_BUILT_DATA_DIR) + "/pasmir.dan");
        // The damages cut, erase and overwrite at offsets found in these contents, so a short or
        // missing data file has to stop the case here.
        ASSERT_EQ(sound_.size(), 41328u * ToleranceRecordSize);
        // The program is pointed at copies, which lets a case destroy its file without touching
        // the built data that the other cases read.
        WriteBytes(TolerancePath(), sound_);
        WriteBytes(GeneralPath(), ReadBytes(std::string(PASMIR_BUILT_DATA_DIR) + "/t_ogolne.dan"));
        BindDataFiles(TolerancePath(), GeneralPath());
        user::TypeSize(W(), "50");
        user::Choose(W().ComboBox1, "H");
        user::Choose(W().ComboBox2, "7");
    }

    void ComputeAgain() {
        // Typing replaces the selected text key by key, so the box passes through "5" and does
        // change, although it ends with the same "50".
        user::TypeSize(W(), "50");  // any change enables the compute button again
        user::Compute(W());
    }

    Bytes sound_;
};

TEST_P(DamagedToleranceFileTest, ReportsTheDamageAndRecoversOnTheSoundFile) {
    const Damage& damage = GetParam();
    user::Compute(W());
    // Shows that the bound file is read and answers before the damage, so that a later message can
    // only come from the damage.
    ASSERT_EQ(HoleColumn(W()), H7At50Column) << "the sound file must answer first";

    damage.apply(TolerancePath(), sound_);
    ComputeAgain();
    if (damage.message.isEmpty()) {
        EXPECT_TRUE(BoxTexts().empty());
        EXPECT_EQ(HoleColumn(W()), H7At50Column);
    } else {
        // One box exactly, and the figures of the first computation must be gone: a refused file
        // may not leave an old result on show. The button stays enabled so that the user can try
        // again.
        EXPECT_EQ(BoxTexts(), std::vector<QString>{damage.message});
        EXPECT_EQ(HoleColumn(W()), BlankColumn);
        EXPECT_TRUE(W().Button1->isEnabled());
    }

    std::error_code ignored;
    // Not every damage leaves something here to change or remove, as with "Deleted"; the error
    // code overloads keep that from throwing. remove_all also takes the directory, and removes a
    // symbolic link rather than its target.
    fs::permissions(TolerancePath(), fs::perms::owner_read | fs::perms::owner_write, ignored);
    fs::remove_all(TolerancePath(), ignored);
    WriteBytes(TolerancePath(), sound_);
    ComputeAgain();
    // The boxes add up over the whole case, so an unchanged count of one means that the recovery
    // raised no further message.
    EXPECT_EQ(BoxTexts().size(), damage.message.isEmpty() ? 0u : 1u);
    EXPECT_EQ(HoleColumn(W()), H7At50Column);
    // A successful computation disables the button until the input changes, which is why
    // ComputeAgain types the size first.
    EXPECT_FALSE(W().Button1->isEnabled());
}

long H7At50Offset(const Bytes& sound) { return OffsetOf(sound, 1, 7, "H", Range40_50); }

// Decodes the record at `at` of a data file, lets `change` alter it and
// encodes it back in its place.
template <class Record, std::size_t Size, class Change>
void ChangeRecordAt(Bytes& file, std::size_t at, Record (*decode)(const std::array<std::uint8_t, Size>&),
                    std::array<std::uint8_t, Size> (*encode)(const Record&), Change change) {
    std::array<std::uint8_t, Size> bytes;
    // The caller must make sure that Size bytes follow `at`. Size is deduced from the two codec
    // functions, so the buffer cannot differ from the length they work with.
    std::copy_n(file.begin() + static_cast<std::ptrdiff_t>(at), Size, bytes.begin());
    Record record = decode(bytes);
    change(record);
    bytes = encode(record);
    std::copy(bytes.begin(), bytes.end(), file.begin() + static_cast<std::ptrdiff_t>(at));
}

// The sound file with the deviations of H7 at 50 mm replaced.
std::function<void(const std::string&, const Bytes&)> H7At50Holding(std::int32_t upper, std::int32_t lower) {
    // The values are captured by copy because the returned function sits in the Damages table and
    // runs long after this call has ended. The inner lambda may capture by reference, as it is
    // used at once.
    return [upper, lower](const std::string& path, const Bytes& sound) {
        Bytes damaged = sound;
        ChangeRecordAt(damaged, static_cast<std::size_t>(H7At50Offset(sound)), DecodeToleranceRecord,
                       EncodeToleranceRecord, [&](ToleranceRecord& record) {
                           record.Upper = upper;
                           record.Lower = lower;
                       });
        WriteBytes(path, damaged);
    };
}

const Damage Damages[] = {
    {"Empty", [](const std::string& path, const Bytes&) { WriteBytes(path, {}); }, BeyondEnd},
    {"CutInsideTheRecordAsked",
     [](const std::string& path, const Bytes& sound) {
         // Leaves the six key bytes and three more: the record can be recognised, but not read
         // whole.
         Bytes cut(sound.begin(), sound.begin() + H7At50Offset(sound) + 9);
         WriteBytes(path, cut);
     },
     BeyondEnd},
    {"CutJustAfterTheRecordAsked",
     [](const std::string& path, const Bytes& sound) {
         // The record asked for is whole and five bytes of the next one follow. The search must
         // stop at its match and not complain about the broken tail.
         Bytes cut(sound.begin(), sound.begin() + H7At50Offset(sound) + ToleranceRecordSize + 5);
         WriteBytes(path, cut);
     },
     QString()},
    {"RecordAskedRemoved",
     [](const std::string& path, const Bytes& sound) {
         // The file still consists of whole records, so the search simply runs out of them; a
         // missing record gives the same message as a cut file.
         Bytes without = sound;
         auto at = without.begin() + H7At50Offset(sound);
         without.erase(at, at + ToleranceRecordSize);
         WriteBytes(path, without);
     },
     BeyondEnd},
    {"EveryRecordTwice",
     [](const std::string& path, const Bytes& sound) {
         // The second copy holds the same values, so a duplicate key must neither raise a message
         // nor alter the answer.
         Bytes twice = sound;
         twice.insert(twice.end(), sound.begin(), sound.end());
         WriteBytes(path, twice);
     },
     QString()},
    {"Garbage", [](const std::string& path, const Bytes& sound) { WriteBytes(path, Bytes(sound.size() + 7, 0xA5)); },
     BeyondEnd},
    {"LetterLengthsAboveTwo",
     [](const std::string& path, const Bytes& sound) {
         Bytes broken = sound;
         // Offset 2 is the length byte of each record. 255 equals no real letter length, so
         // nothing matches and the search reaches the end.
         for (std::size_t at = 2; at < broken.size(); at += ToleranceRecordSize) broken[at] = 0xFF;
         WriteBytes(path, broken);
     },
     BeyondEnd},
    // Values no sound file holds in the record asked for: each field's extremes,
    // the neighbours of the mark and of the lower limit, upper below lower.
    {"RecordAskedHoldsTheWidest32BitPair", H7At50Holding(2147483647, -2147483647 - 1), InvalidToleranceRecord},
    {"RecordAskedHoldsTheSmallestUpper", H7At50Holding(-2147483647 - 1, -2147483647 - 1), InvalidToleranceRecord},
    {"RecordAskedHoldsTheLargestLower", H7At50Holding(2147483647, 2147483647), InvalidToleranceRecord},
    {"RecordAskedOneAboveTheMark", H7At50Holding(NoValue + 1, 0), InvalidToleranceRecord},
    {"RecordAskedOneBelowTheLowerLimit", H7At50Holding(25, -DeviationLimit - 1), InvalidToleranceRecord},
    {"RecordAskedUpperBelowLower", H7At50Holding(0, 25), InvalidToleranceRecord},
    {"LargerThan64MiB",
     [](const std::string& path, const Bytes& sound) {
         // The sound records stay in front and resize_file fills up with zeros to one byte over
         // the limit. The answer is still in the file, so only a check of the size can refuse it.
         WriteBytes(path, sound);
         fs::resize_file(path, MaxRecordFileSize + 1);
     },
     ToleranceFileTooLarge},
    {"TerminalMultiplexerInItsPlace",
     [](const std::string& path, const Bytes&) {
         fs::remove(path);
         // A character device can be opened like a file, but reading it may wait for data that
         // never comes. The program has to answer with a message instead of hanging.
         fs::create_symlink("/dev/ptmx", path);
     },
     AccessDenied},
    {"Deleted", [](const std::string& path, const Bytes&) { fs::remove(path); }, NotFound},
    {"DirectoryInItsPlace",
     [](const std::string& path, const Bytes&) {
         fs::remove(path);
         fs::create_directory(path);
     },
     AccessDenied},
};

INSTANTIATE_TEST_SUITE_P(Damages, DamagedToleranceFileTest, ::testing::ValuesIn(Damages),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowCase, ToleranceFileReplacedWhileRunningIsReadAtTheNextComputation) {
    UseData({H7At50()});
    user::TypeSize(W(), "50");
    user::Choose(W().ComboBox1, "H");
    user::Choose(W().ComboBox2, "7");
    user::Compute(W());
    ASSERT_EQ(W().Label2->text(), "+0,025");

    // Another program writes a new file under the same name (a new inode).
    const std::string fresh = TolerancePath() + ".new";
    // 30 and 5 are thousandths of a millimetre, shown as +0,03 and +0,005. They differ from the
    // first file's values, so they appear only if the program opens the file by name again; a
    // handle kept open would still see the old inode.
    WriteToleranceFile(fresh, {MakeToleranceRecord(1, 7, "H", Range40_50, 30, 5)});
    fs::rename(fresh, TolerancePath());
    user::TypeSize(W(), "50");
    user::Compute(W());
    EXPECT_TRUE(BoxTexts().empty());
    EXPECT_EQ(W().Label2->text(), "+0,03");
    EXPECT_EQ(W().Label3->text(), "+0,005");
}

TEST_F(WindowCase, UnreadableToleranceFileIsRefusedAccess) {
    UseData({H7At50()});
    chmod(TolerancePath().c_str(), 0);
    user::TypeSize(W(), "50");
    user::Choose(W().ComboBox1, "H");
    user::Choose(W().ComboBox2, "7");
    {
        // Root may read a file whatever its mode, so mode 0 alone would not refuse a run as root.
        // The guard lives for this one computation only.
        OrdinaryUserFileAccess asUser;
        user::Compute(W());
    }
    EXPECT_EQ(BoxTexts(), std::vector<QString>{AccessDenied});
    chmod(TolerancePath().c_str(), 0644);
    user::TypeSize(W(), "50");
    user::Compute(W());
    EXPECT_EQ(HoleColumn(W()), H7At50Column);
}

TEST_F(WindowCase, GeneralFileDamagedWhileRunningRecoversOnTheSoundFile) {
    const Bytes sound = ReadBytes(std::string(PASMIR_BUILT_DATA_DIR) + "/t_ogolne.dan");
    ASSERT_EQ(sound.size(), 32u * GeneralRecordSize);
    UseData({});
    WriteBytes(GeneralPath(), sound);
    user::ChooseTab(W(), 3);
    user::TypeSize(W(), "50");
    // No class is picked on this tab; the expected figures are those of class m.
    user::Compute(W());
    ASSERT_EQ(W().Label2->text(), "+0,3");  // class m, over 30 up to 120 mm: ±0,3

    Bytes cut(sound.begin(), sound.end() - 5);  // the last record incomplete
    WriteBytes(GeneralPath(), cut);
    user::TypeSize(W(), "5000");  // beyond every range: the search reaches the cut tail
    user::Compute(W());
    fs::remove(GeneralPath());
    user::TypeSize(W(), "50");
    user::Compute(W());
    // The messages come in the order of the two failures: the cut file first, then the removed
    // one.
    EXPECT_EQ(BoxTexts(), std::vector<QString>({BeyondEnd, NotFound}));

    WriteBytes(GeneralPath(), sound);
    user::TypeSize(W(), "50");
    user::Compute(W());
    EXPECT_EQ(BoxTexts().size(), 2u);
    EXPECT_EQ(W().Label2->text(), "+0,3");
    EXPECT_EQ(W().Label9->text(), "-0,3");
}

TEST_F(WindowCase, DamagedGeneralRecordNamesTheFileAndTheRestoredFileComputes) {
    const Bytes sound = ReadBytes(std::string(PASMIR_BUILT_DATA_DIR) + "/t_ogolne.dan");
    UseData({});
    user::ChooseTab(W(), 3);
    // Both 32-bit extremes, a negative deviation, and one above the mark for no value. The minimum
    // is written as a subtraction because 2147483648 does not fit an int, and the elements of this
    // list must share one type.
    for (std::int32_t damaged : {2147483647, -2147483647 - 1, -1, NoGeneralValue + 1}) {
        SCOPED_TRACE(damaged);
        Bytes file = sound;
        for (std::size_t at = 0; at + GeneralRecordSize <= file.size(); at += GeneralRecordSize) {
            ChangeRecordAt(file, at, DecodeGeneralRecord, EncodeGeneralRecord, [&](GeneralRecord& record) {
                // 50 mm lies in the range over 30 up to 120, so only the record asked for changes;
                // the others are encoded back with their own values.
                if (record.ClassLetter == 'm' && record.RangeIndex == General30_120) record.Deviation = damaged;
            });
        }
        WriteBytes(GeneralPath(), file);
        // The window lives through all four rounds and its boxes add up, so each round counts from
        // here.
        const std::size_t boxesBefore = BoxTexts().size();
        user::TypeSize(W(), "50");
        user::Compute(W());
        ASSERT_EQ(BoxTexts().size(), boxesBefore + 1);
        EXPECT_EQ(BoxTexts().back(), InvalidGeneralRecord);
        EXPECT_EQ(HoleColumn(W()), BlankColumn);
        EXPECT_EQ(ShaftColumn(W()), BlankColumn);

        WriteBytes(GeneralPath(), sound);
        user::TypeSize(W(), "50");
        user::Compute(W());
        EXPECT_EQ(BoxTexts().size(), boxesBefore + 1);
        // The single stored deviation 0,3 serves both ways: tolerance 0,3 + 0,3 = 0,6, limits 50 +
        // 0,3 and 50 - 0,3.
        EXPECT_EQ(HoleColumn(W()), (SideTexts{.Nominal = "50", .Upper = "+0,3", .Lower = "-0,3", .Tolerance = "0,6", .Max = "50,3", .Min = "49,7"}));
    }
}

// The widest values a sound file holds, on both sides of an arbitrary fit: each
// figure fits its label, so none runs into the caption that follows it.
TEST_F(WindowCase, WidestSoundValuesFitTheirLabels) {
    // In this grade 4 record a unit is a ten-thousandth of a millimetre: 1235 shows as +0,1235,
    // and one below the mark as +9,9999.
    UseData({MakeToleranceRecord(1, 4, "H", Range40_50, NoValue - 1, 1235),
             MakeToleranceRecord(0, 6, "g", Range40_50, 0, -DeviationLimit)});
    user::ChooseTab(W(), 2);
    user::TypeSize(W(), "50");
    user::ChooseArbitraryFit(W(), "H", "4", "g", "6");
    user::Compute(W());
    ASSERT_TRUE(BoxTexts().empty());
    EXPECT_EQ(HoleColumn(W()), (SideTexts{.Nominal = "50", .Upper = "+9,9999", .Lower = "+0,1235", .Tolerance = "9,8764", .Max = "59,9999", .Min = "50,1235"}));
    EXPECT_EQ(ShaftColumn(W()), (SideTexts{.Nominal = "50", .Upper = "0", .Lower = "-100", .Tolerance = "100", .Max = "50", .Min = "-50"}));
    // Lmax is 9,9999 + 100 = 109,9999, which the panel rounds to 110; Lmin is 0,1235 - 0.
    EXPECT_EQ(FitLine(W()), QStringList({"Lmax=", "110", "Lmin=", "0,1235"}));
    for (QLabel* label : ResultLabels(W())) {
        // Compares the width the text needs in the label's own font with the label's width, so the
        // outcome depends on the font in use.
        EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width())
            << label->objectName().toStdString() << " \"" << label->text().toStdString() << "\"";
    }
}

}  // namespace
