// The page is light whatever the desktop's theme, so a picture that offers
// variants by colour scheme (as GitHub READMEs do) must show its light one:
// the web view alone would pick by the desktop's theme, and show a dark
// logo on the light page.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace morvel {

// A source's media list as a light desktop answers it, or nullopt when it
// does not ask for a colour scheme. Each query that is a conjunction
// ("screen and (prefers-color-scheme: dark)") loses its scheme: a dark one
// matches nothing ("not all"), a light one is always met and drops out; a
// query made otherwise ("or", nested conditions) stays as written.
std::optional<std::string> mediaForLightPage(std::string_view media);

}  // namespace morvel
