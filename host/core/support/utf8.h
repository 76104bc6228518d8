// Turns arbitrary bytes into valid UTF-8 the way the page must receive them:
// each byte that is not part of a valid sequence becomes one U+FFFD.
#pragma once

#include <string>
#include <string_view>

namespace morvel::utf8 {

// True when `text` is valid UTF-8 (no overlongs, surrogates or code points
// above U+10FFFF).
bool isValid(std::string_view text);

// `text` with one U+FFFD in place of every invalid byte; valid text unchanged.
std::string replaceInvalid(std::string_view text);

}  // namespace morvel::utf8
