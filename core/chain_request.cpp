/*
 * Turns a tolerance chain given as JSON, CSV or pairs of key and text into a checked Chain. Each
 * route to a Chain ends in ChainOfTexts, which reads the options, then checks the rows one by one,
 * and only then looks up the class rows through the compute command. JSON is walked by one
 * template that feeds either a sink of owned strings or a sink of views, so both apply the same
 * shape rules. Errors are returned as values, the first one found ending the work; rows are
 * numbered from 1 in them, while 0 means the chain.
 */
#include "core/chain_request.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <exception>
#include <string>
#include <utility>

#include "core/class_request.h"
#include "core/computed_result.h"
#include "core/message_texts.h"
#include "core/result_json.h"

namespace {

// The order is that of RowKey, and both KeyPlaces and the error texts index by it, so a new key
// goes into both at the same place and must keep the hash free of clashes.
const std::vector<InputDeclaration> RowDeclarations{
    {"name", "TEXT", "what the row is, for the results and the errors"},
    {"size", "SIZE", "the nominal size in mm of a class row"},
    {"class", "CLASS", "an ISO 286 class (H7, g6), a fit (H7/g6: its clearance) or a general class"},
    {"general", "CLASS", "an ISO 2768-1 general class: f, m, c or v"},
    {"nominal", "MM", "the nominal of a row given by its limits"},
    {"upper", "MM", "its upper deviation"},
    {"lower", "MM", "its lower deviation"},
    {"sign", "1|-1", "the direction the row enters the result in (default 1)"},
    {"sensitivity", "A", "instead of the sign, the factor the row enters the result with"},
    {"distribution", "normal|uniform|triangular", "how Monte Carlo draws the row (default normal)"},
    {"cp", "CP", "a normal row's process capability: sigma = T / (6 Cp) (default 1)"},
};

// The rows' keys by their place in RowDeclarations.
enum RowKey { KeyName, KeySize, KeyClass, KeyGeneral, KeyNominal, KeyUpper, KeyLower, KeySign, KeySensitivity,
              KeyDistribution, KeyCp, RowKeyCount };

const std::vector<InputDeclaration> OptionDeclarations{
    {"min", "MM", "the result's lower limit (LSL)"},
    {"max", "MM", "the result's upper limit (USL)"},
    {"samples", "N", "the Monte Carlo samples (default 1000000, 0: none)"},
    {"seed", "N", "the seed of the samples (default 1)"},
};

bool Declared(const std::vector<InputDeclaration>& declarations, std::string_view key) {
    return std::any_of(declarations.begin(), declarations.end(),
                       [&](const InputDeclaration& d) { return d.Key == key; });
}

ChainError Error(ChainError::Kind kind, std::size_t row, std::string message) {
    return ChainError{kind, row, std::move(message)};
}

// A member's value as the builder's text: a number as written, a string's contents.
std::optional<std::string_view> TextOf(JsonView value) {
    // Booleans, null, arrays and objects have no text the builder could read.
    if (value.Type() == JsonKind::Number || value.Type() == JsonKind::String) return value.Text();
    return std::nullopt;
}

ChainError Usage(std::string message) { return Error(ChainError::Kind::Usage, 0, std::move(message)); }

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// "row 2 (\"spacer\")" or "row 2" for a row without a name.
std::string RowCalled(std::size_t row, std::string_view name) {
    std::string called = "row " + std::to_string(row);
    if (!name.empty()) called += " (" + JsonQuoted(name) + ")";
    return called;
}

// The place of a row's key in RowDeclarations, RowKeyCount for none: a key
// is found by a hash of its length and its first and last bytes, which tells
// the eleven keys apart, and compared once.
std::size_t KeyHash(std::string_view key) {
    // "cp" gives 2 + 99 + 2 * 112 = 325, and 325 & 31 is 5. front and back need a non-empty key:
    // PlaceOf tests for it, and no declared key is empty.
    return (key.size() + static_cast<unsigned char>(key.front()) + 2 * static_cast<unsigned char>(key.back())) & 31;
}

// Built at start-up from RowDeclarations, so it must stay below that table in the same source:
// such objects are initialised in the order they are written. Slots that no key hashes to hold
// RowKeyCount, which reads as no such key.
const auto KeyPlaces = [] {
    std::array<std::uint8_t, 32> places;
    places.fill(RowKeyCount);
    for (std::size_t place = 0; place < RowKeyCount; ++place) places[KeyHash(RowDeclarations[place].Key)] = static_cast<std::uint8_t>(place);
    return places;
}();

// Whether the Size bytes at A and B are the same, Size from 1 to 16: the
// first and the last few of them compared at once (they overlap when fewer).
bool SameBytes(const char* a, const char* b, std::size_t size) {
    const auto same = [&](auto word, std::size_t at) {
        decltype(word) x = 0, y = 0;
        std::memcpy(&x, a + at, sizeof x);
        std::memcpy(&y, b + at, sizeof y);
        return x == y;
    };
    // Eleven bytes, as in "sensitivity", are covered by bytes 0 to 7 and 3 to 10; five, as in
    // "lower", by 0 to 3 and 1 to 4.
    if (size >= 8) return same(std::uint64_t{}, 0) && same(std::uint64_t{}, size - 8);
    if (size >= 4) return same(std::uint32_t{}, 0) && same(std::uint32_t{}, size - 4);
    if (size >= 2) return same(std::uint16_t{}, 0) && same(std::uint16_t{}, size - 2);
    return a[0] == b[0];
}

std::size_t PlaceOf(std::string_view key) {
    if (key.empty()) return RowKeyCount;
    const std::size_t place = KeyPlaces[KeyHash(key)];
    if (place == RowKeyCount) return place;
    const std::string_view declared = RowDeclarations[place].Key;
    // A foreign key can land on a taken slot, so the bytes settle it. The lengths are compared
    // first, which keeps the read within both texts and within the 16 bytes SameBytes takes, the
    // longest declared key having 12.
    const bool same = declared.size() == key.size() && SameBytes(declared.data(), key.data(), key.size());
    return same ? place : std::size_t{RowKeyCount};
}

// A text given, or none: a given text, even an empty one, has its place.
struct GivenText {
    const char* Data = nullptr;
    std::size_t Size = 0;

