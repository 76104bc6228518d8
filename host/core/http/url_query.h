// Query values of URLs: the encoding the image rewrite writes and the
// decoding the local image endpoint reads back.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace morvel::url {

// Encodes `value` for a query: ASCII letters, digits and - _ . ~ stay, a
// blank becomes +, every other byte %XX with upper-case hex digits.
std::string encodeQueryValue(std::string_view value);

// The same encoding, appended to `out`.
void appendQueryValue(std::string& out, std::string_view value);

// The value of the first piece of `query` named `name`. Pieces are split at
// &; one holding ; or a malformed % escape is skipped, and in name and value
// + is a blank and %XX a byte. nullopt when no piece has that name.
std::optional<std::string> queryValue(std::string_view query, std::string_view name);

}  // namespace morvel::url
