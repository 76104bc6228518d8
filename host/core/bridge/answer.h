// The host's answer to one page call, as the relay hands it to the page: "t"
// and the text of a text result, "j" and the JSON text of any other result,
// or "e" and the error text. The page's side reads the first character.
#pragma once

#include <string>

#include "bridge/bridge.h"

namespace morvel {

// A result text with room for one more character becomes the answer in
// place, without a copy: callers hand over their outcome.
std::string answerText(CallOutcome outcome);

}  // namespace morvel
