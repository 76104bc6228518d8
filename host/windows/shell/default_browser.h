// Opens a checked web address with its default handler, else with a
// well-known browser; failures are diagnostic lines only.
#pragma once

#include <string_view>

namespace morvel::win {

void openInDefaultBrowser(std::string_view address);

}  // namespace morvel::win
