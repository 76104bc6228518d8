// The path rules of both flavours on any text: a clean path is its own
// clean, and joining or taking the folder never fails.
#include <cstdlib>
#include <string>

#include "fuzz_input.h"
#include "support/path_rules.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  morvel::fuzz::Input input(data, size);
  const auto flavour =
      input.choice() & 1 ? morvel::paths::Flavour::Windows : morvel::paths::Flavour::Posix;
  const std::string_view first = input.piece();
  const std::string_view second = input.rest();
  const std::string cleaned = morvel::paths::clean(first, flavour);
  if (morvel::paths::clean(cleaned, flavour) != cleaned) std::abort();
  const std::string joined = morvel::paths::join(first, second, flavour);
  if (!joined.empty() && morvel::paths::clean(joined, flavour) != joined) std::abort();
  (void)morvel::paths::folderPart(first, flavour);
  (void)morvel::paths::isAbsolute(first, flavour);
  (void)morvel::paths::volumeNameLength(first, flavour);
  return 0;
}
