#include "core/chain_json.h"

#include <charconv>
#include <cmath>

#include "core/chain_units.h"
#include "core/error_json.h"
#include "core/result_json.h"

std::string RoundedText(double Value, int Decimals) {
    if (!std::isfinite(Value)) return "null";
    char buffer[400];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, Value, std::chars_format::fixed, Decimals);
    std::string text(buffer, written.ptr);
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0') text.pop_back();
        if (text.back() == '.') text.pop_back();
    }
    if (text == "-0") text = "0";
    return text;
}

namespace {

constexpr int FigureDecimals = 6;
constexpr int ShareDecimals = 4;

std::string Shortest(double value) {
    char buffer[64];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, written.ptr);
}

std::string Figure(double value) { return RoundedText(value, FigureDecimals); }

template <class T, class Write>
std::string OrNull(const std::optional<T>& value, Write write) {
    return value ? write(*value) : "null";
}

std::string Share(const std::optional<double>& share) {
    return OrNull(share, [](double s) { return RoundedText(s, ShareDecimals); });
}

// Appends "key": value; the keys are plain words, written as they are.
void Member(std::string& out, std::string_view key, std::string_view value, bool first = false) {
    if (!first) out += ", ";
    out += '"';
    out += key;
    out += "\": ";
    out += value;
}

void Range(std::string& out, std::string_view key, const std::string& min, const std::string& max) {
    Member(out, key, "{");
    out += "\"min\": ";
    out += min;
    out += ", \"max\": ";
    out += max;
    out += '}';
}

void MonteCarloJson(std::string& out, const MonteCarloFigures& mc) {
    Member(out, "monte_carlo", "{");
    Member(out, "samples", std::to_string(mc.Samples), true);
    Member(out, "seed", std::to_string(mc.Seed));
    Member(out, "mean", Figure(mc.Mean));
    Member(out, "std", Figure(mc.Std));
    Member(out, "q_low", Figure(mc.QuantileLow));
    Member(out, "q_high", Figure(mc.QuantileHigh));
    Member(out, "min", Figure(mc.Min));
    Member(out, "max", Figure(mc.Max));
    Member(out, "below_min", OrNull(mc.BelowMin, Shortest));
    Member(out, "above_max", OrNull(mc.AboveMax, Shortest));
    out += '}';
}

// Appends "key": the exact decimal.
void Exact(std::string& out, std::string_view key, const ExactDecimal& value) {
    Member(out, key, "");
    AppendDecimalText(out, value);
}

void RowJson(std::string& out, const ChainRowFigures& row) {
    out += '{';
    Member(out, "name", JsonQuoted(row.Name), true);
    Exact(out, "nominal", row.Nominal);
    Exact(out, "upper", row.Upper);
    Exact(out, "lower", row.Lower);
    Exact(out, "mean", row.Mean);
    Member(out, "contribution_worst_case", Share(row.ContributionWorstCase));
    Member(out, "contribution_rss", Share(row.ContributionRss));
    out += '}';
}

// A text with a point, written with the separator.
std::string Localised(std::string text, std::string_view separator) {
    const std::size_t point = text.find('.');
    if (point != std::string::npos) text.replace(point, 1, separator);
    return text;
}

std::string Exact(const ExactDecimal& value, std::string_view separator) {
    return Localised(DecimalText(value), separator);
}

// A deviation as the panel writes one: "+" before a positive value.
std::string Deviation(const ExactDecimal& value, std::string_view separator) {
    return (!value.IsZero() && !value.Negative ? "+" : "") + Exact(value, separator);
}

std::string Percent(double value, int decimals, std::string_view separator) {
    return Localised(RoundedText(value, decimals), separator) + "%";
}

std::string ShareText(const std::optional<double>& share, std::string_view separator) {
    return share ? Percent(*share, 2, separator) : "-";
}

}  // namespace

