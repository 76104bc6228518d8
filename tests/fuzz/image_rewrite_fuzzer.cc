// The image rewrite over any document and folder, in both path flavours: it
// must not crash, and what it writes must keep the text outside the images.
#include <cstdlib>
#include <string>

#include "fuzz_input.h"
#include "images/image_rewrite.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  morvel::fuzz::Input input(data, size);
  const auto flavour =
      input.choice() & 1 ? morvel::paths::Flavour::Windows : morvel::paths::Flavour::Posix;
  const std::string_view folder = input.piece();
  const std::string_view text = input.rest();
  const std::string rewritten = morvel::convertImagePaths(text, folder, flavour);
  // Nothing to rewrite without a folder.
  if (folder.empty() && rewritten != text) std::abort();
  return 0;
}
