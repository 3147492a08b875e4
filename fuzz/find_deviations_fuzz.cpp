// Whatever "pasmir.dan" holds, a lookup returns a value, reports no value or
// raises the input/output error: never a crash, an overread or an endless loop.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/calc_state.h"
#include "engine/proc.h"
#include "fuzz/lookup_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4) return 0;
    // The first bytes choose the query; the rest is the file.
    std::uint8_t hole = data[0] & 1;
    std::uint8_t grade = data[1];
    std::string letter(1, static_cast<char>(data[2]));
    if (data[3] & 0x80) letter.push_back(static_cast<char>(data[3] & 0x7f));
    double size_mm = 0.5 + (data[3] & 0x7f) * 24.0;  // inside 0 < size <= 3150
    FileMode = FileOpenMode::ReadOnly;
    State.ToleranceFile.Assign(WriteFuzzFile("pasmir.dan", data + 4, size - 4));
    const std::int32_t upperBefore = State.FoundUpper;
    const std::int32_t lowerBefore = State.FoundLower;
    try {
        FindDeviations(hole, letter, grade, size_mm);
    } catch (const InOutError&) {
        // A failed lookup leaves what the previous one found.
        if (State.FoundUpper != upperBefore || State.FoundLower != lowerBefore) std::abort();
    }
    return 0;
}
