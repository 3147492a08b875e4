/*
 * Writes a chain's computed figures as one line of JSON or as Polish text, and its errors as JSON.
 * Numbers come in two sorts: exact decimals are written in full, while rounded doubles go through
 * one routine that takes a whole-number path where it can and std::to_chars elsewhere. The JSON
 * side writes through a buffer object that grows the caller's string ahead of use and trims it
 * when destroyed. The text side builds ordinary strings and swaps the decimal point for the user's
 * separator.
 */
#include "core/chain_json.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>

#include "core/chain_units.h"
#include "core/error_json.h"
#include "core/result_json.h"

namespace {

// RoundedText of Value, whose digits std::to_chars would write in fixed
// notation with Decimals places (the exact binary value rounded, a tie to
// even), found with whole numbers: Value is m 2^e, and m 10^Decimals 2^e is
// rounded to a whole q, written without its trailing zeros (and a zero
// without its sign). For |Value| below 10^9 and up to 9 places; false for any other.
bool WriteRoundedFixed(char*& out, double value, int decimals) {
    static constexpr std::uint64_t Powers[] = {1, 10, 100, 1'000, 10'000, 100'000, 1'000'000, 10'000'000, 100'000'000,
                                               1'000'000'000};
    const double magnitude = std::fabs(value);
    // The negated comparison turns away NaN as well, since NaN is not less than anything. Nothing
    // has been written at this point, so the caller can start again from the same place.
    if (decimals < 0 || decimals > 9 || !(magnitude < 1e9)) return false;
    std::uint64_t bits = 0;
    std::memcpy(&bits, &magnitude, sizeof bits);
    // fabs has cleared the sign bit, so the shift leaves the biased exponent alone. 1075 below is
    // the bias 1023 plus the 52 fraction bits, which lets the mantissa be read as a whole number.
    const auto biased = static_cast<int>(bits >> 52);
    std::uint64_t mantissa = bits & ((std::uint64_t{1} << 52) - 1);
    int exponent = -1074;  // a subnormal's
    if (biased != 0) {
        mantissa |= std::uint64_t{1} << 52;
        exponent = biased - 1075;
    }
    const std::uint64_t power = Powers[decimals];
    std::uint64_t q = 0;
    if (exponent >= 0) {
        q = (mantissa << exponent) * power;
    } else if (-exponent < 128) {
        // A normal value below 10^9 is below 2^30 and its mantissa is at least 2^52, so the shift
        // is at least 23 and shift - 1 cannot go negative.
        const int shift = -exponent;
        const unsigned __int128 scaled = static_cast<unsigned __int128>(mantissa) * power;  // below 2^83
        // The bits shifted out decide the rounding. For 2.5 with 0 places q is 2 and the rest is
        // exactly half, so the even 2 stays; 3.5 gives q 3 and goes up to 4.
        q = static_cast<std::uint64_t>(scaled >> shift);
        const unsigned __int128 rest = scaled & ((static_cast<unsigned __int128>(1) << shift) - 1);
        const unsigned __int128 half = static_cast<unsigned __int128>(1) << (shift - 1);
        if (rest > half || (rest == half && (q & 1) != 0)) ++q;
    }  // else m 10^Decimals < 2^83 is below half of 2^-e: q is 0
    // Testing q rather than the value keeps the sign off a result that rounded to zero: -0.0000001
    // at 6 places is "0".
    if (q != 0 && std::signbit(value)) *out++ = '-';
    out = std::to_chars(out, out + 24, q / power).ptr;
    std::uint64_t fraction = q % power;
    // 0.0125 at 6 places gives q 12500: the whole part is 0 and the fraction 12500 loses two
    // zeros, leaving 125 in 4 places. The digits are filled from the right, so the missing front
    // place becomes 0 and the text is 0.0125.
    if (fraction != 0) {
        int places = decimals;
        while (fraction % 10 == 0) {
            fraction /= 10;
            --places;
        }
        *out++ = '.';
        for (int place = places - 1; place >= 0; --place) {
            out[place] = static_cast<char>('0' + fraction % 10);
            fraction /= 10;
        }
        out += places;
    }
    return true;
}

// RoundedText's digits into a buffer of at least RoundedLength bytes; returns their end.
constexpr std::size_t RoundedLength = 400;
char* WriteRounded(char* buffer, double value, int decimals) {
    // JSON has no infinity or NaN, so null stands for them.
    if (!std::isfinite(value)) return std::copy_n("null", 4, buffer);
    char* end = buffer;
    if (WriteRoundedFixed(end, value, decimals)) return end;
    // The longest double has 309 digits before the point, so with a sign and the point 400 bytes
    // leave room for 89 decimals.
    end = std::to_chars(buffer, buffer + RoundedLength, value, std::chars_format::fixed, decimals).ptr;
    if (std::find(buffer, end, '.') != end) {
        while (end[-1] == '0') --end;
        if (end[-1] == '.') --end;
    }
    // Stripping "-0.000" leaves "-0", which loses its sign here as in the whole-number path.
    if (end - buffer == 2 && buffer[0] == '-' && buffer[1] == '0') {
        buffer[0] = '0';
        end = buffer + 1;
    }
    return end;
}

}  // namespace

std::string RoundedText(double Value, int Decimals) {
    char buffer[RoundedLength];
    return std::string(buffer, WriteRounded(buffer, Value, Decimals));
}

namespace {

constexpr int FigureDecimals = 6;
constexpr int ShareDecimals = 4;

std::string Figure(double value) { return RoundedText(value, FigureDecimals); }

// The answer's text, written into one string: room is made before each
// piece, which is then written in place, and the string is cut to what was
// written at the end.
class JsonOut {
public:
    // Text already in the string is kept and writing goes on behind it. The string then holds
    // filler past used_ until the destructor cuts it, so it must not be read while this object
    // lives.
    JsonOut(std::string& out, std::size_t expected) : out_(out), used_(out.size()) { out_.resize(used_ + expected); }
    ~JsonOut() { out_.resize(used_); }
    JsonOut(const JsonOut&) = delete;
    JsonOut& operator=(const JsonOut&) = delete;

