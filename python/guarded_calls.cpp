#include "python/guarded_calls.h"

#include <atomic>
#include <cstdint>
#include <ctime>
#include <exception>
#include <optional>

#include "core/class_listing.h"
#include "core/computed_result.h"
#include "core/data_binding.h"
#include "core/fit_at_work_figures.h"
#include "core/message_texts.h"
#include "engine/data_files.h"
#include "engine/record_file.h"

namespace {

// The directory the module reads, set at import. Each thread that computes
// binds a pair of data files of its own to it (a file's copy in memory and its
// reading position belong to one thread), so threads compute at once with no
// lock between them, and a process forked while others compute finds nothing
// held in its child. A directory once set stays alive: a thread may still be
// binding to it while a later one is set.
std::atomic<const std::string*> BoundDirectory{nullptr};

DataFiles& ThreadDataFiles() {
    thread_local DataFiles files;
    thread_local const std::string* boundTo = nullptr;
    const std::string* directory = BoundDirectory.load(std::memory_order_acquire);
    if (directory != boundTo) {
        BindDataFilesReadOnly(files, directory != nullptr ? *directory : std::string());
        boundTo = directory;
    }
    return files;
}

CallOutcome Message(std::uint8_t kind) {
    CallOutcome outcome;
    outcome.What = CallOutcome::Kind::NoValue;
    outcome.Message = std::string(ErrorMessageText(kind));
    return outcome;
}

// An answer that has no object (a result that shows no side) is none:
// never from a request the module's functions make.
CallOutcome Result(CallAnswer answer) {
    CallOutcome outcome;
    if (!HasDocument(answer)) return outcome;
    outcome.What = CallOutcome::Kind::Result;
    outcome.Answer.emplace(std::move(answer));
    return outcome;
}

// A thread states its data files (a stat and two credential calls a file) at
// most once in this long, instead of at every lookup: a file replaced while a
// script runs is read again by the calls made from this long after, and no
// call reads two versions of a file. A file that could not be read is tried
// again at the next lookup whatever the time.
constexpr std::int64_t StatementLifeNs = 1'000'000'000;

std::int64_t CoarseNow() {
    // The coarse clock is read from memory the kernel shares with the process,
    // without a system call.
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
    return std::int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
}

// The lookups of this thread trust the statement of its files made in the
// scope kept here; an old scope gives way to a new one, whose first lookups
// state the files again.
void RenewStatementWhenOld() {
    thread_local std::optional<DataFilesCheckedOnce> statement;
    thread_local std::int64_t statedAt = 0;
    const std::int64_t now = CoarseNow();
    if (statement && now - statedAt < StatementLifeNs) return;
    statement.reset();
    statement.emplace();
    statedAt = now;
}

// Runs `call` on this thread's data files; a data file that fails is reported
// with the path of the file the request reads (the general-tolerance file for
// a general class, the tolerance file for everything else).
template <class Call>
CallOutcome Guarded(bool readsGeneralFile, Call&& call) {
    DataFiles& files = ThreadDataFiles();
    RenewStatementWhenOld();
    try {
        return call(files);
    } catch (const InOutError& error) {
        CallOutcome outcome;
        outcome.What = CallOutcome::Kind::DataFile;
        outcome.Message = error.what();
        outcome.Code = error.ErrorCode();
        const RecordFile& file = readsGeneralFile ? files.GeneralFile : files.ToleranceFile;
        outcome.File = file.Path().empty() ? (readsGeneralFile ? GeneralFileName : ToleranceFileName) : file.Path();
        return outcome;
    } catch (const std::exception& error) {
        CallOutcome outcome;
        outcome.Message = error.what();
        return outcome;
    }
}

}  // namespace

void WithThreadDataFiles(const std::function<void()>& Call) {
    const UsingDataFiles own(ThreadDataFiles());
    RenewStatementWhenOld();
    Call();
}

void UseDataDirectory(const std::string& directory) {
    // The files of this thread are bound at once, so that the mode of the
    // process's files is set before any other thread opens one.
    BoundDirectory.store(new std::string(directory), std::memory_order_release);
    ThreadDataFiles();
}

CallOutcome GuardedCompute(const ComputeRequest& request) {
    return Guarded(request.Mode == ComputeMode::GeneralTolerance, [&](DataFiles& files) {
        ComputedResult result = ComputeResult(files, request);
        // The first message is the one the window shows first; a fit whose one
        // side has a value is still no result.
        if (!result.Errors.empty()) return Message(result.Errors.front());
        return Result(ResultAnswer{std::move(result), request.Mode, std::nullopt});
    });
}

CallOutcome GuardedClassListing(const std::string& sizeText) {
    return Guarded(false, [&](DataFiles& files) {
        ClassListing listing = ListClasses(files, sizeText);
        if (listing.Error != 0) return Message(listing.Error);
        return Result(std::move(listing));
    });
}

CallOutcome GuardedFitSearch(const FitQuery& query) {
    return Guarded(false, [&](DataFiles& files) {
        return Result(SearchAnswer{query, FindFits(files.ToleranceFile, query)});
    });
}

CallOutcome GuardedWorkCompute(const ComputeRequest& request, const WorkSearch& work) {
    return Guarded(false, [&](DataFiles& files) {
        ComputedResult result = ComputeResult(files, request);
        if (!result.Errors.empty()) return Message(result.Errors.front());
        WorkFigures figures = WorkFiguresOf(result, work.Work, work.Joint);
        return Result(ResultAnswer{std::move(result), request.Mode, std::move(figures)});
    });
}
