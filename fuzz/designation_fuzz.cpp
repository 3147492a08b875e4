// Any list text split as a field designation: the parts never come out longer
// than the rules allow and the grade conversion either gives a byte or raises
// the conversion error.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/str_to_int.h"
#include "core/designation.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    for (std::string_view prefix : {std::string_view("js"), std::string_view("JS")}) {
        FieldDesignation field = SplitDesignation(text, prefix);
        if (field.Letter.size() > text.size() || field.GradeText.size() > text.size()) std::abort();
        try {
            (void)GradeFromText(field.GradeText);
        } catch (const ConvertError&) {
        }
    }
    (void)BasicFieldGradeText(text);
    return 0;
}