    // A literal piece ("{", ", \"nominal\": "), its length known here.
    template <std::size_t N>
    JsonOut& operator<<(const char (&text)[N]) {
        // N counts the literal's closing null, which must not reach the output.
        std::memcpy(Room(N - 1), text, N - 1);
        used_ += N - 1;
        return *this;
    }
    JsonOut& Text(std::string_view text) {
        std::memcpy(Room(text.size()), text.data(), text.size());
        used_ += text.size();
        return *this;
    }
    // A pointer from Room holds only until the next call that may grow the string, so a writer
    // asks for room, writes and hands the end to Done at once.
    JsonOut& Rounded(double value, int decimals) { return Done(WriteRounded(Room(RoundedLength), value, decimals)); }
    JsonOut& Shortest(double value) {
        char* at = Room(32);
        return Done(std::to_chars(at, at + 32, value).ptr);
    }
    JsonOut& Whole(std::uint64_t value) {
        char* at = Room(24);
        return Done(std::to_chars(at, at + 24, value).ptr);
    }
    JsonOut& Exact(const ExactDecimal& value) {
        // A sign, the digits, a point and up to 20 zeros, with the room the
        // writer asks beyond them; a text with an exponent is DecimalText's.
        const std::size_t capacity = value.Digits.size() + 48;
        char* at = Room(capacity);
        // A written length of 0 means the direct writer gave up; the text is then made as a
        // string, for which Text asks room anew.
        if (const std::size_t written = DecimalTextInto(at, capacity, value); written != 0) return Done(at + written);
        return Text(DecimalText(value));
    }
    JsonOut& Share(const std::optional<double>& share) {
        return share ? Rounded(*share, ShareDecimals) : *this << "null";
    }
    JsonOut& Fraction(const std::optional<double>& fraction) {
        return fraction ? Shortest(*fraction) : *this << "null";
    }
    // A text as JsonQuoted writes it: a plain one (printable ASCII without a
    // quote or a backslash) as it is, between quotes.
    JsonOut& Quoted(std::string_view text) {
        const bool plain = std::all_of(text.begin(), text.end(), [](char c) {
            const auto byte = static_cast<unsigned char>(c);
            return byte >= 0x20 && byte < 0x80 && byte != '"' && byte != '\\';
        });
        if (!plain) return Text(JsonQuoted(text));
        *this << "\"";
        return Text(text) << "\"";
    }

private:
    std::string& out_;
    std::size_t used_;

