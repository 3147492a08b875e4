/*
 * Writes a failed request's code and message as a nested JSON object, either into an object the
 * caller has open or as a complete text.
 */
#include "core/error_json.h"

#include "core/json_text_writer.h"
#include "core/result_document.h"

// The caller closes the outer object.
void WriteErrorMember(DocumentWriter& Writer, std::string_view Code, std::string_view Message) {
    Writer.Key("error");
    Writer.BeginObject();
    Writer.TextMember("code", Code);
    Writer.TextMember("message", Message);
    Writer.EndObject();
}

std::string ErrorJson(std::string_view Code, std::string_view Message) {
    std::string json;
    JsonTextWriter writer(json);
    writer.BeginObject();
    WriteSchemaMember(writer);
    WriteErrorMember(writer, Code, Message);
    writer.EndObject();
    return json + "\n";
}
