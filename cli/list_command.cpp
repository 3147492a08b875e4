#include "cli/list_command.h"

#include <exception>

#include "cli/output.h"
#include "core/class_listing.h"
#include "core/class_listing_text.h"
#include "core/error_json.h"
#include "core/message_texts.h"
#include "core/result_json.h"

namespace {

int Refuse(bool json, std::string_view code, const std::string& message) {
    if (json) Write(stdout, ErrorJson(code, message));
    Write(stderr, message + "\n");
    return 1;
}

}  // namespace

int RunList(const std::string& SizeText, bool Json, std::string_view Separator) {
    ClassListing listing;
    try {
        listing = ListClasses(SizeText);
    } catch (const std::exception& error) {
        return Refuse(Json, ErrorCode::DataFile, std::string(error.what()) + ".");
    }
    // A size the size box's rule refuses gets the window's message.
    if (listing.Error != 0) return Refuse(Json, ErrorCode::NoValue, std::string(ErrorMessageText(listing.Error)));
    Write(stdout, Json ? ClassListingJson(listing) : ClassListingText(listing, Separator));
    return 0;
}