    GivenText& operator=(std::string_view text) {
        // Data doubles as the flag for a given text, so a view with a null pointer is pointed at
        // an empty literal to count as given.
        Data = text.data() ? text.data() : "";
        Size = text.size();
        return *this;
    }
    explicit operator bool() const { return Data != nullptr; }
    std::string_view operator*() const { return {Data, Size}; }
};

// A row's texts by their keys' places in RowDeclarations (a key given twice:
// its last text), and the first key that is none of them.
struct RowTexts {
    std::array<GivenText, RowKeyCount> Given{};
    std::optional<std::string_view> Unknown;

    void Take(std::string_view key, std::string_view text) {
        const std::size_t place = PlaceOf(key);
        if (place == RowKeyCount) {
            // Only the first unknown key is kept; it becomes an error when Build checks the row,
            // not here.
            if (!Unknown) Unknown = key;
        } else {
            Given[place] = text;
        }
    }
};

// The chain's own texts (a key given twice: its first text), and the first
// key that is none of them.
struct OptionTexts {
    std::optional<std::string_view> Min, Max, Samples, Seed, Unknown;

    void Take(std::string_view key, std::string_view text) {
        std::optional<std::string_view>* place = key == "min"       ? &Min
                                                 : key == "max"     ? &Max
                                                 : key == "samples" ? &Samples
                                                 : key == "seed"    ? &Seed
                                                                    : nullptr;
        // The pointer tells whether the key is known, the optional it points to whether a text is
        // already there; a second text is dropped.
        if (!place) {
            if (!Unknown) Unknown = key;
        } else if (!*place) {
            *place = text;
        }
    }
};

std::string FaultOf(std::string_view key, UnitsFault fault, std::int64_t largest) {
    switch (fault) {
        case UnitsFault::NotANumber: return Quoted(key) + " is not a number";
        case UnitsFault::TooManyDecimals:
            return Quoted(key) + " has more than " + std::to_string(ChainDecimals) + " decimal places";
        case UnitsFault::TooLarge:
            return Quoted(key) + " lies outside -" + std::to_string(largest) + " to " + std::to_string(largest);
        case UnitsFault::None: break;
    }
    return {};
}

// A whole number 0..largest, as a JSON number or digits may write it ("1e6" too).
std::optional<std::uint64_t> WholeNumber(std::string_view text, std::uint64_t largest) {
    ExactDecimal value;
    if (!DecimalFromNumberText(text, value)) return std::nullopt;
    if (value.IsZero()) return 0;
    if (value.Negative || value.Exponent < 0) return std::nullopt;
    // No more than 20 digits go on, the length of the largest 64-bit number. This bounds the loop
    // below for a text such as 1e30 and keeps the number under 10^20, far inside 128 bits.
    if (static_cast<std::int64_t>(value.Digits.size()) + value.Exponent > 20) return std::nullopt;
    unsigned __int128 number = 0;
    for (const char c : value.Digits) number = number * 10 + static_cast<unsigned>(c - '0');
    for (std::int64_t i = 0; i < value.Exponent; ++i) number *= 10;
    if (number > largest) return std::nullopt;
    return static_cast<std::uint64_t>(number);
}

// One row's texts checked; the classes are looked up afterwards.
class RowBuilder {
public:
    // Each value was matched with its key once; the checks take it by its place.
    // A class row's request is kept in Request for its lookup.
    RowBuilder(const RowTexts& texts, std::size_t index, ChainRow& row, std::optional<ComputeRequest>& request)
        : given_(texts.Given), unknown_(texts.Unknown), index_(index), row_(row), request_(request) {}

