#pragma once
// A request without a result as JSON, for scripts that read every answer as one
// object:  {"error": {"code": "no-value", "message": "Brak wartosci"}}
// The codes: "usage" (a request not understood), "no-value" (the window would
// show one of its messages), "data-file" (a data file that cannot be read),
// "output" (the file asked for was not written).
#include <string>
#include <string_view>

#include "core/document_writer.h"

namespace ErrorCode {
inline constexpr std::string_view Usage = "usage";
inline constexpr std::string_view NoValue = "no-value";
inline constexpr std::string_view DataFile = "data-file";
inline constexpr std::string_view Output = "output";  // the file of --output was not written
}  // namespace ErrorCode

// The "error" member, into the object Writer has open.
void WriteErrorMember(DocumentWriter& Writer, std::string_view Code, std::string_view Message);

// The whole object, "schema" first, with a line break.
std::string ErrorJson(std::string_view Code, std::string_view Message);