std::string ChainJson(const ChainFigures& Figures) {
    std::string json;
    json.reserve(256 + 200 * Figures.Rows.size());
    json += '{';
    json += JsonSchemaMember();
    Member(json, "nominal", DecimalText(Figures.Nominal));
    Member(json, "mean", DecimalText(Figures.Mean));
    Range(json, "worst_case", DecimalText(Figures.WorstMin), DecimalText(Figures.WorstMax));
    Range(json, "rss", Figure(Figures.RssMin), Figure(Figures.RssMax));
    if (Figures.MonteCarlo)
        MonteCarloJson(json, *Figures.MonteCarlo);
    else
        Member(json, "monte_carlo", "null");
    json += ", \"rows\": [";
    for (std::size_t i = 0; i < Figures.Rows.size(); ++i) {
        if (i) json += ", ";
        RowJson(json, Figures.Rows[i]);
    }
    json += "]}\n";
    return json;
}

std::string ChainText(const ChainFigures& Figures, std::string_view Separator) {
    const auto figure = [&](double value) { return Localised(Figure(value), Separator); };
    std::string text = "Wymiar zamykający: nominalny=" + Exact(Figures.Nominal, Separator) +
                       " średni=" + Exact(Figures.Mean, Separator) + "\n";
    text += "Najgorszy przypadek: min=" + Exact(Figures.WorstMin, Separator) +
            " max=" + Exact(Figures.WorstMax, Separator) + "\n";
    text += "RSS: min=" + figure(Figures.RssMin) + " max=" + figure(Figures.RssMax) + "\n";
    if (Figures.LimitMin || Figures.LimitMax) {
        text += "Granice:";
        if (Figures.LimitMin) text += " min=" + Exact(*Figures.LimitMin, Separator);
        if (Figures.LimitMax) text += " max=" + Exact(*Figures.LimitMax, Separator);
        text += "\n";
    }
    if (const auto& mc = Figures.MonteCarlo) {
        text += "Monte Carlo: próby=" + std::to_string(mc->Samples) + " ziarno=" + std::to_string(mc->Seed) +
                " średnia=" + figure(mc->Mean) + " odchylenie=" + figure(mc->Std) + "\n";
        text += "  kwantyl " + Localised("0.135", Separator) + "%=" + figure(mc->QuantileLow) + " kwantyl " +
                Localised("99.865", Separator) + "%=" + figure(mc->QuantileHigh) + " min=" + figure(mc->Min) +
                " max=" + figure(mc->Max) + "\n";
        if (mc->BelowMin || mc->AboveMax) {
            const auto outside = [&](double fraction) {
                return Percent(100.0 * fraction, 4, Separator) + " (" +
                       Localised(RoundedText(1e6 * fraction, 1), Separator) + " ppm)";
            };
            text += " ";
            if (mc->BelowMin) text += " poniżej min=" + outside(*mc->BelowMin);
            if (mc->AboveMax) text += " powyżej max=" + outside(*mc->AboveMax);
            const double inside = static_cast<double>(mc->Samples - mc->CountBelowMin - mc->CountAboveMax) /
                                  static_cast<double>(mc->Samples);
            text += " uzysk=" + Percent(100.0 * inside, 4, Separator) + "\n";
        }
    }
    for (const ChainRowFigures& row : Figures.Rows) {
        text += (row.Name.empty() ? std::string("-") : row.Name) + ": nominalny=" + Exact(row.Nominal, Separator) +
                " górna=" + Deviation(row.Upper, Separator) + " dolna=" + Deviation(row.Lower, Separator) +
                " średni=" + Exact(row.Mean, Separator) + " udział NP=" + ShareText(row.ContributionWorstCase, Separator) +
                " udział RSS=" + ShareText(row.ContributionRss, Separator) + "\n";
    }
    return text;
}

std::string_view ChainErrorCode(const ChainError& Error) {
    switch (Error.What) {
        case ChainError::Kind::NoValue: return ErrorCode::NoValue;
        case ChainError::Kind::DataFile: return ErrorCode::DataFile;
        case ChainError::Kind::Usage: break;
    }
    return ErrorCode::Usage;
}

std::string ChainErrorJson(const ChainError& Error) { return ErrorJson(ChainErrorCode(Error), Error.Message); }
