// pasmir-calc's own reports: output that cannot be written, what a usage error
// shows of the argument, and the statuses of sizes the window refuses.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/fixture_files.h"
#include "support/run_process.h"

namespace fs = std::filesystem;

namespace {

const std::string Calc = PASMIR_CALC;
const std::vector<std::pair<std::string, std::string>> PointLocale{{"LC_ALL", "C.UTF-8"}};

// The far side of a terminal that has gone away: writes to it fail with EIO,
// and the program sees a terminal, so its standard output is line-buffered.
class DeadTerminal {
public:
    DeadTerminal() {
        const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) return;
        // Held open until the master is gone, so that the terminal survives its hang-up.
        slave_ = ::open(::ptsname(master), O_RDWR | O_NOCTTY);
        ::close(master);
    }
    ~DeadTerminal() {
        if (slave_ >= 0) ::close(slave_);
    }
    bool Available() const { return slave_ >= 0; }
    int Fd() const { return slave_; }

private:
    int slave_ = -1;
};

bool StartsWith(const std::string& text, const std::string& start) { return text.rfind(start, 0) == 0; }

struct UnwritableCase {
    std::vector<std::string> arguments;
    std::string err;
};

const std::vector<UnwritableCase> Unwritable{
    {{"50", "H7"}, "pasmir-calc: cannot write the result\n"},
    {{"--json", "50", "H7/g6"}, "pasmir-calc: cannot write the result\n"},
    {{"--help"}, "pasmir-calc: cannot write the result\n"},
    {{"--version"}, "pasmir-calc: cannot write the result\n"}};

TEST(PasmirCalcOutput, FullDeviceIsAFailureWithAMessage) {
    const int full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
    ASSERT_GE(full, 0);
    for (const UnwritableCase& c : Unwritable) {
        const ProcessResult r = RunProcessWithStreams(Calc, c.arguments, {"", full}, PointLocale);
        EXPECT_EQ(r.ExitStatus, 1) << c.arguments.back();
        EXPECT_EQ(r.Err, c.err) << c.arguments.back();
    }
    ::close(full);
}

TEST(PasmirCalcOutput, TerminalThatIsGoneIsAFailureWithAMessage) {
    DeadTerminal terminal;
    if (!terminal.Available()) GTEST_SKIP() << "no pseudo-terminal can be opened here";
    for (const UnwritableCase& c : Unwritable) {
        const ProcessResult r = RunProcessWithStreams(Calc, c.arguments, {"", terminal.Fd()}, PointLocale);
        EXPECT_EQ(r.ExitStatus, 1) << c.arguments.back();
        EXPECT_EQ(r.Err, c.err) << c.arguments.back();
    }
}

// A usage error quotes the argument with its control bytes escaped, so that it
// cannot retitle or clear the terminal it is shown on.
TEST(PasmirCalcOutput, UsageErrorEscapesControlBytes) {
    const ProcessResult r = RunProcess(Calc, {"50", "\x1b]0;X\a\x1b[2J"}, PointLocale);
    EXPECT_EQ(r.ExitStatus, 2);
    EXPECT_TRUE(StartsWith(r.Err, "pasmir-calc: '\\x1b]0;X\\x07\\x1b[2J' is")) << r.Err;
    for (const char c : r.Err) EXPECT_TRUE(c == '\n' || static_cast<unsigned char>(c) >= 0x20) << int(c);
    const ProcessResult option = RunProcess(Calc, {"--\x9b" "2J"}, PointLocale);
    EXPECT_TRUE(StartsWith(option.Err, "pasmir-calc: unknown option '--\\x9b2J'\n")) << option.Err;
}

struct SizeCase {
    std::vector<std::string> arguments;
    int status;
    std::string err;
};

// The window's rule for a typed size: spaces before the number only; no size at
// all is a command line not understood.
TEST(PasmirCalcOutput, SizeIsReadAsTheSizeBoxReadsIt) {
    const std::string refused = "Brak wartosci lub błędna wartosc\n";
    for (const SizeCase& c : std::vector<SizeCase>{{{"50 ", "H7"}, 1, refused},
                                                   {{"50\t", "H7"}, 1, refused},
                                                   {{" 50", "H7"}, 0, ""},
                                                   {{"50\tH7"}, 0, ""},
                                                   {{"H7"}, 2, "pasmir-calc: a size is needed before 'H7'\n"},
                                                   {{"--json", "m"}, 2, "pasmir-calc: a size is needed before 'm'\n"}}) {
        const ProcessResult r = RunProcess(Calc, c.arguments, PointLocale);
        EXPECT_EQ(r.ExitStatus, c.status) << '[' << c.arguments.front() << ']';
        EXPECT_TRUE(StartsWith(r.Err, c.err)) << '[' << c.arguments.front() << "] " << r.Err;
    }
}

// A symbolic link that loops where a data file should be is a file that cannot
// be reached: the file-access text, not a bare error number.
TEST(PasmirCalcOutput, SymbolicLinkLoopIsFileAccessDenied) {
    TempDir dir;
    const fs::path program = CopyProgramInto(Calc, dir.Path(), false);
    fs::create_symlink("pasmir.dan", dir.Path() / "pasmir.dan");
    const ProcessResult r = RunProcess(program.string(), {"50", "H7"}, PointLocale);
    EXPECT_EQ(r.ExitStatus, 1);
    EXPECT_EQ(r.Err, "File access denied.\n");
}

}  // namespace

namespace {

// The locale for numbers is the one the environment names, whether or not the
// C library has it generated: LOCPATH names an empty directory here, so no
// named locale but C exists for this process.
TEST(PasmirCalcOutput, DecimalSeparatorIsTheNamedLocalesEvenWhenNotGenerated) {
    TempDir noLocales;
    const struct {
        std::string all, numeric, lang;
        std::string out;
    } cases[] = {
        {"", "", "pl_PL.UTF-8", "50 H7\nOtwór: ES=+0,025 EI=0 T=0,025 Nmax=50,025 Nmin=50\n"},
        {"", "de_CH.UTF-8", "pl_PL.UTF-8", "50 H7\nOtwór: ES=+0.025 EI=0 T=0.025 Nmax=50.025 Nmin=50\n"},
        {"", "de_DE@euro", "en_US.UTF-8", "50 H7\nOtwór: ES=+0,025 EI=0 T=0,025 Nmax=50,025 Nmin=50\n"},
        {"C.UTF-8", "pl_PL.UTF-8", "pl_PL.UTF-8", "50 H7\nOtwór: ES=+0.025 EI=0 T=0.025 Nmax=50.025 Nmin=50\n"},
        {"", "", "", "50 H7\nOtwór: ES=+0.025 EI=0 T=0.025 Nmax=50.025 Nmin=50\n"},
    };
    for (const auto& c : cases) {
        const ProcessResult r = RunProcess(
            Calc, {"50", "H7"},
            {{"LC_ALL", c.all}, {"LC_NUMERIC", c.numeric}, {"LANG", c.lang}, {"LOCPATH", noLocales.Path().string()}});
        EXPECT_EQ(r.ExitStatus, 0);
        EXPECT_EQ(r.Out, c.out) << c.all << "|" << c.numeric << "|" << c.lang;
    }
}

}  // namespace
