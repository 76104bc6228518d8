// Declares the process aware of each monitor's DPI (version 2), as the
// manifest does already where the system reads it.
#pragma once

#include "support/result.h"

namespace morvel::win {

// Fails only when the process ends up unaware of the DPI: "exit status 0: "
// and the two values the system reported.
Status declareDpiAwareness();

}  // namespace morvel::win