    // Stops at the first fault, so the order here decides which one is told for a row with
    // several. Only texts are checked: the figures of a class row are still to come from LookUp.
    std::optional<ChainError> Build() {
        // The name is taken first because Fault reads it from the row for every later sentence.
        if (const auto& name = given_[KeyName]) row_.Name = *name;
        if (unknown_) return Fault("unknown key " + Quoted(*unknown_));
        if (auto error = Dimension()) return error;
        if (auto error = Direction()) return error;
        if (auto error = Distribution()) return error;
        return std::nullopt;
    }

private:
    const std::array<GivenText, RowKeyCount>& given_;
    const std::optional<std::string_view>& unknown_;
    std::size_t index_;
    ChainRow& row_;
    std::optional<ComputeRequest>& request_;

    ChainError Fault(const std::string& sentence, ChainError::Kind kind = ChainError::Kind::Usage) const {
        return Error(kind, index_, RowCalled(index_, row_.Name) + ": " + sentence);
    }

    std::optional<ChainError> Units(RowKey key, std::int64_t largest, std::int64_t& units) const {
        const UnitsReading reading = UnitsOfText(*given_[key], largest);
        if (reading.Fault != UnitsFault::None) return Fault(FaultOf(RowDeclarations[key].Key, reading.Fault, largest));
        units = reading.Units;
        return std::nullopt;
    }

    std::optional<ChainError> Dimension() {
        const auto& size = given_[KeySize];
        const auto& classes = given_[KeyClass];
        const auto& general = given_[KeyGeneral];
        // One of the three is enough to make it a row by limits, so a class beside a lone "upper"
        // is refused.
        const bool limits = given_[KeyNominal] || given_[KeyUpper] || given_[KeyLower];
        if (classes && general) return Fault("\"class\" and \"general\" cannot both be given");
        if ((classes || general) && limits)
            return Fault("a row takes either a class or its nominal and deviations, not both");
        if (classes || general) {
            if (!size) return Fault("a class needs a \"size\"");
            row_.SizeText = *size;
            row_.Classes = classes ? *classes : *general;
            // The request goes into the caller's slot, which tells ChainOfTexts that this row
            // needs a lookup; rows by limits leave it empty.
            request_ = ClassRequest(row_.SizeText, row_.Classes);
            const std::optional<ComputeRequest>& request = request_;
            // "general" takes a general class alone, so "H7" fails here though it is a valid
            // class. "class" takes all three kinds, and the mode of the request sets the row's
            // kind.
            if (general && (!request || request->Mode != ComputeMode::GeneralTolerance))
                return Fault(JsonQuoted(row_.Classes) + " is not a general class (f, m, c, v)");
            if (!request) return Fault(JsonQuoted(row_.Classes) + " is not a class, a fit or a general class");
            row_.Kind = request->Mode == ComputeMode::GeneralTolerance ? ChainRowKind::GeneralClass
                        : request->Mode == ComputeMode::ArbitraryFit   ? ChainRowKind::FitClearance
                                                                       : ChainRowKind::ToleranceClass;
            return std::nullopt;
        }
        if (size) return Fault("a \"size\" goes with a \"class\" or a \"general\" class");
        if (!limits) return Fault("a row needs a \"class\" at a \"size\", or \"nominal\", \"upper\" and \"lower\"");
        // Reached when at least one of the three is there, so the first one absent is named, in
        // this order.
        for (const RowKey key : {KeyNominal, KeyUpper, KeyLower}) {
            if (!given_[key]) return Fault(Quoted(RowDeclarations[key].Key) + " is missing");
        }
        row_.Kind = ChainRowKind::Limits;
        if (auto error = Units(KeyNominal, ChainLargestLength, row_.Nominal)) return error;
        if (auto error = Units(KeyUpper, ChainLargestLength, row_.Upper)) return error;
        if (auto error = Units(KeyLower, ChainLargestLength, row_.Lower)) return error;
        // Equal deviations pass: a row may have a zone of zero width.
        if (row_.Upper < row_.Lower) return Fault("\"upper\" is below \"lower\"");
        return std::nullopt;
    }

