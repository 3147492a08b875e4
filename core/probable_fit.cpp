#include "core/probable_fit.h"

#include <cmath>

ProbableFit ProbableFitOfTenths(const SideTenths& Hole, const SideTenths& Shaft) {
    // Twice the middles and the half tolerances, still in whole tenths.
    const double meanTenths = static_cast<double>((Hole.Upper + Hole.Lower) - (Shaft.Upper + Shaft.Lower)) / 2.0;
    const double holeHalf = static_cast<double>(Hole.Upper - Hole.Lower) / 2.0;
    const double shaftHalf = static_cast<double>(Shaft.Upper - Shaft.Lower) / 2.0;
    const double spreadTenths = std::hypot(holeHalf, shaftHalf);  // 3σ
    ProbableFit fit;
    fit.Mean = meanTenths / 10000.0;
    fit.Sigma = spreadTenths / 3.0 / 10000.0;
    fit.ClearanceMin = (meanTenths - spreadTenths) / 10000.0;
    fit.ClearanceMax = (meanTenths + spreadTenths) / 10000.0;
    if (spreadTenths == 0.0) {
        // Two exact sizes: the clearance is the mean itself.
        fit.InterferenceProbability = meanTenths < 0.0 ? 1.0 : 0.0;
    } else {
        // P(X < 0) = Φ(−mean/σ) = erfc(mean / (σ·√2)) / 2.
        const double sigmaTenths = spreadTenths / 3.0;
        fit.InterferenceProbability = 0.5 * std::erfc(meanTenths / (sigmaTenths * std::sqrt(2.0)));
    }
    fit.ClearanceProbability = 1.0 - fit.InterferenceProbability;
    return fit;
}

ProbableFit ProbableFitOf(const SideValues& Hole, const SideValues& Shaft) {
    return ProbableFitOfTenths(Hole.Tenths, Shaft.Tenths);
}
