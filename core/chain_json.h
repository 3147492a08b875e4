#pragma once
// A chain's figures as pasmir-calc writes them: one JSON object a line
//   {"nominal", "mean", "worst_case": {"min", "max"}, "rss": {"min", "max"},
//    "monte_carlo": {"samples", "seed", "mean", "std", "q_low", "q_high", "min",
//                    "max", "below_min", "above_max"},
//    "rows": [{"name", "nominal", "upper", "lower", "mean",
//              "contribution_worst_case", "contribution_rss"}]}
// in millimetres with a point, or the same in Polish text with the decimal
// separator of the user's settings. The exact figures (nominal, mean, worst
// case, a row's own) are written in full; RSS and Monte Carlo figures to
// 10^-6 mm, shares to 10^-4 %; a fraction outside a limit as the quotient of
// its count by the samples. "monte_carlo" is null for 0 samples, a fraction
// null where its limit is not given, a share null when no row has a zone.
#include <string>
#include <string_view>

#include "core/chain_request.h"
#include "core/tolerance_chain.h"

std::string ChainJson(const ChainFigures& Figures);
// The same without its opening brace, appended to Out (which holds the
// brace and the members that go before, as a batch's "line").
void AppendChainJsonMembers(std::string& Out, const ChainFigures& Figures);
std::string ChainText(const ChainFigures& Figures, std::string_view Separator);

// {"error": {"code": "usage"|"no-value"|"data-file", "message": ...}}
std::string ChainErrorJson(const ChainError& Error);
// "usage", "no-value" or "data-file".
std::string_view ChainErrorCode(const ChainError& Error);

// A double rounded to Decimals places, shortest, with a point ("0.0125", "-3", "0").
std::string RoundedText(double Value, int Decimals);