    std::optional<ChainError> Direction() {
        // When neither key is given the row keeps the sensitivity it was constructed with.
        const bool sign = static_cast<bool>(given_[KeySign]);
        const bool sensitivity = static_cast<bool>(given_[KeySensitivity]);
        if (sign && sensitivity) return Fault("\"sign\" and \"sensitivity\" cannot both be given");
        if (sensitivity) return Units(KeySensitivity, ChainLargestSensitivity, row_.Sensitivity);
        if (sign) {
            // The bound of 1 still lets 0.5 or 0 through, so the units are compared with plus and
            // minus one whole. The sensitivity is kept in the same fixed-point units, "-1" being
            // -ChainUnitsPerMillimetre.
            const UnitsReading reading = UnitsOfText(*given_[KeySign], 1);
            if (reading.Fault != UnitsFault::None || (reading.Units != ChainUnitsPerMillimetre &&
                                                      reading.Units != -ChainUnitsPerMillimetre)) {
                return Fault("\"sign\" is 1 or -1 (a factor is a \"sensitivity\")");
            }
            row_.Sensitivity = reading.Units;
        }
        return std::nullopt;
    }

    std::optional<ChainError> Distribution() {
        if (const auto& name = given_[KeyDistribution]) {
            if (*name == "normal") row_.Distribution = ChainDistribution::Normal;
            else if (*name == "uniform") row_.Distribution = ChainDistribution::Uniform;
            else if (*name == "triangular") row_.Distribution = ChainDistribution::Triangular;
            else return Fault("\"distribution\" is normal, uniform or triangular, not " + JsonQuoted(*name));
        }
        // The distribution must be settled before this test, so that "cp" beside "uniform" is
        // refused whichever key was written first.
        if (const auto& cp = given_[KeyCp]) {
            if (row_.Distribution != ChainDistribution::Normal)
                return Fault("\"cp\" goes with the normal distribution only");
            const UnitsReading reading = UnitsOfText(*cp, 1000);
            if (reading.Fault != UnitsFault::None || reading.Units <= 0)
                return Fault("\"cp\" is a number above 0 and at most 1000");
            // The text is made again from the units, so two spellings of one number give the same
            // CpText; the double is the same count divided by the units of one whole.
            row_.CpText = UnitsText(reading.Units);
            row_.Cp = static_cast<double>(reading.Units) / static_cast<double>(ChainUnitsPerMillimetre);
        }
        return std::nullopt;
    }
};

// The row's figures from the compute command, as the window would show them.
std::optional<ChainError> LookUp(ChainRow& row, std::size_t index, const ComputeRequest& request) {
    const auto fault = [&](ChainError::Kind kind, std::string sentence) {
        return Error(kind, index, RowCalled(index, row.Name) + ": " + std::move(sentence));
    };
    ComputedResult result;
    // A std::exception from the compute command becomes an error value that names the row, so
    // callers have one way of failing to handle.
    try {
        result = ComputeResult(request);
    } catch (const std::exception& error) {
        return fault(ChainError::Kind::DataFile, std::string(error.what()) + ".");
    }
    if (!result.Errors.empty()) {
        return fault(ChainError::Kind::NoValue, std::string(ErrorMessageText(result.Errors.front())));
    }
    if (row.Kind == ChainRowKind::FitClearance) {
        if (!result.Fit) return fault(ChainError::Kind::NoValue, std::string(ErrorMessageText(3)));
        // The clearance itself is the row. At 50 mm H7/g6, with the hole at +0.025/0 and the shaft
        // at -0.009/-0.025, it runs from 0 + 0.009 to 0.025 + 0.025, so the deviations are 0.050
        // and 0.009 from a nominal of 0.
        row.Nominal = 0;
        row.Upper = result.Fit->Max * ChainUnitsPerTenth;
        row.Lower = result.Fit->Min * ChainUnitsPerTenth;
        return std::nullopt;
    }
    const std::optional<SideValues>& side = result.Hole ? result.Hole : result.Shaft;
    if (!side) return fault(ChainError::Kind::NoValue, std::string(ErrorMessageText(3)));
    // The size is the user's and may have more decimals or a larger value than the chain's units
    // hold, so this is a usage error although it is found during the lookup.
    const UnitsReading nominal = UnitsOfDecimal(side->Nominal, ChainLargestLength);
    if (nominal.Fault != UnitsFault::None) return fault(ChainError::Kind::Usage, FaultOf("size", nominal.Fault, ChainLargestLength));
    row.Nominal = nominal.Units;
    row.Upper = side->Tenths.Upper * ChainUnitsPerTenth;
    row.Lower = side->Tenths.Lower * ChainUnitsPerTenth;
    return std::nullopt;
}

std::optional<ChainError> Options(const OptionTexts& options, Chain& chain) {
    if (options.Unknown) return Usage("unknown key " + Quoted(*options.Unknown) + " of the chain");
    for (const char* key : {"min", "max"}) {
        const bool min = std::string_view(key) == "min";
        const std::optional<std::string_view>& text = min ? options.Min : options.Max;
        if (!text) continue;
        const UnitsReading reading = UnitsOfText(*text, ChainLargestLength);
        if (reading.Fault != UnitsFault::None)
            return Usage("the limit " + FaultOf(key, reading.Fault, ChainLargestLength));
        (min ? chain.Min : chain.Max) = reading.Units;
    }
    if (chain.Min && chain.Max && *chain.Min > *chain.Max) return Usage("the limit \"min\" is above \"max\"");
    if (options.Samples) {
        const auto samples = WholeNumber(*options.Samples, ChainLargestSampleCount);
        if (!samples) return Usage("\"samples\" is a whole number from 0 to " + std::to_string(ChainLargestSampleCount));
        chain.Samples = *samples;
    }
    if (options.Seed) {
        const auto seed = WholeNumber(*options.Seed, UINT64_MAX);
        if (!seed) return Usage("\"seed\" is a whole number from 0 to " + std::to_string(UINT64_MAX));
        chain.Seed = *seed;
    }
    return std::nullopt;
}

// The one builder, on the texts as given: the options, every row checked,
// then every row looked up.
std::variant<Chain, ChainError> ChainOfTexts(const OptionTexts& options, const std::vector<RowTexts>& rows) {
    Chain chain;
    if (auto error = Options(options, chain)) return *error;
    if (rows.empty()) return Usage("the chain has no rows");
    if (rows.size() > ChainLargestRowCount)
        return Usage("the chain has more than " + std::to_string(ChainLargestRowCount) + " rows");
    // Sized once and not grown after, so that the builder and LookUp can write into the rows in
    // place.
    chain.Rows.resize(rows.size());
    // The class rows' requests, by their rows.
    std::vector<std::pair<std::size_t, ComputeRequest>> lookups;
    std::optional<ComputeRequest> request;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (auto error = RowBuilder(rows[i], i + 1, chain.Rows[i], request).Build()) return *error;
        if (request) lookups.emplace_back(i, *std::move(request));
        // A moved-from optional still counts as engaged, so without this reset the next row by
        // limits would be queued for a lookup as well.
        request.reset();
    }
    // Every row is sound before the first lookup.
    for (auto& [i, classes] : lookups) {
        // A fault in a later row's texts is therefore told before a class of an earlier row that
        // has no value.
        if (auto error = LookUp(chain.Rows[i], i + 1, classes)) return *error;
    }
    return chain;
}

