#include "python/guarded_calls.h"

#include <exception>
#include <mutex>

#include "core/class_listing.h"
#include "core/computed_result.h"
#include "core/fit_finder_output.h"
#include "core/message_texts.h"
#include "core/result_json.h"
#include "core/work_json.h"
#include "engine/calc_state.h"
#include "engine/data_files.h"
#include "engine/record_file.h"

namespace {

std::mutex& CoreMutex() {
    static std::mutex mutex;
    return mutex;
}

CallOutcome Message(std::uint8_t kind) {
    CallOutcome outcome;
    outcome.What = CallOutcome::Kind::NoValue;
    outcome.Message = std::string(ErrorMessageText(kind));
    return outcome;
}

CallOutcome Result(std::string json) {
    CallOutcome outcome;
    outcome.What = CallOutcome::Kind::Result;
    outcome.Json = std::move(json);
    return outcome;
}

// Runs `call` under the lock; a data file that fails is reported with the path
// of the file the request reads (the general-tolerance file for a general
// class, the tolerance file for everything else).
template <class Call>
CallOutcome Guarded(bool readsGeneralFile, Call&& call) {
    const std::lock_guard<std::mutex> lock(CoreMutex());
    try {
        return call();
    } catch (const InOutError& error) {
        CallOutcome outcome;
        outcome.What = CallOutcome::Kind::DataFile;
        outcome.Message = error.what();
        outcome.Code = error.ErrorCode();
        const RecordFile& file = readsGeneralFile ? State.GeneralFile : State.ToleranceFile;
        outcome.File = file.Path().empty() ? (readsGeneralFile ? GeneralFileName : ToleranceFileName) : file.Path();
        return outcome;
    } catch (const std::exception& error) {
        CallOutcome outcome;
        outcome.Message = error.what();
        return outcome;
    }
}

}  // namespace

void WithCoreLock(const std::function<void()>& Call) {
    const std::lock_guard<std::mutex> lock(CoreMutex());
    Call();
}

void UseDataDirectory(const std::string& directory) {
    const std::lock_guard<std::mutex> lock(CoreMutex());
    FileMode = FileOpenMode::ReadOnly;
    BindDataFiles(directory);
}

CallOutcome GuardedCompute(const ComputeRequest& request) {
    return Guarded(request.Mode == ComputeMode::GeneralTolerance, [&] {
        const ComputedResult result = ComputeResult(request);
        // The first message is the one the window shows first; a fit whose one
        // side has a value is still no result.
        if (!result.Errors.empty()) return Message(result.Errors.front());
        return Result(ResultJson(result, request.Mode));
    });
}

CallOutcome GuardedClassListing(const std::string& sizeText) {
    return Guarded(false, [&] {
        const ClassListing listing = ListClasses(sizeText);
        if (listing.Error != 0) return Message(listing.Error);
        return Result(ClassListingJson(listing));
    });
}

CallOutcome GuardedFitSearch(const FitQuery& query) {
    return Guarded(false, [&] { return Result(FitAnswerJson(query, FindFits(query))); });
}

CallOutcome GuardedWorkCompute(const ComputeRequest& request, const WorkSearch& work) {
    return Guarded(false, [&] {
        const ComputedResult result = ComputeResult(request);
        if (!result.Errors.empty()) return Message(result.Errors.front());
        return Result(WithWorkMembers(ResultJson(result, request.Mode), WorkFiguresOf(result, work.Work, work.Joint)));
    });
}
