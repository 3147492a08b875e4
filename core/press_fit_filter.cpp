/*
 * Filters the finder's candidates by their clearance at working temperature and, when a joint is
 * given, by load and yielding. BuildWorkSearch turns the raw inputs into a WorkSearch.
 * FindFitsAtWork and FindFitsAtWorkAmong then run the finder with its window thrown wide open, and
 * FilterFitsAtWork applies the real window and limit through JudgeAtWork. The finder's order is
 * kept throughout, except that misses are sorted by distance.
 */
#include "core/press_fit_filter.h"

#include <algorithm>
#include <cmath>

#include "core/fit_finder_output.h"

// Tests the window first and returns on a miss, so the press figures are computed only for
// candidates whose clearances fit. The clearances are filled in before either test, so a rejected
// candidate still reports them.
WorkVerdict JudgeAtWork(const FitCandidate& Candidate, const FitQuery& Query, const WorkSearch& Search) {
    const SideValues hole = SideValuesOf(Candidate.HoleClass, Query);
    const SideValues shaft = SideValuesOf(Candidate.ShaftClass, Query);
    const FitSizes sizes = FitSizesOf(hole, shaft);
    const FitAtWork work = FitAtTemperature(sizes, Search.Work.Conditions);
    // The window is held in whole tenths; a clearance at temperature is not,
    // and is judged in tenths with a margin far below a nanometre.
    const double minTenths = work.ClearanceMin * 10000.0;
    const double maxTenths = work.ClearanceMax * 10000.0;
    constexpr double margin = 1e-6;
    // Positive when the smallest clearance falls below the window; the next line does the same for
    // the largest above it. The worse of the two counts.
    const double below = static_cast<double>(Query.MinTenths) - minTenths;
    const double above = maxTenths - static_cast<double>(Query.MaxTenths);
    const double outside = std::max({0.0, below, above});
    WorkVerdict verdict;
    // Rounded for the answer only; the verdict uses the unrounded values. A clearance 0.4 tenths
    // under the limit may therefore round to the limit and still be a miss.
    verdict.ClearanceMin = std::llround(minTenths);
    verdict.ClearanceMax = std::llround(maxTenths);
    if (outside > margin) {
        // Rounded up, so a miss is at least 1. Taking the margin off first keeps floating-point
        // noise from adding a tenth: 2.0000005 gives 2, not 3.
        verdict.Distance = std::max<std::int64_t>(1, static_cast<std::int64_t>(std::ceil(outside - margin)));
        return verdict;
    }
    if (Search.Joint) {
        const PressFigures press = PressFiguresOf(work, sizes.Nominal, *Search.Joint, Search.Work.Conditions);
        // A load that was not asked for passes, and one met exactly counts as held.
        const bool holds = (!Search.Load.Torque || press.TorqueMin >= *Search.Load.Torque) &&
                           (!Search.Load.Force || press.AxialForceMin >= *Search.Load.Force);
        // A part whose yield strength is not known is not judged.
        const bool elastic = (!press.HubSafety || *press.HubSafety >= 1.0) && (!press.ShaftSafety || *press.ShaftSafety >= 1.0);
        if (!(holds && elastic)) {
            verdict.Distance = 1;
            return verdict;
        }
    }
    verdict.Qualifies = true;
    return verdict;
}

bool IsWorkInputKey(std::string_view Key) {
    for (const auto* inputs : {&WorkInputs(), &PressInputs(), &LoadInputs()}) {
        for (const InputDeclaration& input : *inputs) {
            if (input.Key == Key) return true;
        }
    }
    return false;
}

// Both branches fill Work, since BuildPressRequest reads the fit at work's inputs itself. Without
// a joint search.Joint stays empty, and JudgeAtWork then tests the window alone.
WorkSearchBuild BuildWorkSearch(const InputValues& Values, double Nominal, bool JointRequired) {
    WorkSearch search;
    if (JointRequired || HasPressInputs(Values)) {
        PressBuild press = BuildPressRequest(Values, Nominal);
        if (!press.Request) return {std::nullopt, press.Error};
        search.Work = press.Request->Work;
        search.Joint = press.Request->Joint;
    } else {
        WorkBuild work = BuildWorkRequest(Values);
        if (!work.Request) return {std::nullopt, work.Error};
        search.Work = *work.Request;
    }
    LoadBuild load = BuildLoadRequirement(Values);
    if (!load.Request) return {std::nullopt, load.Error};
    search.Load = *load.Request;
    // This tests whether a load was given, not its size, so a torque of 0 also needs the joint.
    // With both loads given, the torque is named.
    if ((search.Load.Torque || search.Load.Force) && !search.Joint) {
        const std::string key = search.Load.Torque ? "torque" : "force";
        return {std::nullopt, {key, OptionOfKey(key) + " needs the joint: --hub-diameter D and --length L"}};
    }
    return {search, {}};
}

FitAnswer FilterFitsAtWork(const std::vector<FitCandidate>& All, const FitQuery& Query, const WorkSearch& Search) {
    FitAnswer answer;
    std::vector<FitCandidate> misses;
    for (const FitCandidate& candidate : All) {
        const WorkVerdict verdict = JudgeAtWork(candidate, Query, Search);
        FitCandidate judged = candidate;
        judged.Distance = verdict.Distance;
        judged.ClearanceMin = verdict.ClearanceMin;
        judged.ClearanceMax = verdict.ClearanceMax;
        if (verdict.Qualifies) {
            // Counts past the limit: with 8 qualifying fits and a limit of 5, Qualified is 8 and
            // Fits holds 5. A limit of 0 keeps them all.
            ++answer.Qualified;
            if (Query.Limit == 0 || answer.Fits.size() < Query.Limit) answer.Fits.push_back(judged);
        } else {
            misses.push_back(judged);
        }
    }
    if (answer.Qualified != 0) return answer;
    // Stable, so misses at equal distance keep the finder's ranking. This matters because every
    // failure of load or safety has distance 1.
    std::stable_sort(misses.begin(), misses.end(),
                     [](const FitCandidate& a, const FitCandidate& b) { return a.Distance < b.Distance; });
    // A limit of 0 lifts the cap on qualifying fits, but misses are still cut to the default
    // count.
    const std::size_t count = Query.Limit != 0 ? Query.Limit : DefaultMissCount;
    if (misses.size() > count) misses.resize(count);
    answer.Misses = std::move(misses);
    return answer;
}

namespace {

// The query whose window no clearance leaves, unlimited: every candidate, in the finder's order.
FitQuery Everything(const FitQuery& query) {
    // Only the window and the limit are replaced; the other search settings carry over from the
    // caller's query.
    FitQuery everything = query;
    everything.MinTenths = WindowMinimumTenths(-1e12);
    everything.MaxTenths = WindowMaximumTenths(1e12);
    everything.Limit = 0;
    return everything;
}

}  // namespace

FitAnswer FindFitsAtWorkAmong(const FitQuery& Query, const std::vector<ToleranceRecord>& RangeRecords,
                              const WorkSearch& Search) {
    // The filter gets the original Query, not the widened one. A limit applied in the finder's own
    // pass could drop candidates that qualify only at temperature.
    return FilterFitsAtWork(FindFitsAmong(Everything(Query), RangeRecords).Fits, Query, Search);
}

FitAnswer FindFitsAtWork(const FitQuery& Query, const WorkSearch& Search) {
    return FilterFitsAtWork(FindFits(Everything(Query)).Fits, Query, Search);
}