// A chain's JSON object read into a sink, checked as far as its shape: the
// chain's own members, then each row's (sink.Row(n) begins row n, then
// sink.Value(key, text) for each of its members).
template <class Sink>
std::optional<ChainError> ReadChainObject(JsonView object, Sink& sink) {
    if (object.Type() != JsonKind::Object) return Usage("a chain is a JSON object with \"rows\"");
    // Only remembered in the loop and read after it, so the options reach the sink first wherever
    // "rows" stands in the object. A second "rows" replaces the first.
    JsonView rows;
    for (const JsonView value : object) {
        const std::string_view key = value.Name();
        if (key == "rows") {
            rows = value;
        } else if (key == "limits") {
            if (value.Type() != JsonKind::Object) return Usage("\"limits\" is an object of \"min\" and \"max\"");
            for (const JsonView number : value) {
                const std::string_view limit = number.Name();
                if (limit != "min" && limit != "max") return Usage("unknown key " + Quoted(limit) + " of \"limits\"");
                const std::optional<std::string_view> text = TextOf(number);
                if (!text) return Usage("the limit " + Quoted(limit) + " is not a number");
                sink.Option(limit, *text);
            }
        } else if (key == "samples" || key == "seed") {
            const std::optional<std::string_view> text = TextOf(value);
            if (!text) return Usage(Quoted(key) + " is not a number");
            sink.Option(key, *text);
        } else {
            return Usage("unknown key " + Quoted(key) + " of the chain");
        }
    }
    if (!rows) return Usage("the chain has no \"rows\"");
    if (rows.Type() != JsonKind::Array) return Usage("\"rows\" is an array of objects");
    // The sink is told the counts ahead so that it can reserve. Row must come before the first
    // Value, which goes to the last row begun.
    sink.Rows(rows.Size());
    std::size_t i = 0;
    for (const JsonView row : rows) {
        ++i;
        if (row.Type() != JsonKind::Object) return Error(ChainError::Kind::Usage, i, RowCalled(i, "") + " is not an object");
        sink.Row(row.Size());
        for (const JsonView value : row) {
            if (value.Type() != JsonKind::Number && value.Type() != JsonKind::String) {
                // The name is looked up only when a value is refused, because members come in the
                // order written and the name may stand after the bad one.
                const JsonView name = row.Find("name");
                const std::string called = RowCalled(i, name && name.Type() == JsonKind::String ? name.Text() : "");
                return Error(ChainError::Kind::Usage, i, called + ": " + Quoted(value.Name()) + " is neither a number nor a text");
            }
            sink.Value(value.Name(), value.Text());
        }
    }
    return std::nullopt;
}

