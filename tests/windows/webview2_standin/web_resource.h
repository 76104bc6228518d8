// A resource request of the page and the response the shell gives it: URI,
// method, headers, content.
#pragma once

#include <windows.h>
// After windows.h: WebView2.h needs its types.
#include <WebView2.h>

#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "com_object.h"

namespace standin {

// Header lines in order; names compare without regard to case, as HTTP's do.
using HeaderList = std::vector<std::pair<std::wstring, std::wstring>>;

// Written as an array of pairs, not as an object, so the order of the lines and repeated names
// such as two Set-Cookie lines survive.
nlohmann::json headersJson(const HeaderList& headers);  // [[name, value], ...]
bool hasHeader(const HeaderList& headers, std::wstring_view name);

// Walks a list of its own, taken by value, so a SetHeader, RemoveHeader or AppendHeader on the
// collection it came from does not disturb a walk under way.
class HeaderIterator final : public ComObject<ICoreWebView2HttpHeadersCollectionIterator,
                                              IID_ICoreWebView2HttpHeadersCollectionIterator> {
 public:
  explicit HeaderIterator(HeaderList headers) : headers_(std::move(headers)) {}

  HRESULT STDMETHODCALLTYPE GetCurrentHeader(LPWSTR* name, LPWSTR* value) override;
  HRESULT STDMETHODCALLTYPE get_HasCurrentHeader(BOOL* hasCurrent) override;
  HRESULT STDMETHODCALLTYPE MoveNext(BOOL* hasNext) override;

 private:
  HeaderList headers_;
  // Index into headers_. It starts at 0, so the first header is current before any call of
  // MoveNext; in an empty list even 0 names no header.
  size_t current_ = 0;
};

// The headers of a request can be replaced and removed as well as read, so a handler may change
// what the request carries before the caller looks at it again.
class RequestHeaders final
    : public ComObject<ICoreWebView2HttpRequestHeaders, IID_ICoreWebView2HttpRequestHeaders> {
 public:
  explicit RequestHeaders(HeaderList headers) : headers_(std::move(headers)) {}
  // Refers to the live list, not to a copy: a later SetHeader or RemoveHeader shows through it,
  // and the reference must not outlive this object.
  const HeaderList& list() const { return headers_; }

  HRESULT STDMETHODCALLTYPE GetHeader(LPCWSTR name, LPWSTR* value) override;
  HRESULT STDMETHODCALLTYPE GetHeaders(LPCWSTR name,
                                       ICoreWebView2HttpHeadersCollectionIterator** value) override;
  HRESULT STDMETHODCALLTYPE Contains(LPCWSTR name, BOOL* value) override;
  HRESULT STDMETHODCALLTYPE SetHeader(LPCWSTR name, LPCWSTR value) override;
  HRESULT STDMETHODCALLTYPE RemoveHeader(LPCWSTR name) override;
  HRESULT STDMETHODCALLTYPE
  GetIterator(ICoreWebView2HttpHeadersCollectionIterator** value) override;

 private:
  HeaderList headers_;
};

// Unlike the request's headers, these can only be read and appended to; no method of the interface
// replaces or removes a line.
class ResponseHeaders final
    : public ComObject<ICoreWebView2HttpResponseHeaders, IID_ICoreWebView2HttpResponseHeaders> {
 public:
  explicit ResponseHeaders(HeaderList headers) : headers_(std::move(headers)) {}
  const HeaderList& list() const { return headers_; }

  HRESULT STDMETHODCALLTYPE AppendHeader(LPCWSTR name, LPCWSTR value) override;
  HRESULT STDMETHODCALLTYPE Contains(LPCWSTR name, BOOL* value) override;
  HRESULT STDMETHODCALLTYPE GetHeader(LPCWSTR name, LPWSTR* value) override;
  HRESULT STDMETHODCALLTYPE GetHeaders(LPCWSTR name,
                                       ICoreWebView2HttpHeadersCollectionIterator** value) override;
  HRESULT STDMETHODCALLTYPE
  GetIterator(ICoreWebView2HttpHeadersCollectionIterator** value) override;

 private:
  HeaderList headers_;
};

class Request final
    : public ComObject<ICoreWebView2WebResourceRequest, IID_ICoreWebView2WebResourceRequest> {
 public:
  Request(std::wstring uri, std::wstring method, HeaderList headers, IStream* content);
  const std::wstring& uri() const { return uri_; }
  const std::wstring& method() const { return method_; }
  // Reads through to the RequestHeaders object, so changes made by way of get_Headers show here
  // and in what WebView::request passes to its callback.
  const HeaderList& headers() const { return headers_->list(); }

  HRESULT STDMETHODCALLTYPE get_Uri(LPWSTR* uri) override;
  HRESULT STDMETHODCALLTYPE put_Uri(LPCWSTR uri) override;
  HRESULT STDMETHODCALLTYPE get_Method(LPWSTR* method) override;
  HRESULT STDMETHODCALLTYPE put_Method(LPCWSTR method) override;
  HRESULT STDMETHODCALLTYPE get_Content(IStream** content) override;
  HRESULT STDMETHODCALLTYPE put_Content(IStream* content) override;
  HRESULT STDMETHODCALLTYPE get_Headers(ICoreWebView2HttpRequestHeaders** headers) override;

 private:
  std::wstring uri_, method_;
  // A COM object with a count of its own, since get_Headers has to give clients an interface
  // pointer and not just a list.
  Ref<RequestHeaders> headers_;
  Ref<IStream> content_;
};

// Status, reason and content can be changed after creation through the put_ methods, so describe
// tells the state at the time of its call, not what the constructor was given.
class Response final
    : public ComObject<ICoreWebView2WebResourceResponse, IID_ICoreWebView2WebResourceResponse> {
 public:
  // `headers` as CreateWebResourceResponse takes them: "Name: value" lines.
  Response(IStream* content, int status, std::wstring reason, std::wstring_view headers);

  // {"status", "reason", "headers", "bodyLength", "body" (UTF-8 text) or
  // "bodyBase64"}; the body is read from the stream's current position, as
  // the browser takes it.
  nlohmann::json describe() const;

  HRESULT STDMETHODCALLTYPE get_Content(IStream** content) override;
  HRESULT STDMETHODCALLTYPE put_Content(IStream* content) override;
  HRESULT STDMETHODCALLTYPE get_Headers(ICoreWebView2HttpResponseHeaders** headers) override;
  HRESULT STDMETHODCALLTYPE get_StatusCode(int* statusCode) override;
  HRESULT STDMETHODCALLTYPE put_StatusCode(int statusCode) override;
  HRESULT STDMETHODCALLTYPE get_ReasonPhrase(LPWSTR* reasonPhrase) override;
  HRESULT STDMETHODCALLTYPE put_ReasonPhrase(LPCWSTR reasonPhrase) override;

 private:
  // The read position belongs to the stream and not to this object: whoever else holds the same
  // stream and reads or seeks it changes where describe begins.
  Ref<IStream> content_;
  int status_;
  std::wstring reason_;
  Ref<ResponseHeaders> headers_;
};

}  // namespace standin
