// Query and path decoding: any query text, any name; any name and value
// come back from their encoding unchanged, and a value found survives
// encoding and decoding again.
#include <cstdlib>
#include <optional>
#include <string>

#include "fuzz_input.h"
#include "http/http.h"
#include "http/url_query.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  morvel::fuzz::Input input(data, size);
  const std::string name(input.piece());
  const std::string_view query = input.rest();

  // The rest of the input as a value, named by the first piece.
  const std::string encoded =
      morvel::url::encodeQueryValue(name) + "=" + morvel::url::encodeQueryValue(query);
  if (morvel::url::queryValue(encoded, name) != query) std::abort();

  const std::optional<std::string> value = morvel::url::queryValue(query, name);
  if (value && name.find_first_of("&;=%+") == std::string::npos) {
    const std::string again = name + "=" + morvel::url::encodeQueryValue(*value);
    if (morvel::url::queryValue(again, name) != value) std::abort();
  }
  std::string decoded;
  (void)morvel::http::decodePath(query, decoded);
  std::string path;
  std::string rest;
  morvel::http::splitTarget(query, path, rest);
  return 0;
}