// The texts kept as the inputs' own strings.
struct InputsSink {
    ChainInputs inputs;
    // Copies are made, so the inputs outlive the JSON document they were read from.
    void Option(std::string_view key, std::string_view text) { inputs.Options.push_back({std::string(key), std::string(text)}); }
    void Rows(std::size_t count) { inputs.Rows.reserve(count); }
    void Row(std::size_t members) { inputs.Rows.emplace_back().Values.reserve(members); }
    void Value(std::string_view key, std::string_view text) {
        inputs.Rows.back().Values.push_back({std::string(key), std::string(text)});
    }
};

// The texts taken where the document holds them.
struct TextsSink {
    // The views point into the parsed document, which must stay alive until ChainOfTexts has run.
    OptionTexts options;
    std::vector<RowTexts> rows;
    void Option(std::string_view key, std::string_view text) { options.Take(key, text); }
    void Rows(std::size_t count) { rows.reserve(count); }
    void Row(std::size_t) { rows.emplace_back(); }
    void Value(std::string_view key, std::string_view text) { rows.back().Take(key, text); }
};

}  // namespace

const std::vector<InputDeclaration>& ChainRowDeclarations() { return RowDeclarations; }
const std::vector<InputDeclaration>& ChainOptionDeclarations() { return OptionDeclarations; }

std::variant<ChainInputs, ChainError> ChainInputsOfJson(JsonView Object) {
    InputsSink sink;
    if (auto error = ReadChainObject(Object, sink)) return *error;
    return std::move(sink.inputs);
}

std::variant<Chain, ChainError> ChainOfJson(JsonView Object) {
    // One a thread, its rows' storage kept from chain to chain.
    thread_local TextsSink sink;
    // What the last chain left are views into a document that may be gone, so they are dropped
    // before anything is read. clear keeps the capacity of the rows.
    sink.options = {};
    sink.rows.clear();
    if (auto error = ReadChainObject(Object, sink)) return *error;
    return ChainOfTexts(sink.options, sink.rows);
}

