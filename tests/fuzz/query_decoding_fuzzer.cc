// Query and path decoding: any query text, any name; a value found must
// survive encoding and decoding unchanged.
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
