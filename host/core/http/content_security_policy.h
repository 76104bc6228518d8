// The content security policy of the page's origin: what stands behind the
// page's HTML sanitiser. A script that slips past the sanitiser still cannot
// run, and nothing in a document can load a plug-in, frame another origin,
// post a form or move the page's base address.
#pragma once

#include <string_view>

namespace morvel::http {

// Scripts only from the page's own files (no inline script, no event handler
// attributes, no eval). Styles may be inline: KaTeX writes style attributes
// and Mermaid puts style elements and attributes into its drawings. Images
// may come from anywhere a document names (remote images stay allowed) and
// from data: and blob: addresses, which diagrams use; fonts from the page's
// files and data: addresses.
inline constexpr std::string_view kContentSecurityPolicy =
    "default-src 'self'; "
    "script-src 'self'; "
    "style-src 'self' 'unsafe-inline'; "
    "img-src 'self' data: blob: http: https:; "
    "font-src 'self' data:; "
    "connect-src 'self'; "
    "object-src 'none'; "
    "frame-src 'self'; "
    "child-src 'self'; "
    "worker-src 'self'; "
    "form-action 'none'; "
    "base-uri 'none'; "
    "frame-ancestors 'none'";

}  // namespace morvel::http