namespace {

// The records of an RFC 4180 text: fields separated by commas, a field in
// double quotes may hold commas, line breaks and doubled quotes; lines end in
// LF or CRLF. Blank lines are skipped; each record keeps its line number.
struct CsvRecord {
    // The line the record begins on; a quoted field with line breaks makes it run over several.
    std::size_t Line = 0;
    std::vector<std::string> Fields;
};

std::variant<std::vector<CsvRecord>, ChainError> CsvRecords(std::string_view text) {
    std::vector<CsvRecord> records;
    CsvRecord record;
    std::string field;
    // quoted is set between the quotes. fieldWasQuoted lasts to the end of the field, keeping its
    // blanks and limiting what may follow. lineHasContent lasts to the end of the record and tells
    // a record from a blank line. The line "a ""b""", 5 gives the fields a "b" and 5.
    bool quoted = false, fieldWasQuoted = false, lineHasContent = false;
    std::size_t line = 1;
    record.Line = 1;
    const auto endField = [&] {
        if (!fieldWasQuoted) {
            // Blanks round a plain field are dropped; a field of blanks alone becomes empty, there
            // being no first character to cut from.
            const std::size_t first = field.find_first_not_of(" \t");
            field = first == std::string::npos ? std::string() : field.substr(first, field.find_last_not_of(" \t") - first + 1);
        }
        record.Fields.push_back(std::move(field));
        field.clear();
        fieldWasQuoted = false;
    };
    const auto endRecord = [&] {
        endField();
        if (lineHasContent) records.push_back(std::move(record));
        // The old record was moved from or is to be dropped, so a fresh one is started. At a line
        // break the caller has already counted it, which makes line the next record's first.
        record = CsvRecord{};
        record.Line = line;
        lineHasContent = false;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"') {
                // Two quotes in a row stand for one and the field goes on; the index skips the
                // second, which would otherwise close the field.
                if (i + 1 < text.size() && text[i + 1] == '"') {
                    field += '"';
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                // Breaks inside quotes belong to the field but still count, so later messages name
                // the right line.
                if (c == '\n') ++line;
                field += c;
            }
            continue;
        }
        if (c == '"') {
            // Blanks before an opening quote are allowed and cleared below; other text before it,
            // or a second quoted part in the same field, is refused.
            if (fieldWasQuoted || field.find_first_not_of(" \t") != std::string::npos)
                return Usage("line " + std::to_string(line) + " of the CSV file has a quote inside a field");
            field.clear();
            quoted = fieldWasQuoted = lineHasContent = true;
        } else if (c == ',') {
            endField();
            lineHasContent = true;
        } else if (c == '\n' || c == '\r') {
            if (c == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n'))
                return Usage("line " + std::to_string(line) + " of the CSV file ends in a bare carriage return");
            // The index moves onto the line feed, so a CRLF ends one line, not two. The count goes
            // up before endRecord, which stamps it on the next record.
            if (c == '\r') ++i;
            ++line;
            endRecord();
        } else {
            if (fieldWasQuoted && c != ' ' && c != '\t')
                return Usage("line " + std::to_string(line) + " of the CSV file has text after a quoted field");
            if (c != ' ' && c != '\t') lineHasContent = true;
            if (!fieldWasQuoted) field += c;
        }
    }
    if (quoted) return Usage("a quoted field of the CSV file is not closed");
    // Ends a last line that has no line break; after a text that ends in one, the record is blank
    // and dropped.
    endRecord();
    return records;
}

}  // namespace

std::variant<ChainInputs, ChainError> ChainInputsOfCsv(std::string_view Text) {
    if (Text.substr(0, 3) == "\xEF\xBB\xBF") Text.remove_prefix(3);
    if (!IsUtf8(Text)) return Usage("the CSV file is not valid UTF-8");
    auto parsed = CsvRecords(Text);
    if (auto* error = std::get_if<ChainError>(&parsed)) return *error;
    const auto& records = std::get<std::vector<CsvRecord>>(parsed);
    if (records.empty()) return Usage("the CSV file is empty");
    const std::vector<std::string>& header = records.front().Fields;
    for (std::size_t i = 0; i < header.size(); ++i) {
        if (!Declared(RowDeclarations, header[i]))
            return Usage("the CSV header names an unknown column " + Quoted(header[i]));
        // find returns the first match before column i or, when the name is new, the end of that
        // range, which is column i itself.
        if (std::find(header.begin(), header.begin() + static_cast<std::ptrdiff_t>(i), header[i]) !=
            header.begin() + static_cast<std::ptrdiff_t>(i))
            return Usage("the CSV header names the column " + Quoted(header[i]) + " twice");
    }
    ChainInputs inputs;
    // Record 0 is the header, so r is the row's number in messages. Blank lines are not records,
    // so the line in the file is given beside it.
    for (std::size_t r = 1; r < records.size(); ++r) {
        const CsvRecord& record = records[r];
        if (record.Fields.size() != header.size()) {
            return Error(ChainError::Kind::Usage, r,
                         RowCalled(r, "") + " (line " + std::to_string(record.Line) + ") has " +
                             std::to_string(record.Fields.size()) + " fields where the header names " +
                             std::to_string(header.size()));
        }
        ChainRowInputs row;
        for (std::size_t i = 0; i < header.size(); ++i) {
            // An empty cell is left out rather than passed as an empty text, so the row gets the
            // key's default or counts as lacking it. Rows of different kinds can thus share one
            // header.
            if (!record.Fields[i].empty()) row.Values.push_back({header[i], record.Fields[i]});
        }
        inputs.Rows.push_back(std::move(row));
    }
    return inputs;
}

