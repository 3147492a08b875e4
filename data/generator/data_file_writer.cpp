#include "data_file_writer.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "data_error.h"

namespace datagen {
namespace {

namespace fs = std::filesystem;

constexpr int InterruptingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

// The temporary files that exist now, for the signal handler: fixed storage,
// read by the handler without allocating.
constexpr std::size_t MaxTemporaries = 8;
char TemporaryPaths[MaxTemporaries][4096];
volatile sig_atomic_t TemporaryCount = 0;

extern "C" void RemoveTemporariesAndEnd(int signal) {
    for (sig_atomic_t i = 0; i < TemporaryCount; ++i) ::unlink(TemporaryPaths[i]);
    // The handler was reset to the default on entry (SA_RESETHAND): the signal,
    // raised again, ends the run as it would have without the handler.
    ::raise(signal);
}

// While alive, the interrupting signals remove the temporary files first.
class SignalCleanup {
public:
    SignalCleanup() {
        struct sigaction action {};
        action.sa_handler = RemoveTemporariesAndEnd;
        action.sa_flags = SA_RESETHAND;
        sigemptyset(&action.sa_mask);
        for (int signal : InterruptingSignals) sigaddset(&action.sa_mask, signal);
        for (std::size_t i = 0; i < std::size(InterruptingSignals); ++i)
            ::sigaction(InterruptingSignals[i], &action, &saved_[i]);
    }
    ~SignalCleanup() {
        TemporaryCount = 0;
        for (std::size_t i = 0; i < std::size(InterruptingSignals); ++i)
            ::sigaction(InterruptingSignals[i], &saved_[i], nullptr);
    }
    SignalCleanup(const SignalCleanup&) = delete;
    SignalCleanup& operator=(const SignalCleanup&) = delete;

private:
    struct sigaction saved_[std::size(InterruptingSignals)] {};
};

// Holds the interrupting signals back while alive; one that came meanwhile is
// delivered when it ends.
class SignalsHeld {
public:
    SignalsHeld() {
        sigset_t held;
        sigemptyset(&held);
        for (int signal : InterruptingSignals) sigaddset(&held, signal);
        ::sigprocmask(SIG_BLOCK, &held, &saved_);
    }
    ~SignalsHeld() { ::sigprocmask(SIG_SETMASK, &saved_, nullptr); }
    SignalsHeld(const SignalsHeld&) = delete;
    SignalsHeld& operator=(const SignalsHeld&) = delete;

private:
    sigset_t saved_{};
};

// Error is the errno of the call that failed, kept before anything else (a
// close) can change it.
[[noreturn]] void Fail(const fs::path& path, const std::string& what, int error = errno) {
    throw DataError(path.string(), what + ": " + std::strerror(error));
}

// Registered for the handler before it exists, so that no moment leaves one
// the handler does not know.
void Register(const fs::path& path) {
    const std::string text = path.string();
    if (TemporaryCount >= static_cast<sig_atomic_t>(MaxTemporaries) || text.size() >= sizeof TemporaryPaths[0])
        throw DataError(text, "too many or too long temporary names");
    std::memcpy(TemporaryPaths[TemporaryCount], text.c_str(), text.size() + 1);
    // The handler must not see the count before the name it counts.
    std::atomic_signal_fence(std::memory_order_release);
    TemporaryCount = TemporaryCount + 1;
}

void WriteAndSync(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) Fail(path, "cannot write the file");
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            const int error = written == 0 ? EIO : errno;  // a write of nothing sets no errno
            ::close(fd);
            Fail(path, "cannot write the file", error);
        }
        done += static_cast<std::size_t>(written);
    }
    // On the disk before its name can stand for it.
    if (::fsync(fd) != 0) {
        const int error = errno;
        ::close(fd);
        Fail(path, "cannot write the file to the disk", error);
    }
    if (::close(fd) != 0) Fail(path, "cannot write the file");
}

void SyncDirectory(const fs::path& directory) {
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) Fail(directory, "cannot open the directory");
    const int synced = ::fsync(fd);
    const int error = errno;
    ::close(fd);
    if (synced != 0) Fail(directory, "cannot write the directory to the disk", error);
}

std::string TemporaryPrefix(const std::string& name) { return "." + name + ".tmp"; }

// Temporary files of earlier runs that were killed outright: the process that
// made one (its id ends the name) is gone.
void RemoveStaleTemporaries(const fs::path& directory, const std::vector<OutputFile>& files) {
    std::error_code error;
    for (fs::directory_iterator it(directory, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        for (const auto& file : files) {
            const std::string prefix = TemporaryPrefix(file.Name);
            if (name.rfind(prefix, 0) != 0 || name.size() == prefix.size()) continue;
            const std::string digits = name.substr(prefix.size());
            if (digits.find_first_not_of("0123456789") != std::string::npos || digits.size() > 9) continue;
            const pid_t pid = static_cast<pid_t>(std::stol(digits));
            if (::kill(pid, 0) != 0 && errno == ESRCH) {
                std::error_code ignored;
                fs::remove(it->path(), ignored);
            }
        }
    }
}

void RemoveQuietly(const std::vector<fs::path>& paths) {
    for (const auto& path : paths) {
        std::error_code ignored;
        fs::remove(path, ignored);
    }
}

}  // namespace

void WriteDataFiles(const std::string& directory, const std::vector<OutputFile>& files, WriteStepHook afterStep) {
    RemoveStaleTemporaries(directory, files);
    const SignalCleanup cleanup;
    std::vector<fs::path> temporaries;
    try {
        for (const auto& file : files) {
            // The process id keeps two builds running at once apart.
            temporaries.push_back(fs::path(directory) / (TemporaryPrefix(file.Name) + std::to_string(::getpid())));
            Register(temporaries.back());
            WriteAndSync(temporaries.back(), file.Bytes);
            if (afterStep) afterStep(WriteStep::TemporaryWritten, file.Name);
        }
        {
            // The renames go together: a signal now waits until all are done.
            const SignalsHeld held;
            for (std::size_t i = 0; i < files.size(); ++i) {
                const auto target = fs::path(directory) / files[i].Name;
                if (::rename(temporaries[i].c_str(), target.c_str()) != 0) Fail(target, "cannot replace the file");
                if (afterStep) afterStep(WriteStep::Renamed, files[i].Name);
            }
            TemporaryCount = 0;
            temporaries.clear();
            SyncDirectory(directory);
        }
    } catch (...) {
        RemoveQuietly(temporaries);
        throw;
    }
}

}  // namespace datagen
