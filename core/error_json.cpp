#include "core/error_json.h"

#include "core/result_json.h"

std::string ErrorMember(std::string_view Code, std::string_view Message) {
    return "\"error\": {\"code\": " + JsonQuoted(Code) + ", \"message\": " + JsonQuoted(Message) + "}";
}

std::string ErrorJson(std::string_view Code, std::string_view Message) {
    return "{" + JsonSchemaMember() + ", " + ErrorMember(Code, Message) + "}\n";
}