    // Where Length characters can be written.
    char* Room(std::size_t length) {
        if (out_.size() - used_ < length) [[unlikely]]
            Grow(length);
        return out_.data() + used_;
    }
    // Doubling keeps reallocations few; the second term covers a piece too long for that. A string
    // of 500 with 480 used and 600 asked becomes 1080.
    [[gnu::noinline]] void Grow(std::size_t length) { out_.resize(std::max(2 * out_.size(), used_ + length)); }
    JsonOut& Done(const char* end) {
        used_ = static_cast<std::size_t>(end - out_.data());
        return *this;
    }
};

void MonteCarloJson(JsonOut& out, const MonteCarloFigures& mc) {
    out << ", \"monte_carlo\": {\"samples\": ";
    out.Whole(mc.Samples) << ", \"seed\": ";
    out.Whole(mc.Seed) << ", \"mean\": ";
    out.Rounded(mc.Mean, FigureDecimals) << ", \"std\": ";
    out.Rounded(mc.Std, FigureDecimals) << ", \"q_low\": ";
    out.Rounded(mc.QuantileLow, FigureDecimals) << ", \"q_high\": ";
    out.Rounded(mc.QuantileHigh, FigureDecimals) << ", \"min\": ";
    out.Rounded(mc.Min, FigureDecimals) << ", \"max\": ";
    out.Rounded(mc.Max, FigureDecimals) << ", \"below_min\": ";
    out.Fraction(mc.BelowMin) << ", \"above_max\": ";
    out.Fraction(mc.AboveMax) << "}";
}

void RowJson(JsonOut& out, const ChainRowFigures& row) {
    out << "{\"name\": ";
    out.Quoted(row.Name) << ", \"nominal\": ";
    out.Exact(row.Nominal) << ", \"upper\": ";
    out.Exact(row.Upper) << ", \"lower\": ";
    out.Exact(row.Lower) << ", \"mean\": ";
    out.Exact(row.Mean) << ", \"contribution_worst_case\": ";
    out.Share(row.ContributionWorstCase) << ", \"contribution_rss\": ";
    out.Share(row.ContributionRss) << "}";
}

// A text with a point, written with the separator.
std::string Localised(std::string text, std::string_view separator) {
    // Just the first point is replaced, so this takes one number at a time.
    const std::size_t point = text.find('.');
    if (point != std::string::npos) text.replace(point, 1, separator);
    return text;
}

std::string Exact(const ExactDecimal& value, std::string_view separator) {
    return Localised(DecimalText(value), separator);
}

// A deviation as the panel writes one: "+" before a positive value.
std::string Deviation(const ExactDecimal& value, std::string_view separator) {
    // Only the plus is added here: a negative value brings its own minus from DecimalText, and
    // zero goes unsigned.
    return (!value.IsZero() && !value.Negative ? "+" : "") + Exact(value, separator);
}

std::string Percent(double value, int decimals, std::string_view separator) {
    return Localised(RoundedText(value, decimals), separator) + "%";
}

std::string ShareText(const std::optional<double>& share, std::string_view separator) {
    return share ? Percent(*share, 2, separator) : "-";
}

}  // namespace

void AppendChainJsonMembers(std::string& Out, const ChainFigures& Figures) {
    // The size is a first guess, not a limit: 3 rows ask for 850 bytes, and Room grows the string
    // if that is too few.
    JsonOut out(Out, 400 + 150 * Figures.Rows.size());
    static const std::string schema = JsonSchemaMember();  // the same member every time
    out.Text(schema) << ", \"nominal\": ";
    out.Exact(Figures.Nominal) << ", \"mean\": ";
    out.Exact(Figures.Mean) << ", \"worst_case\": {\"min\": ";
    out.Exact(Figures.WorstMin) << ", \"max\": ";
    out.Exact(Figures.WorstMax) << "}, \"rss\": {\"min\": ";
    out.Rounded(Figures.RssMin, FigureDecimals) << ", \"max\": ";
    out.Rounded(Figures.RssMax, FigureDecimals) << "}";
    if (Figures.MonteCarlo)
        MonteCarloJson(out, *Figures.MonteCarlo);
    else
        out << ", \"monte_carlo\": null";
    out << ", \"rows\": [";
    for (std::size_t i = 0; i < Figures.Rows.size(); ++i) {
        if (i) out << ", ";
        RowJson(out, Figures.Rows[i]);
    }
    // The last brace closes the one the caller put into Out.
    out << "]}\n";
}

std::string ChainJson(const ChainFigures& Figures) {
    std::string json = "{";
    AppendChainJsonMembers(json, Figures);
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
                // A fraction of 0.00135 reads "0.135% (1350 ppm)" with a point as the separator.
                return Percent(100.0 * fraction, 4, Separator) + " (" +
                       Localised(RoundedText(1e6 * fraction, 1), Separator) + " ppm)";
            };
            text += " ";
            if (mc->BelowMin) text += " poniżej min=" + outside(*mc->BelowMin);
            if (mc->AboveMax) text += " powyżej max=" + outside(*mc->AboveMax);
            // The yield comes from the counts, not from the two fractions: 1000000 samples with
            // 1350 out on each side leave 997300 inside, or 99.73%.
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
    // Usage leaves the switch to share the return below, which also gives every path a value.
    switch (Error.What) {
        case ChainError::Kind::NoValue: return ErrorCode::NoValue;
        case ChainError::Kind::DataFile: return ErrorCode::DataFile;
        case ChainError::Kind::Usage: break;
    }
    return ErrorCode::Usage;
}

std::string ChainErrorJson(const ChainError& Error) { return ErrorJson(ChainErrorCode(Error), Error.Message); }
