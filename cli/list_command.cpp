#include "cli/list_command.h"

#include <exception>

#include "cli/output.h"
#include "core/class_listing.h"
#include "core/error_json.h"
#include "core/message_texts.h"
#include "engine/proc.h"
#include "engine/zamiana.h"

namespace {

int Refuse(bool json, std::string_view code, const std::string& message) {
    if (json) Write(stdout, ErrorJson(code, message));
    Write(stderr, message + "\n");
    if (!OutputWritten(stdout)) Write(stderr, "pasmir-calc: cannot write the result\n");
    return 1;
}

}  // namespace

int RunList(const std::string& SizeText, bool Json, std::string_view Separator) {
    // The size as the size box reads it, and refused with the window's message.
    const double size = ParseDecimal(SizeText);
    if (!IsSizeInRange(size)) return Refuse(Json, ErrorCode::NoValue, std::string(ErrorMessageText(1)));
    ClassListing listing;
    try {
        listing = ListClasses(size);
    } catch (const std::exception& error) {
        return Refuse(Json, ErrorCode::DataFile, std::string(error.what()) + ".");
    }
    Write(stdout, Json ? ClassListingJson(listing) : ClassListingText(listing, Separator));
    if (OutputWritten(stdout)) return 0;
    Write(stderr, "pasmir-calc: cannot write the result\n");
    return 1;
}
