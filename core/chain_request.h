#pragma once
// A tolerance chain as the user writes it, checked and looked up: a JSON object
//   {"rows": [{"name": "housing", "size": 50, "class": "H7", "sign": 1},
//             {"name": "spacer", "nominal": 10, "upper": 0.05, "lower": -0.05, "sign": -1,
//              "distribution": "uniform"},
//             {"name": "length", "size": 120, "general": "m", "sensitivity": -1},
//             {"name": "play", "size": 20, "class": "H7/g6"}],
//    "limits": {"min": 0.1, "max": 0.5}, "samples": 1000000, "seed": 1}
// or a CSV file whose header names its columns
//   name,size,class,nominal,upper,lower,sign,distribution
// (also "general", "sensitivity", "cp"; an empty cell is a value not given).
// Every value reaches one builder as text, so the file formats, the Python
// module and the window cannot check a row differently. A row is one of
//   an ISO 286 class at a size ("class": "H7" with "size"), the program's own figures;
//   an ISO 2768-1 general class at a size ("general": "m", or "class": "m");
//   a fit's clearance ("class": "H7/g6"): nominal 0, upper the largest
//     clearance, lower the smallest (negative: an interference);
//   its limits: "nominal", "upper" and "lower" deviations in millimetres.
// "sign" (1 or -1, default 1) or "sensitivity" (any factor) says how the row
// enters the result; "distribution" (normal, uniform, triangular; default
// normal) and for a normal row "cp" (default 1) how Monte Carlo draws it.
// The chain is built whole or not at all: the first fault found is the answer,
// and it names the row.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/chain_units.h"
#include "core/json_reader.h"
#include "core/request_inputs.h"

// The samples are kept to take their quantiles: 8 bytes each.
inline constexpr std::uint64_t ChainLargestSampleCount = 20'000'000;
inline constexpr std::uint64_t ChainDefaultSampleCount = 1'000'000;
inline constexpr std::uint64_t ChainDefaultSeed = 1;

enum class ChainDistribution { Normal, Uniform, Triangular };
// How a row's dimension was given.
enum class ChainRowKind { ToleranceClass, GeneralClass, FitClearance, Limits };

// One row with its figures, in units of 10^-12 mm (the factor in units of 10^-12).
struct ChainRow {
    std::string Name;
    ChainRowKind Kind = ChainRowKind::Limits;
    std::string SizeText, Classes;  // as given, for the classes' rows
    std::int64_t Nominal = 0, Upper = 0, Lower = 0;
    std::int64_t Sensitivity = ChainUnitsPerMillimetre;  // +1
    ChainDistribution Distribution = ChainDistribution::Normal;
    double Cp = 1.0;            // normal rows: sigma = T / (6 Cp)
    std::string CpText = "1";   // as given
};

struct Chain {
    std::vector<ChainRow> Rows;
    std::optional<std::int64_t> Min, Max;  // the result's limits (LSL, USL), 10^-12 mm
    std::uint64_t Samples = ChainDefaultSampleCount;  // 0: no Monte Carlo
    std::uint64_t Seed = ChainDefaultSeed;
};

// Why there is no chain. Row is the 1-based row at fault, 0 for the chain as a
// whole; Message is one sentence that names it ("row 2 (\"spacer\"): ...").
struct ChainError {
    enum class Kind { Usage, NoValue, DataFile };
    Kind What = Kind::Usage;
    std::size_t Row = 0;
    std::string Message;
};

// A row's values as given, one text per key.
struct ChainRowInputs {
    InputValues Values;
};
// The chain's values as given: its rows, and "min", "max", "samples", "seed".
struct ChainInputs {
    std::vector<ChainRowInputs> Rows;
    InputValues Options;
};

// The keys a row takes and those of the chain itself.
const std::vector<InputDeclaration>& ChainRowDeclarations();
const std::vector<InputDeclaration>& ChainOptionDeclarations();

// The inputs of a chain file: a JSON object as above, or CSV, told apart by
// the first character that is not blank (after a byte-order mark).
std::variant<ChainInputs, ChainError> ChainInputsOfText(std::string_view Text);
std::variant<ChainInputs, ChainError> ChainInputsOfJson(JsonView Object);
std::variant<ChainInputs, ChainError> ChainInputsOfCsv(std::string_view Text);

// The one builder: checks every value and looks every class up with the
// program's compute command (a data file that fails is the row's error).
std::variant<Chain, ChainError> BuildChain(const ChainInputs& Inputs);

// The whole way from a file's text to a chain.
std::variant<Chain, ChainError> ChainOfText(std::string_view Text);
// The same from a chain's JSON object, its texts taken where the document
// holds them (ChainInputsOfJson and BuildChain, without the inputs' strings).
std::variant<Chain, ChainError> ChainOfJson(JsonView Object);

// Inputs written as the JSON file they can be read from again: a text that is
// a JSON number goes as a number, any other as a string.
std::string ChainInputsJson(const ChainInputs& Inputs);
