// The page's asset set (frontend/dist), compiled into the executable.
#pragma once

#include "support/embedded_file.h"

namespace morvel {

EmbeddedFiles pageFiles();  // generated

}  // namespace morvel
