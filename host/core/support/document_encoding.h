// The text a document file holds, from its bytes: what Windows editors save
// (UTF-8 with a byte-order mark, "Unicode" UTF-16) reads as the same text as
// plain UTF-8 does.
#pragma once

#include <string>

namespace morvel {

// `bytes` without a leading UTF-8 byte-order mark; UTF-16 that opens with a
// byte-order mark (little- or big-endian) decoded to UTF-8, an unpaired
// surrogate or an odd last byte as U+FFFD. Any other text comes back as it
// is: its invalid UTF-8 is left for the bridge to replace. The text keeps
// room for one more byte, as the file reader gives it.
std::string documentText(std::string bytes);

}  // namespace morvel
