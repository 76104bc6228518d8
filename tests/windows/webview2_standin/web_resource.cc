/*
 * Implements the requests and responses that pass between the web view and the host, with their
 * headers and iterators. Headers are an ordered list of name and value pairs, in which a name may
 * occur more than once and is compared without regard to case; the helpers at the top do the
 * searching for both header classes. A Response gets its headers as one text and splits it, and
 * describe() turns it into JSON for the log, draining the body stream on the way. Out pointers
 * receive copies or references that the caller has to release.
 */
#include "web_resource.h"

#include <cwctype>
#include <string_view>

#include "dispatcher.h"
#include "log.h"
#include "text.h"

namespace standin {
namespace {

// Compares character by character in lower case, so Content-Type and content-type are the same
// header.
bool sameName(std::wstring_view a, std::wstring_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::towlower(a[i]) != std::towlower(b[i])) return false;
  return true;
}

// Collects the headers of that name in their order. The name must not be null, since a view is
// made of it; callers check that first.
HeaderList named(const HeaderList& headers, LPCWSTR name) {
  HeaderList found;
  for (const auto& header : headers)
    if (sameName(header.first, name)) found.push_back(header);
  return found;
}

// A missing header is an error, as in WebView2, not an empty value.
HRESULT giveHeader(const HeaderList& headers, LPCWSTR name, LPWSTR* value) {
  if (name == nullptr || value == nullptr) return E_POINTER;
  const HeaderList found = named(headers, name);
  if (found.empty()) {
    *value = nullptr;
    return HRESULT_FROM_WIN32(ERROR_NOT_FOUND);
  }
  // Of several headers with the name, the first one counts.
  return giveString(found.front().second, value);
}

// Takes the list by value, so the iterator walks a snapshot: headers set or removed later do not
// disturb it. The caller owns the new object.
HRESULT giveIterator(HeaderList headers, ICoreWebView2HttpHeadersCollectionIterator** value) {
  if (value == nullptr) return E_POINTER;
  *value = new HeaderIterator(std::move(headers));
  return S_OK;
}

HRESULT containsHeader(const HeaderList& headers, LPCWSTR name, BOOL* value) {
  if (name == nullptr || value == nullptr) return E_POINTER;
  *value = named(headers, name).empty() ? FALSE : TRUE;
  return S_OK;
}

// Splits header text into pairs. "A: 1", a line break and "B: x:y" give (A, 1) and (B, x:y), as
// the first colon of a line divides it. Lines may end in CR LF or LF alone, and the last one needs
// no ending.
HeaderList parseHeaderLines(std::wstring_view text) {
  HeaderList headers;
  while (!text.empty()) {
    const size_t end = text.find(L'\n');
    std::wstring_view line = text.substr(0, end);
    // The rest is cut off before the line is examined, so the continue below cannot loop on the
    // same line.
    text = end == std::wstring_view::npos ? std::wstring_view() : text.substr(end + 1);
    if (!line.empty() && line.back() == L'\r') line.remove_suffix(1);
    const size_t colon = line.find(L':');
    // Blank lines and others with no colon are dropped silently.
    if (colon == std::wstring_view::npos) continue;
    std::wstring_view value = line.substr(colon + 1);
    while (!value.empty() && value.front() == L' ') value.remove_prefix(1);
    headers.emplace_back(std::wstring(line.substr(0, colon)), std::wstring(value));
  }
  return headers;
}

// Reads from where the stream stands to its end and leaves it there, without rewinding. A null
// stream gives an empty string.
std::string readAll(IStream* stream) {
  std::string bytes;
  if (stream == nullptr) return bytes;
  char buffer[16384];
  for (;;) {
    ULONG read = 0;
    const HRESULT result = stream->Read(buffer, sizeof buffer, &read);
    // Appended before the result is looked at, because the last read can bring bytes and report
    // the end at once.
    bytes.append(buffer, read);
    if (FAILED(result) || result == S_FALSE || read == 0) return bytes;
  }
}

// Tells whether a body can go into the log as text, by the pattern of lead and continuation bytes.
bool validUtf8(std::string_view bytes) {
  size_t i = 0;
  while (i < bytes.size()) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    // The top bits of the first byte give the length: 0xC3 shifted right by 5 is 6, so two bytes.
    // A continuation byte in first place, such as 0x80, fits no pattern and gives 0.
    const size_t length = lead < 0x80         ? 1
                          : (lead >> 5) == 6  ? 2
                          : (lead >> 4) == 14 ? 3
                          : (lead >> 3) == 30 ? 4
                                              : 0;
    // Also catches a character cut off by the end of the body, before the loop below would read
    // past it.
    if (length == 0 || i + length > bytes.size()) return false;
    for (size_t k = 1; k < length; ++k)
      if ((static_cast<unsigned char>(bytes[i + k]) >> 6) != 2) return false;
    i += length;
  }
  return true;
}

