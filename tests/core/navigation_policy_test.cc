// The web view's navigation and new-window decisions, hostile addresses
// included: only the app's own origin and inert frame content load, only web
// and mail addresses leave for the browser, and only a Markdown file dropped
// on the window is opened, by the page.
#include "navigation/navigation_policy.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "navigation/app_origin.h"

namespace morvel {
namespace {

using enum NavigationDecision;

// The page's origin with `rest` after it.
std::string onOrigin(std::string_view rest) { return std::string(kAppOrigin) + std::string(rest); }

std::string upperCase(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// The origin the other desktop's shell serves the page from.
#ifdef _WIN32
constexpr std::string_view kOtherPlatformOrigin = "app://morvel.localhost";
#else
constexpr std::string_view kOtherPlatformOrigin = "http://morvel.localhost";
#endif

TEST(NavigationPolicy, ThePageStaysOnItsOriginAndFramesMayShowInertContent) {
  struct Case {
    std::string uri;
    NavigationDecision decision;
  };
  const std::string scheme = kAppScheme;
  const std::string host(kAppHost);
  const Case cases[] = {
      {onOrigin(""), Allow},
      {onOrigin("/"), Allow},
      {onOrigin("/docs/index.html"), Allow},
      {onOrigin("?x=1"), Allow},
      {onOrigin("#intro"), Allow},
      {"about:blank", Allow},
      {"about:srcdoc", Allow},
      {"data:text/html,<p>hi</p>", Allow},
      // Look-alike hosts, ports, user information and encoded separators
      // name another origin.
      {onOrigin(".evil/"), Ignore},
      {onOrigin(".evil"), Ignore},
      {onOrigin("x/"), Ignore},
      {onOrigin(":8080/"), Ignore},
      {onOrigin("@evil.example/"), Ignore},
      {scheme + "://user@" + host + "/", Ignore},
      {onOrigin("%2f..%2fevil/"), Ignore},
      {onOrigin("%23/"), Ignore},
      {scheme + "://morvel.local/", Ignore},
      {scheme + "://evil.example/?" + onOrigin("/"), Ignore},
      {upperCase(onOrigin("/")), Ignore},
      {" " + onOrigin("/"), Ignore},
      {scheme + ":/" + host + "/", Ignore},
      {scheme + ":" + host, Ignore},
      // Other schemes, the browser's included: a link leaves through the
      // new-window path or not at all.
      {"https://example.com/", Ignore},
      {std::string(kOtherPlatformOrigin) + "/", Ignore},
      {"https://morvel.localhost/", Ignore},
      {"file:///etc/passwd", Ignore},
      {"javascript:alert(1)", Ignore},
      {"blob:" + onOrigin("/1234"), Ignore},
      {"mailto:someone@example.com", Ignore},
      {"webkit-pdfjs-viewer://x", Ignore},
      {"", Ignore},
  };
  for (const Case& c : cases) {
    const DecidedNavigation decided = decideNavigation(c.uri);
    EXPECT_EQ(decided.decision, c.decision) << c.uri;
    EXPECT_EQ(decided.document, "") << c.uri;
  }
}

TEST(NavigationPolicy, ADroppedMarkdownFileIsReadByThePageAndNothingElseLoads) {
  struct Case {
    std::string_view uri;
    NavigationDecision decision;
    std::string_view document = {};
  };
#ifdef _WIN32
  // A file address names a drive; one without names no full path.
  const Case cases[] = {
      {"file:///C:/Users/me/notes.md", OpenDocument, "C:\\Users\\me\\notes.md"},
      {"file:///c:/Users/me/My%20Notes.MARKDOWN", OpenDocument, "c:\\Users\\me\\My Notes.MARKDOWN"},
      {"file:///C:/me/%E7%AC%94%E8%AE%B0.md", OpenDocument, "C:\\me\\笔记.md"},
      {"FILE:///D:/srv/./a/../x.md", OpenDocument, "D:\\srv\\x.md"},
      {"file://localhost/C:/srv/x.md", OpenDocument, "C:\\srv\\x.md"},
      {"file:///C:/me/picture.png", Ignore},
      {"file:///C:/me/notes.md/", Ignore},
      {"file:///C:/me/", Ignore},
      {"file:///home/me/notes.md", Ignore},
      {"file://evil.example/share/x.md", Ignore},
      {"file:x.md", Ignore},
      {"file:///C:/../../etc/x.md", Ignore},
      {"file:///C:/tmp/a%00.md", Ignore},
      {"C:\\me\\notes.md", Ignore},
      {"https://example.com/notes.md", Ignore},
      {"javascript:'x.md'", Ignore},
  };
#else
  const Case cases[] = {
      {"file:///home/me/notes.md", OpenDocument, "/home/me/notes.md"},
      {"file:///home/me/My%20Notes.MARKDOWN", OpenDocument, "/home/me/My Notes.MARKDOWN"},
      {"file:///home/me/%E7%AC%94%E8%AE%B0.md", OpenDocument, "/home/me/笔记.md"},
      {"FILE:///srv/./a/../x.md", OpenDocument, "/srv/x.md"},
      {"file://localhost/srv/x.md", OpenDocument, "/srv/x.md"},
      // Not a Markdown document, not on this machine, not a file at all.
      {"file:///home/me/picture.png", Ignore},
      {"file:///home/me/notes.md/", Ignore},
      {"file:///home/me/", Ignore},
      {"file://evil.example/share/x.md", Ignore},
      {"file:x.md", Ignore},
      {"file:///../../etc/x.md", Ignore},
      {"file:///tmp/a%00.md", Ignore},
      {"file:///tmp/a%0A.md", Ignore},
      {"notes.md", Ignore},
      {"/home/me/notes.md", Ignore},
      {"https://example.com/notes.md", Ignore},
      {"javascript:'x.md'", Ignore},
  };
#endif
  for (const Case& c : cases) {
    const DecidedNavigation decided = decideNavigation(c.uri);
    EXPECT_EQ(decided.decision, c.decision) << c.uri;
    EXPECT_EQ(decided.document, c.document) << c.uri;
  }
}

TEST(NavigationPolicy, ADocumentsLinksAndFormsOnlyJumpInsideThePageShown) {
  struct Case {
    std::string uri;
    std::string shown;
    NavigationDecision decision;
  };
  const std::string page = onOrigin("/");
  const Case cases[] = {
      // A heading's fragment in the page itself, from the page or from
      // another place in it.
      {onOrigin("/#intro"), page, Allow},
      {onOrigin("/#"), page, Allow},
      {onOrigin("/#%E7%9B%AE%E5%BD%95"), onOrigin("/#intro"), Allow},
      {onOrigin("/?a=1#x"), onOrigin("/?a=1"), Allow},
      // The page itself without a fragment would reload it.
      {onOrigin("/"), page, Ignore},
      {onOrigin("/"), onOrigin("/#intro"), Ignore},
      // Another path, query or origin moves the page away.
      {onOrigin("/other.html#intro"), page, Ignore},
      {onOrigin("/?q=1#intro"), page, Ignore},
      {onOrigin("/#intro"), onOrigin("/?q=1"), Ignore},
      {onOrigin(".evil/#intro"), onOrigin(".evil/"), Ignore},
      {onOrigin("#intro"), page, Ignore},
      {std::string(kOtherPlatformOrigin) + "/#intro", std::string(kOtherPlatformOrigin) + "/",
       Ignore},
      // Inert content and every other scheme: a form's target, a frame's
      // link, a javascript: address.
      {"about:blank#x", "about:blank", Ignore},
      {"data:text/html,<p>x</p>#y", "data:text/html,<p>x</p>", Ignore},
      {"javascript:alert(1)#", page, Ignore},
      {"https://example.com/#x", page, Ignore},
      {"file:///etc/passwd#x", page, Ignore},
      {"#intro", "", Ignore},
      {"", "", Ignore},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(decideLinkNavigation(c.uri, c.shown), c.decision) << c.uri << " in " << c.shown;
  }
}

TEST(NavigationPolicy, ANewWindowNeverOpensOnlyWebAndMailAddressesGoToTheBrowser) {
  struct Case {
    std::string_view uri;
    NewWindowDecision decision;
  };
  using enum NewWindowDecision;
  const Case cases[] = {
      {"https://example.com/", OpenInBrowser},
      {"http://example.com/a?b#c", OpenInBrowser},
      {"mailto:someone@example.com", OpenInBrowser},
      {"https://app://morvel.localhost/", OpenInBrowser},  // still a web address
      {"app://morvel.localhost/", Ignore},
      {"app://morvel.localhost.evil/", Ignore},
      {"about:blank", Ignore},
      {"data:text/html,<script>alert(1)</script>", Ignore},
      {"javascript:alert(1)", Ignore},
      {"file:///etc/passwd", Ignore},
      {"ftp://example.com/", Ignore},
      {"HTTPS://example.com/", Ignore},
      {" https://example.com/", Ignore},
      {"https:", Ignore},
      {"http:/example.com", Ignore},
      {"mailto", Ignore},
      {"", Ignore},
#ifdef _WIN32
      // The page's own origin is an http address the browser cannot reach;
      // look-alikes of it are web addresses like any other.
      {"http://morvel.localhost/", Ignore},
      {"http://morvel.localhost/other.html#x", Ignore},
      {"http://morvel.localhost", Ignore},
      {"http://morvel.localhost.evil/", OpenInBrowser},
      {"http://morvel.localhost:8080/", OpenInBrowser},
      {"https://morvel.localhost/", OpenInBrowser},
#else
      {"http://morvel.localhost/", OpenInBrowser},
#endif
  };
  for (const Case& c : cases) EXPECT_EQ(decideNewWindow(c.uri), c.decision) << c.uri;
}

TEST(NavigationPolicy, TheStartAddressIsOnTheOrigin) {
  // WebKitGTK serves a scheme of the shell's own; WebView2 answers in
  // process only http requests, on a host under localhost.
#ifdef _WIN32
  EXPECT_STREQ(kStartAddress, "http://morvel.localhost/");
#else
  EXPECT_STREQ(kStartAddress, "app://morvel.localhost/");
#endif
  EXPECT_TRUE(isAppUri(kStartAddress));
  EXPECT_EQ(std::string_view(kStartAddress).substr(0, kAppOrigin.size()), kAppOrigin);
  EXPECT_EQ(std::string(kAppScheme) + "://" + std::string(kAppHost), kAppOrigin);
}

}  // namespace
}  // namespace morvel
