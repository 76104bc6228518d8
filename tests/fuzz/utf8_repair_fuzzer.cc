// The UTF-8 repair: its output is always valid, valid input stays as it is,
// and the repair of a repaired text changes nothing.
#include <cstdlib>
#include <string>

#include "support/utf8.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::string repaired = morvel::utf8::replaceInvalid(text);
  if (!morvel::utf8::isValid(repaired)) std::abort();
  if (morvel::utf8::isValid(text) && repaired != text) std::abort();
  if (morvel::utf8::replaceInvalid(repaired) != repaired) std::abort();
  return 0;
}