namespace {

ChainError NotJson(const JsonError& error) {
    return Usage("the chain is not JSON: " + error.Message + " (byte " + std::to_string(error.Offset) + ")");
}

// A text that is JSON: the first character that is not blank (after a byte-order mark) opens an object.
bool IsJsonText(std::string_view& text) {
    // The view is the caller's own, so the mark is gone for the reader that follows too, whichever
    // way the test ends.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    return first != std::string_view::npos && text[first] == '{';
}

}  // namespace

std::variant<ChainInputs, ChainError> ChainInputsOfText(std::string_view Text) {
    if (IsJsonText(Text)) {
        JsonDocument document;
        if (const auto error = ReadJson(Text, document)) return NotJson(*error);
        return ChainInputsOfJson(document.Root());
    }
    return ChainInputsOfCsv(Text);
}

std::variant<Chain, ChainError> BuildChain(const ChainInputs& Inputs) {
    OptionTexts options;
    for (const InputValue& option : Inputs.Options) options.Take(option.Key, option.Text);
    std::vector<RowTexts> rows(Inputs.Rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        for (const InputValue& value : Inputs.Rows[i].Values) rows[i].Take(value.Key, value.Text);
    }
    return ChainOfTexts(options, rows);
}

std::variant<Chain, ChainError> ChainOfText(std::string_view Text) {
    std::string_view text = Text;
    if (IsJsonText(text)) {
        JsonDocument document;
        if (const auto error = ReadJson(text, document)) return NotJson(*error);
        // JSON reaches the builder by views, without ChainInputs in between, so the document must
        // outlive this call.
        return ChainOfJson(document.Root());
    }
    auto inputs = ChainInputsOfCsv(text);
    if (auto* error = std::get_if<ChainError>(&inputs)) return *error;
    return BuildChain(std::get<ChainInputs>(inputs));
}

namespace {

// A text that the JSON reader reads as a number goes out as that number.
std::string ValueJson(const std::string& text) {
    const auto parsed = ParseJson(text);
    const auto* value = std::get_if<JsonValue>(&parsed);
    // Blanks are looked for separately, so a number with blanks round it is quoted. The text goes
    // out as typed, not as the parsed value: 0.10 keeps its last zero, while H7 is quoted.
    if (value && value->Type == JsonValue::Kind::Number && text.find_first_of(" \t\r\n") == std::string::npos)
        return text;
    return JsonQuoted(text);
}

std::string ObjectJson(const InputValues& values) {
    std::string json = "{";
    // A name is quoted even if it looks like a number, so a row called 12 keeps its name as text.
    for (std::size_t i = 0; i < values.size(); ++i) {
        json += (i ? ", " : "") + JsonMember(values[i].Key, values[i].Key == "name" ? JsonQuoted(values[i].Text)
                                                                                   : ValueJson(values[i].Text));
    }
    return json + "}";
}

}  // namespace

std::string ChainInputsJson(const ChainInputs& Inputs) {
    std::string json = "{\"rows\": [";
    for (std::size_t i = 0; i < Inputs.Rows.size(); ++i) {
        json += (i ? ",\n  " : "\n  ") + ObjectJson(Inputs.Rows[i].Values);
    }
    json += Inputs.Rows.empty() ? "]" : "\n]";
    // ReadChainObject takes "min" and "max" inside "limits" only, so they are gathered there while
    // the other options stay at the top, where it looks for them.
    InputValues limits, others;
    for (const InputValue& option : Inputs.Options) {
        (option.Key == "min" || option.Key == "max" ? limits : others).push_back(option);
    }
    if (!limits.empty()) json += ",\n" + JsonMember("limits", ObjectJson(limits));
    for (const InputValue& option : others) json += ",\n" + JsonMember(option.Key, ValueJson(option.Text));
    return json + "}\n";
}
