// The image rewrite over any document and folder, in both path flavours: it
// must not crash, the text around the references it rewrites comes back as
// it was, and each URL it writes names the folder joined with the reference
// it replaced.
#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "fuzz_input.h"
#include "http/url_query.h"
#include "images/encoded_name.h"
#include "images/image_rewrite.h"
#include "support/ascii.h"
#include "support/path_rules.h"

namespace {

constexpr std::string_view kUrlStart = "/local-image.png?path=";

bool isEncodedByte(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
         std::string_view("-_.~+%").find(c) != std::string_view::npos;
}

// A local image URL in the rewritten text. One that fills a src attribute
// covers the attribute, as the rewrite writes it afresh with double quotes.
// The decoded name of a reference written with escapes follows the path.
struct WrittenUrl {
  std::size_t start;
  std::size_t end;
  std::string_view encodedPath;
  bool inSrc;
  std::optional<std::string_view> encodedDecodedPath = std::nullopt;
  bool inSrcset = false;
};

constexpr std::string_view kDecodedStart = "&decoded=";

std::size_t encodedEnd(std::string_view text, std::size_t at) {
  while (at < text.size() && isEncodedByte(text[at])) ++at;
  return at;
}

// Whether `at` lies inside a tag that holds a srcset attribute before it.
bool isInSrcset(std::string_view text, std::size_t at) {
  const std::size_t open = text.rfind('<', at);
  if (open == std::string_view::npos) return false;
  const std::string_view tag = text.substr(open, at - open);
  return tag.find('>') == std::string_view::npos && tag.find("srcset") != std::string_view::npos;
}

std::vector<WrittenUrl> writtenUrls(std::string_view text) {
  std::vector<WrittenUrl> urls;
  for (std::size_t at = text.find(kUrlStart); at != std::string_view::npos;
       at = text.find(kUrlStart, at)) {
    const std::size_t valueStart = at + kUrlStart.size();
    std::size_t end = encodedEnd(text, valueStart);
    WrittenUrl url{at, end, text.substr(valueStart, end - valueStart), false};
    if (text.substr(end).starts_with(kDecodedStart)) {
      const std::size_t decodedStart = end + kDecodedStart.size();
      end = encodedEnd(text, decodedStart);
      url.end = end;
      url.encodedDecodedPath = text.substr(decodedStart, end - decodedStart);
    }
    url.inSrcset = isInSrcset(text, at);
    const std::size_t previousEnd = urls.empty() ? 0 : urls.back().end;
    if (at >= previousEnd + 5 && text.substr(at - 5, 5) == "src=\"" && end < text.size() &&
        text[end] == '"') {
      url = {at - 5, end + 1, url.encodedPath, true, url.encodedDecodedPath};
    }
    urls.push_back(url);
    at = end;
  }
  return urls;
}

// The stretches of `text` that `rewritten` replaced with `urls`, found by
// placing the kept text between them in order, each as early as it occurs;
// nullopt when the kept text is not `text`'s own.
std::optional<std::vector<std::string_view>> replacedStretches(
    std::string_view text, std::string_view rewritten, const std::vector<WrittenUrl>& urls) {
  if (urls.empty()) {
    if (rewritten != text) return std::nullopt;
    return std::vector<std::string_view>{};
  }
  const std::string_view first = rewritten.substr(0, urls.front().start);
  const std::string_view last = rewritten.substr(urls.back().end);
  if (!text.starts_with(first)) return std::nullopt;
  std::vector<std::string_view> replaced;
  std::size_t at = first.size();
  for (std::size_t i = 1; i < urls.size(); ++i) {
    const std::string_view kept =
        rewritten.substr(urls[i - 1].end, urls[i].start - urls[i - 1].end);
    const std::size_t found = text.find(kept, at);
    if (found == std::string_view::npos) return std::nullopt;
    replaced.push_back(text.substr(at, found - at));
    at = found + kept.size();
  }
  if (text.size() < at + last.size() || !text.ends_with(last)) return std::nullopt;
  replaced.push_back(text.substr(at, text.size() - last.size() - at));
  return replaced;
}

bool mentionsColourScheme(std::string_view text) {
  constexpr std::string_view kFeature = "prefers-color-scheme";
  return std::search(text.begin(), text.end(), kFeature.begin(), kFeature.end(),
                     [](char a, char b) { return morvel::ascii::toLower(a) == b; }) != text.end();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  morvel::fuzz::Input input(data, size);
  const auto flavour =
      input.choice() & 1 ? morvel::paths::Flavour::Windows : morvel::paths::Flavour::Posix;
  const std::string_view folder = input.piece();
  const std::string_view text = input.rest();
  const std::string rewritten = morvel::convertImagePaths(text, folder, flavour);
  // Nothing to rewrite without a folder.
  if (folder.empty() && rewritten != text) std::abort();
  // A source's media read for the light page is rewritten text but no URL.
  if (mentionsColourScheme(text)) return 0;

  const std::vector<WrittenUrl> urls = writtenUrls(rewritten);
  const std::optional<std::vector<std::string_view>> replaced =
      replacedStretches(text, rewritten, urls);
  if (!replaced) std::abort();

  // A URL the document held already is its own text, which need not decode.
  if (text.find(kUrlStart) != std::string_view::npos) return 0;
  std::vector<std::string> paths;
  std::vector<std::optional<std::string>> decodedPaths;
  for (const WrittenUrl& url : urls) {
    std::optional<std::string> path =
        morvel::url::queryValue("path=" + std::string(url.encodedPath), "path");
    if (!path) std::abort();
    paths.push_back(std::move(*path));
    decodedPaths.emplace_back();
    if (url.encodedDecodedPath) {
      decodedPaths.back() =
          morvel::url::queryValue("path=" + std::string(*url.encodedDecodedPath), "path");
      if (!decodedPaths.back()) std::abort();
    }
  }
  // Markdown references alone can be told apart from the kept text (none
  // holds a closing parenthesis); an img tag's attributes cannot.
  if (std::any_of(urls.begin(), urls.end(),
                  [](const WrittenUrl& url) { return url.inSrc || url.inSrcset; }))
    return 0;
  for (std::size_t i = 0; i < urls.size(); ++i) {
    const std::string_view reference = (*replaced)[i];
    if (paths[i] != morvel::paths::join(folder, reference, flavour)) std::abort();
    // The decoded name comes with a reference whose escapes decode to
    // another path, and is that path.
    const std::optional<std::string> decoded = morvel::percentDecodedReference(reference);
    const std::optional<std::string> expected =
        decoded ? std::optional(morvel::paths::join(folder, *decoded, flavour)) : std::nullopt;
    if (expected == paths[i] ? decodedPaths[i].has_value() : decodedPaths[i] != expected) {
      std::abort();
    }
  }
  return 0;
}
