/*
 * Turns one size text into a listing on standard output, as JSON or text, or into a refusal that
 * ends with NotComputed. The listing's Error settles which, before anything is written.
 */
#include "cli/list_command.h"

#include "cli/data_frame.h"
#include "cli/output.h"
#include "core/class_listing.h"
#include "core/class_listing_text.h"
#include "core/error_json.h"
#include "core/message_texts.h"
#include "core/result_json.h"

namespace {

// A size the size box's rule refuses gets the window's message.
int Refuse(bool json, const std::string& message) {
    // With JSON asked for, standard output gets an object even for a refusal.
    if (json) Write(stdout, ErrorJson(ErrorCode::NoValue, message));
    Write(stderr, message + "\n");
    return exit_status::NotComputed;
}

}  // namespace

int RunList(const std::string& SizeText, bool Json, std::string_view Separator) {
    const ClassListing listing = ListClasses(SizeText);
    if (listing.Error != 0) return Refuse(Json, std::string(ErrorMessageText(listing.Error)));
    Write(stdout, Json ? ClassListingJson(listing) : ClassListingText(listing, Separator));
    return exit_status::Computed;
}