// Encodes three bytes at a time into four digits, filling up a short last group with =. The two
// bytes of Hi make 0x486900, whose six-bit parts 18, 6 and 36 give SGk, and the missing third byte
// gives the =.
std::string base64(std::string_view bytes) {
  static constexpr char digits[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string text;
  for (size_t i = 0; i < bytes.size(); i += 3) {
    // Through unsigned char, as a negative char would spread its sign over the upper bits.
    unsigned value = static_cast<unsigned char>(bytes[i]) << 16;
    if (i + 1 < bytes.size()) value |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    if (i + 2 < bytes.size()) value |= static_cast<unsigned char>(bytes[i + 2]);
    text += digits[(value >> 18) & 63];
    text += digits[(value >> 12) & 63];
    text += i + 1 < bytes.size() ? digits[(value >> 6) & 63] : '=';
    text += i + 2 < bytes.size() ? digits[value & 63] : '=';
  }
  return text;
}

}  // namespace

bool hasHeader(const HeaderList& headers, std::wstring_view name) {
  for (const auto& header : headers)
    if (sameName(header.first, name)) return true;
  return false;
}

// Writes pairs and not a JSON object, which would lose repeated names and the order. Starting from
// an array makes an empty list come out as [] and not as null.
nlohmann::json headersJson(const HeaderList& headers) {
  nlohmann::json list = nlohmann::json::array();
  for (const auto& [name, value] : headers)
    list.push_back({utf8(name.c_str()), utf8(value.c_str())});
  return list;
}

// Hands out copies of the name and value at the current place; past the last header there is none,
// and the call fails.
HRESULT HeaderIterator::GetCurrentHeader(LPWSTR* name, LPWSTR* value) {
  if (name == nullptr || value == nullptr) return E_POINTER;
  if (current_ >= headers_.size()) return E_INVALIDARG;
  const HRESULT result = giveString(headers_[current_].first, name);
  return FAILED(result) ? result : giveString(headers_[current_].second, value);
}

HRESULT HeaderIterator::get_HasCurrentHeader(BOOL* hasCurrent) {
  if (hasCurrent == nullptr) return E_POINTER;
  *hasCurrent = current_ < headers_.size() ? TRUE : FALSE;
  return S_OK;
}

// Stops one past the last header. With two headers and the first one current, the first call gives
// TRUE and the second FALSE, as does each call after that.
HRESULT HeaderIterator::MoveNext(BOOL* hasNext) {
  if (hasNext == nullptr) return E_POINTER;
  if (current_ < headers_.size()) ++current_;
  *hasNext = current_ < headers_.size() ? TRUE : FALSE;
  return S_OK;
}

