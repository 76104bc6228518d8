// Decides whether an address may be handed to the desktop's browser. Only
// plain web and mail addresses pass: nothing that could run script, reach a
// local file or smuggle a second argument or a disguised character through.
#pragma once

#include <string_view>

#include "support/result.h"

namespace morvel {

// Ok, or an error whose text completes "Invalid URL " with the reason
// ("Invalid URL without a scheme").
Status checkBrowserAddress(std::string_view address);

}  // namespace morvel
