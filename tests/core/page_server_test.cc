/*
 * Checks how requests turn into page responses: a handful of embedded files goes into
 * PageServer::create, and the tests hand requests straight to serve(). The fixture builds the app,
 * the asset handler and the server afresh for each test, and get() wraps a path and method into a
 * request. Two tests do without the fixture: one creates a server from files with no index page,
 * the other calls withBridgeScripts directly, whose insertion also shows in the HTML that the
 * routing table expects.
 */
#include "http/page_server.h"

#include <gtest/gtest.h>

#include "app/asset_handler.h"
#include "http/content_security_policy.h"

namespace morvel {
namespace {

// The length is given because the literal holds NUL bytes; without it the string would end after
// "wOF2". It stands above kFiles, which uses it, since globals of one source file are initialised
// in the order written.
const std::string kWoff2 = std::string("wOF2\0\1\0\0", 8);
const EmbeddedFile kFiles[] = {
    {"dist/index.html", "<!doctype html><html><head><meta charset=\"UTF-8\"></head></html>"},
    {"dist/assets/index-0a1b2c3d.js", "console.log(1)"},
    {"dist/assets/index-0a1b2c3d.css", "body{}"},
    {"dist/assets/KaTeX_Main-Regular-0a1b2c3d.woff2", kWoff2},
    {"dist/docs/index.html", "<HEAD lang=x>docs</HEAD>"},
};

class PageServerTest : public ::testing::Test {
 protected:
  http::Response get(std::string path, std::string method = "GET") {
    http::Request request;
    request.method = std::move(method);
    request.path = std::move(path);
    return server.serve(request);
  }

  App app{""};
  AssetHandler handler{app};
  // The count 5 has to match the entries of kFiles, or a file added there would not reach the
  // server. Members are initialised in the order declared, so app and handler must stay above.
  PageServer server =
      PageServer::create(EmbeddedFiles(kFiles, 5), handler, {"/*ipc*/", "/*runtime*/"}).value();
};

// The order matters: plain script tags run in document order, so ipc.js runs before runtime.js.
constexpr std::string_view kScripts =
    "<script src=\"/__morvel/ipc.js\"></script><script src=\"/__morvel/runtime.js\"></script>";

TEST_F(PageServerTest, RoutesEachRequest) {
  struct Case {
    std::string method;
    std::string path;
    int status;
    std::string contentType;
    std::string body;
  };
  const std::string page = "<!doctype html><html><head>" + std::string(kScripts) +
                           "<meta charset=\"UTF-8\"></head></html>";
  const std::string html = "text/html; charset=utf-8";
  const std::string js = "text/javascript; charset=utf-8";
  const std::string text = "text/plain; charset=utf-8";
  // The folder dist is the root of the addresses, so "/dist/index.html" is a 404. Paths are
  // decoded and cleaned before the lookup: "%61" is "a", so "/%61ssets/..." finds the script. A
  // folder answers with its own index.html, which docs has and assets lacks.
  const Case cases[] = {
      {"GET", "/", 200, html, page},
      {"GET", "/index.html", 200, html, page},
      {"GET", "//./index.html", 200, html, page},
      {"GET", "/docs/", 200, html, "<HEAD lang=x>" + std::string(kScripts) + "docs</HEAD>"},
      {"GET", "/assets/index-0a1b2c3d.js", 200, js, "console.log(1)"},
      {"GET", "/assets/../assets/./index-0a1b2c3d.css", 200, "text/css; charset=utf-8", "body{}"},
      {"GET", "/%61ssets/index-0a1b2c3d.js", 200, js, "console.log(1)"},
      {"GET", "/../../index.html", 200, html, page},  // never above the root
      {"GET", "/dist/index.html", 404, text, "404 page not found\n"},
      {"GET", "/assets/KaTeX_Main-Regular-0a1b2c3d.woff2", 200, "font/woff2", kWoff2},
      {"GET", "/__morvel/ipc.js", 200, js, "/*ipc*/"},
      {"GET", "/__morvel/runtime.js", 200, js, "/*runtime*/"},
      {"GET", "/missing.js", 404, text, "404 page not found\n"},
      {"GET", "/assets/", 404, text, "404 page not found\n"},
      {"GET", "/bad%zzescape", 404, text, "404 page not found\n"},
      {"POST", "/", 404, text, "404 page not found\n"},
      {"HEAD", "/assets/index-0a1b2c3d.js", 404, text, ""},  // HEAD: never a body
      {"HEAD", "/local-image.png", 400, text, ""},
  };
  for (const Case& c : cases) {
    const http::Response response = get(c.path, c.method);
    EXPECT_EQ(response.status, c.status) << c.method << " " << c.path;
    EXPECT_EQ(response.header("Content-Type"), c.contentType) << c.path;
    EXPECT_EQ(response.bodyView(), c.body) << c.path;
    // Every answer of the origin carries the policy, error answers included.
    EXPECT_EQ(response.header("Content-Security-Policy"), http::kContentSecurityPolicy) << c.path;
  }
}

TEST_F(PageServerTest, RefusesWebSockets) {
  http::Request request;
  request.path = "/socket";
  // The upgrade decides before the path does: "/socket" names no file, yet the answer is 501 and
  // not 404. The value's mixed case must not hide it.
  request.headers = {{"upgrade", "WebSocket"}};
  EXPECT_EQ(server.serve(request).status, 501);
}

TEST(PageServer, NeedsAnIndexPage) {
  App app{""};
  AssetHandler handler{app};
  const EmbeddedFile files[] = {{"assets/a.js", "x"}};
  const Result<PageServer> server = PageServer::create(files, handler, {});
  ASSERT_FALSE(server.ok());
  EXPECT_EQ(server.error().message, "the embedded page files hold no index.html");
}

// The head is found with attributes and in upper or lower case, but "<header>" does not count as
// one. Without a head the scripts go to the very start.
TEST(BridgeScripts, GoFirstInTheHeadOrTheDocument) {
  EXPECT_EQ(withBridgeScripts("<html><head  data-x>t</head>"),
            "<html><head  data-x>" + std::string(kScripts) + "t</head>");
  EXPECT_EQ(withBridgeScripts("<header>x</header>"), std::string(kScripts) + "<header>x</header>");
  EXPECT_EQ(withBridgeScripts(""), std::string(kScripts));
}

}  // namespace
}  // namespace morvel
