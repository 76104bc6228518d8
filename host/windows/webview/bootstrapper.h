// Microsoft's WebView2 bootstrapper: fetched over HTTPS into the temporary
// folder, run without arguments and removed again.
#pragma once

#include "support/result.h"

namespace morvel::win {

// Downloads the bootstrapper from the link the build names (replacing a file
// of the same name), runs it, waits for it and deletes it; its exit status.
// Fails with the download's or the start's text.
Result<unsigned long> runBootstrapper();

}  // namespace morvel::win