HRESULT RequestHeaders::GetHeader(LPCWSTR name, LPWSTR* value) {
  STANDIN_ON_WEB_VIEW_THREAD("ICoreWebView2HttpRequestHeaders::GetHeader");
  return giveHeader(headers_, name, value);
}
HRESULT RequestHeaders::GetHeaders(LPCWSTR name,
                                   ICoreWebView2HttpHeadersCollectionIterator** value) {
  STANDIN_ON_WEB_VIEW_THREAD("ICoreWebView2HttpRequestHeaders::GetHeaders");
  // Checked here because named() would make a view of the null.
  if (name == nullptr) return E_POINTER;
  return giveIterator(named(headers_, name), value);
}
HRESULT RequestHeaders::Contains(LPCWSTR name, BOOL* value) {
  STANDIN_ON_WEB_VIEW_THREAD("ICoreWebView2HttpRequestHeaders::Contains");
  return containsHeader(headers_, name, value);
}
// Replaces every line of that name, as WebView2's request headers do.
HRESULT RequestHeaders::SetHeader(LPCWSTR name, LPCWSTR value) {
  STANDIN_ON_WEB_VIEW_THREAD("ICoreWebView2HttpRequestHeaders::SetHeader");
  if (name == nullptr || value == nullptr) return E_POINTER;
  HeaderList kept;
  bool replaced = false;
  // The first match keeps its place and spelling, and further ones are dropped. With A: 1, B: 2
  // and a: 3, setting a to 9 leaves A: 9 and B: 2.
  for (const auto& header : headers_) {
    if (!sameName(header.first, name)) {
      kept.push_back(header);
    } else if (!replaced) {
      kept.emplace_back(header.first, value);
      replaced = true;
    }
  }
  // A name not yet present goes to the end.
  if (!replaced) kept.emplace_back(name, value);
  headers_ = std::move(kept);
  return S_OK;
}
HRESULT RequestHeaders::RemoveHeader(LPCWSTR name) {
  STANDIN_ON_WEB_VIEW_THREAD("ICoreWebView2HttpRequestHeaders::RemoveHeader");
  if (name == nullptr) return E_POINTER;
  // Removes all lines of that name; when there is none, the call still succeeds.
  std::erase_if(headers_, [&](const auto& header) { return sameName(header.first, name); });
  return S_OK;
}
HRESULT RequestHeaders::GetIterator(ICoreWebView2HttpHeadersCollectionIterator** value) {
  STANDIN_ON_WEB_VIEW_THREAD("ICoreWebView2HttpRequestHeaders::GetIterator");
  return giveIterator(headers_, value);
}

// Adds a line even when the name is already there, unlike SetHeader() on a request, so a response
// can carry several of the same name.
HRESULT ResponseHeaders::AppendHeader(LPCWSTR name, LPCWSTR value) {
  STANDIN_ON_WEB_VIEW_THREAD("ICoreWebView2HttpResponseHeaders::AppendHeader");
  if (name == nullptr || value == nullptr) return E_POINTER;
  headers_.emplace_back(name, value);
  return S_OK;
}
HRESULT ResponseHeaders::Contains(LPCWSTR name, BOOL* value) {
  STANDIN_ON_WEB_VIEW_THREAD("ICoreWebView2HttpResponseHeaders::Contains");
  return containsHeader(headers_, name, value);
}
HRESULT ResponseHeaders::GetHeader(LPCWSTR name, LPWSTR* value) {
  STANDIN_ON_WEB_VIEW_THREAD("ICoreWebView2HttpResponseHeaders::GetHeader");
  return giveHeader(headers_, name, value);
}
HRESULT ResponseHeaders::GetHeaders(LPCWSTR name,
                                    ICoreWebView2HttpHeadersCollectionIterator** value) {
  STANDIN_ON_WEB_VIEW_THREAD("ICoreWebView2HttpResponseHeaders::GetHeaders");
  if (name == nullptr) return E_POINTER;
  return giveIterator(named(headers_, name), value);
}
HRESULT ResponseHeaders::GetIterator(ICoreWebView2HttpHeadersCollectionIterator** value) {
  STANDIN_ON_WEB_VIEW_THREAD("ICoreWebView2HttpResponseHeaders::GetIterator");
  return giveIterator(headers_, value);
}

// The header object is new and its first reference is adopted, whereas content is the caller's
// pointer and goes through the plain constructor.
Request::Request(std::wstring uri, std::wstring method, HeaderList headers, IStream* content)
    : uri_(std::move(uri)),
      method_(std::move(method)),
      headers_(Ref<RequestHeaders>::adopt(new RequestHeaders(std::move(headers)))),
      content_(content) {}

