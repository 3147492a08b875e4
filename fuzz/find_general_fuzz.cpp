// Whatever "t_ogolne.dan" holds, the general-tolerance lookup ends with a value,
// no value or the input/output error.
#include <cstdint>
#include <string>

#include "engine/calc_state.h"
#include "engine/proc.h"
#include "fuzz/lookup_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    std::string classLetter(1, static_cast<char>(data[0]));
    double size_mm = data[1] * 20.0 - 100.0;  // also below 0.5 and above 4000
    FileMode = FileOpenMode::ReadOnly;
    State.GeneralFile.Assign(WriteFuzzFile("t_ogolne.dan", data + 2, size - 2));
    try {
        FindGeneralTolerance(classLetter, size_mm);
    } catch (const InOutError&) {
    }
    return 0;
}
