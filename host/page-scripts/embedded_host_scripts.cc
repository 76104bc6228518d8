/*
 * Looks up a script by its exact name; a missing one aborts the process.
 */
#include "embedded_host_scripts.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace morvel {

std::string_view hostScript(std::string_view name) {
  for (const EmbeddedFile& file : hostScriptFiles()) {
    if (file.path == name) return file.data;
  }
  // The copy supplies the ending NUL that %s needs.
  std::fprintf(stderr, "ERR | the shell script %s is missing\n", std::string(name).c_str());
  std::abort();
}

}  // namespace morvel