HRESULT Request::get_Uri(LPWSTR* uri) {
  STANDIN_ON_WEB_VIEW_THREAD("ICoreWebView2WebResourceRequest::get_Uri");
  return giveString(uri_, uri);
}
HRESULT Request::put_Uri(LPCWSTR uri) {
  STANDIN_ON_WEB_VIEW_THREAD("ICoreWebView2WebResourceRequest::put_Uri");
  if (uri == nullptr) return E_POINTER;
  uri_ = uri;
  return S_OK;
}
HRESULT Request::get_Method(LPWSTR* method) {
  STANDIN_ON_WEB_VIEW_THREAD("ICoreWebView2WebResourceRequest::get_Method");
  return giveString(method_, method);
}
HRESULT Request::put_Method(LPCWSTR method) {
  STANDIN_ON_WEB_VIEW_THREAD("ICoreWebView2WebResourceRequest::put_Method");
  if (method == nullptr) return E_POINTER;
  method_ = method;
  return S_OK;
}
HRESULT Request::get_Content(IStream** content) {
  STANDIN_ON_WEB_VIEW_THREAD("ICoreWebView2WebResourceRequest::get_Content");
  return content_.give(content);
}
HRESULT Request::put_Content(IStream* content) {
  STANDIN_ON_WEB_VIEW_THREAD("ICoreWebView2WebResourceRequest::put_Content");
  content_ = Ref<IStream>(content);
  return S_OK;
}
// Gives out the request's own header object and not a copy, so what the host sets there changes
// this request.
HRESULT Request::get_Headers(ICoreWebView2HttpRequestHeaders** headers) {
  STANDIN_ON_WEB_VIEW_THREAD("ICoreWebView2WebResourceRequest::get_Headers");
  return headers_.give(headers);
}

Response::Response(IStream* content, int status, std::wstring reason, std::wstring_view headers)
    : content_(content),
      status_(status),
      reason_(std::move(reason)),
      headers_(Ref<ResponseHeaders>::adopt(new ResponseHeaders(parseHeaderLines(headers)))) {}

// Builds the log entry for a response. Length and body come from one read, since the stream is at
// its end afterwards; bodyLength counts bytes, not characters.
nlohmann::json Response::describe() const {
  const std::string body = readAll(content_.get());
  nlohmann::json described = {{"status", status_},
                              {"reason", utf8(reason_.c_str())},
                              {"headers", headersJson(headers_->list())},
                              {"bodyLength", body.size()}};
  // JSON text has to be UTF-8, so other bodies, images for instance, are logged in Base64 under a
  // key of their own.
  if (validUtf8(body))
    described["body"] = body;
  else
    described["bodyBase64"] = base64(body);
  return described;
}

HRESULT Response::get_Content(IStream** content) {
  STANDIN_ON_WEB_VIEW_THREAD("ICoreWebView2WebResourceResponse::get_Content");
  return content_.give(content);
}
// Replaces the body stream; describe() reads whichever one is set when it is called.
HRESULT Response::put_Content(IStream* content) {
  STANDIN_ON_WEB_VIEW_THREAD("ICoreWebView2WebResourceResponse::put_Content");
  content_ = Ref<IStream>(content);
  return S_OK;
}
HRESULT Response::get_Headers(ICoreWebView2HttpResponseHeaders** headers) {
  STANDIN_ON_WEB_VIEW_THREAD("ICoreWebView2WebResourceResponse::get_Headers");
  return headers_.give(headers);
}
HRESULT Response::get_StatusCode(int* statusCode) {
  STANDIN_ON_WEB_VIEW_THREAD("ICoreWebView2WebResourceResponse::get_StatusCode");
  if (statusCode == nullptr) return E_POINTER;
  *statusCode = status_;
  return S_OK;
}
// Stored as given, without a check of the range; the reason phrase is separate and stays as it
// was.
HRESULT Response::put_StatusCode(int statusCode) {
  STANDIN_ON_WEB_VIEW_THREAD("ICoreWebView2WebResourceResponse::put_StatusCode");
  status_ = statusCode;
  return S_OK;
}
HRESULT Response::get_ReasonPhrase(LPWSTR* reasonPhrase) {
  STANDIN_ON_WEB_VIEW_THREAD("ICoreWebView2WebResourceResponse::get_ReasonPhrase");
  return giveString(reason_, reasonPhrase);
}
HRESULT Response::put_ReasonPhrase(LPCWSTR reasonPhrase) {
  STANDIN_ON_WEB_VIEW_THREAD("ICoreWebView2WebResourceResponse::put_ReasonPhrase");
  if (reasonPhrase == nullptr) return E_POINTER;
  reason_ = reasonPhrase;
  return S_OK;
}

}  // namespace standin
