/*
 * Sends requests for local images straight into AssetHandler::ServeHTTP, without a network, and
 * checks status, headers and body. A request runs from the query's path, through the fallback to a
 * decoded name, to the opened file, where conditions are weighed before ranges. Files are written
 * to a temporary folder for each test, mostly with the 26 letters as content. One test builds its
 * URLs with convertImagePaths, so the writer and the reader of those URLs are checked together.
 * The last tests call the date and range parsers directly.
 * ResolvesRelativePathsAgainstTheCurrentFolder changes the folder of the whole process, so these
 * tests must not run at once in several threads.
 */
#include "images/local_assets.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <sys/stat.h>
#include <windows.h>
#else
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/asset_handler.h"
#include "http/byte_ranges.h"
#include "http/file_serving.h"
#include "http/http_date.h"
#include "http/url_query.h"
#include "images/image_rewrite.h"
#include "testing/temp_dir.h"

namespace morvel {
namespace {

namespace fs = std::filesystem;

// A byte's offset is its letter's place counted from 0, which makes ranges easy to check: 23-25 is
// "xyz".
constexpr std::string_view kAlphabet = "abcdefghijklmnopqrstuvwxyz";

// The order of the members matters, since they are initialised from top to bottom: folder refers
// into dir, and handler is built on app.
class LocalImageTest : public ::testing::Test {
 protected:
  std::string write(const std::string& name, std::string_view content) const {
    return dir.write(name, content);
  }

  // The query and path go into the request as given, without any encoding, so tests can send
  // malformed escapes. Use pathQuery for a path that should arrive whole.
  http::Response get(const std::string& query, http::Headers headers = {},
                     std::string method = "GET", std::string path = "/local-image.png") {
    http::Request request;
    request.method = std::move(method);
    request.path = std::move(path);
    request.query = query;
    request.headers = std::move(headers);
    return handler.ServeHTTP(request);
  }

  // Encoding keeps "&", "#", "+" and even a NUL inside the one value, where they would otherwise
  // end or change it.
  static std::string pathQuery(const std::string& path) {
    return "path=" + url::encodeQueryValue(path);
  }
  static std::string pathQuery(const fs::path& path) { return pathQuery(testing::utf8Of(path)); }

  testing::TempDir dir;
  const fs::path& folder = dir.path();
  App app{""};
  AssetHandler handler{app};
};

// The file's time as the C run time reports it, in whole seconds.
std::int64_t modifiedSeconds(const std::string& path) {
#ifdef _WIN32
  // The wide form of the call finds names such as 图片 whatever the system's code page is.
  struct _stat64 status {};
  EXPECT_EQ(::_wstat64(testing::pathFromUtf8(path).c_str(), &status), 0);
  return status.st_mtime;
#else
  struct stat status {};
  EXPECT_EQ(::stat(path.c_str(), &status), 0);
  // The nanoseconds are left aside because the dates in HTTP headers go no finer than a second.
  return status.st_mtim.tv_sec;
#endif
}

// Takes the text without the newline that error bodies end in. It also checks that headers meant
// for the file itself, such as its caching and its date, are not left on the error.
void expectError(const http::Response& response, int status, const std::string& text) {
  EXPECT_EQ(response.status, status) << text;
  EXPECT_EQ(response.body, text + "\n");
  EXPECT_EQ(response.header("Content-Type"), "text/plain; charset=utf-8");
  EXPECT_EQ(response.header("X-Content-Type-Options"), "nosniff");
  EXPECT_EQ(response.header("Content-Length"), "");
  EXPECT_EQ(response.header("Cache-Control"), "");
  EXPECT_EQ(response.header("Last-Modified"), "");
}

TEST_F(LocalImageTest, AnswersTheHandlersOwnErrors) {
  const std::string image = write("a.png", kAlphabet);
  struct Case {
    std::string name, path, query;
    int status;
    std::string text;
  };
  // A pair that holds ";" or a malformed escape is dropped as a whole, so the path counts as not
  // given. "%00" is a valid escape and the path arrives, but a NUL in it makes it invalid, hence
  // the other text. A file used as a folder is reported like a missing one. The route is compared
  // with its case, so capitals miss it.
  const std::vector<Case> cases = {
      {"no query", "/local-image.png", "", 400, "path parameter is required"},
      {"empty value", "/local-image.png", "path=", 400, "path parameter is required"},
      {"value with ;", "/local-image.png", "path=" + image + ";x", 400,
       "path parameter is required"},
      {"malformed escape", "/local-image.png", "path=%G1", 400, "path parameter is required"},
      {"NUL", "/local-image.png", "path=%00", 400, "invalid path"},
      {"NUL inside", "/local-image.png", pathQuery(image + std::string(1, '\0')), 400,
       "invalid path"},
      {"missing file", "/local-image.png", pathQuery(folder / "none.png"), 404, "file not found"},
      {"missing folder", "/local-image.png", pathQuery(folder / "none" / "a.png"), 404,
       "file not found"},
      {"a file taken for a folder", "/local-image.png", pathQuery(image + "/x.png"), 404,
       "file not found"},
      {"capitals", "/LOCAL-IMAGE.PNG", pathQuery(image), 404, "404 page not found"},
      {"site icon", "/favicon.ico", "", 404, "404 page not found"},
  };
  for (const auto& [name, path, query, status, text] : cases) {
    SCOPED_TRACE(name);
    const http::Response response = get(query, {}, "GET", path);
    EXPECT_EQ(response.status, status);
    EXPECT_EQ(response.body, text + "\n");
    EXPECT_EQ(response.header("Content-Type"), "text/plain; charset=utf-8");
    EXPECT_EQ(response.header("X-Content-Type-Options"), "nosniff");
  }
}

TEST_F(LocalImageTest, ServesTheFileWithItsHeaders) {
  // The name holds characters that have a meaning of their own in a query, besides non-ASCII ones
  // and an extension in capitals. It is found only if encoding and decoding undo each other
  // exactly.
  const std::string image = write("图片/流程 #1 & 2+3%.PNG", kAlphabet);
  for (const std::string method : {"GET", "POST", "HEAD"}) {
    SCOPED_TRACE(method);
    // The encoded path may be spelt with a percent-encoded path too.
    const http::Response response = get(pathQuery(image), {}, method, "/local%2Dimage.png");
    EXPECT_EQ(response.status, 200);
    // HEAD sends no body, yet its Content-Length below is still the 26 bytes of the file.
    EXPECT_EQ(response.body, method == "HEAD" ? "" : std::string(kAlphabet));
    EXPECT_EQ(response.header("Content-Type"), "image/png");
    EXPECT_EQ(response.header("Cache-Control"), "public, max-age=3600");
    EXPECT_EQ(response.header("Access-Control-Allow-Origin"), "*");
    EXPECT_EQ(response.header("Accept-Ranges"), "bytes");
    EXPECT_EQ(response.header("Content-Length"), "26");
    EXPECT_EQ(response.header("Last-Modified"), http::formatHttpDate(modifiedSeconds(image)));
  }
}

TEST_F(LocalImageTest, TypesFilesByTheirExtension) {
  // The last extension decides, so "a.png.txt" is no image. In "a.b/file" the dot belongs to the
  // folder, and the file has no extension.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"a.PNG", "image/png"},
      {"a.jpg", "image/jpeg"},
      {"a.JPEG", "image/jpeg"},
      {"a.gif", "image/gif"},
      {"a.bmp", "image/bmp"},
      {"a.svg", "image/svg+xml"},
      {"a.webp", "image/webp"},
      {"a.tif", "application/octet-stream"},
      {"noext", "application/octet-stream"},
      {"dot.", "application/octet-stream"},
      {"a.b/file", "application/octet-stream"},
      {"a.png.txt", "application/octet-stream"},
  };
  for (const auto& [name, type] : cases) {
    EXPECT_EQ(imageContentType("/x/" + name), type) << name;
  }
  // A backslash ends a folder's name on each platform, so the dot in "a.b" is not taken for the
  // file's.
  EXPECT_EQ(imageContentType("D:\\a.b\\file"), "application/octet-stream");
  const std::string text = write("notes.md", "# not an image");
  // An unknown extension changes only the type: the file is served all the same.
  EXPECT_EQ(get(pathQuery(text)).header("Content-Type"), "application/octet-stream");
  EXPECT_EQ(get(pathQuery(text)).body, "# not an image");
}

TEST_F(LocalImageTest, ResolvesRelativePathsAgainstTheCurrentFolder) {
  write("sub/rel.gif", "GIF89a");
  // The current folder belongs to the whole process. It is put back before the checks, and before
  // the fixture removes the temporary folder, which some systems refuse while it is the current
  // one.
  const fs::path before = fs::current_path();
  fs::current_path(folder);
  // Decoded, the two paths are "sub/../sub/rel.gif" and "./sub//rel.gif", two spellings of the
  // same file.
  const http::Response plain = get("path=sub%2F..%2Fsub%2Frel.gif");
  const http::Response dotted = get("path=.%2Fsub%2F%2Frel.gif");
  fs::current_path(before);
  EXPECT_EQ(plain.status, 200);
  EXPECT_EQ(plain.body, "GIF89a");
  EXPECT_EQ(plain.header("Content-Type"), "image/gif");
  EXPECT_EQ(dotted.body, "GIF89a");
}

// The URLs the rewrite writes for a document in docs/: a name written with
// escapes is the file of that name when there is one, and else the file of
// its decoded name, in the same folder.
TEST_F(LocalImageTest, ServesTheDecodedNameWhenNoFileHasTheNameAsWritten) {
  write("docs/my pic.png", "decoded");
  write("docs/a+b&c#d.png", "plus");
  // Here both names exist, so the row below shows that the name as written wins.
  write("docs/both%20ways.png", "as written");
  write("docs/both ways.png", "decoded");
  write("docs/100%25.png", "percent");
  write("docs/sub dir/pic.gif", "GIF89a");
  // This file lies one folder above the document. Any answer of "outside" would mean that a
  // decoded "../" had led out of the folder.
  write("my pic.png", "outside");
  // Makes docs/sub a real folder, so that the row starting with "sub/" fails because of its
  // escaped steps and not for want of a folder.
  write("docs/sub/x", "");
  const std::string documentFolder = testing::utf8Of(folder / "docs");
  struct Case {
    std::string reference;
    int status;
    std::string body;
  };
  // "a+b&c%23d.png" finds "a+b&c#d.png": the plus sign stays a plus sign and is not read as a
  // blank. In the last three rows decoding would bring in a separator or a ".." step, and the
  // answer is 404 although "my pic.png" exists where that path would lead.
  const std::vector<Case> cases = {
      {"my%20pic.png", 200, "decoded"},
      {"a+b&c%23d.png", 200, "plus"},
      {"both%20ways.png", 200, "as written"},
      {"100%25.png", 200, "percent"},
      {"sub%20dir/pic.gif", 200, "GIF89a"},
      {"none%20here.png", 404, "file not found\n"},
      {"..%2Fmy%20pic.png", 404, "file not found\n"},
      {"sub/..%2F..%2Fmy%20pic.png", 404, "file not found\n"},
      {"%2E%2E/my%20pic.png", 404, "file not found\n"},
  };
  for (const auto& [reference, status, body] : cases) {
    SCOPED_TRACE(reference);
    const std::string url = convertImagePaths("![](" + reference + ")", documentFolder);
    // Cuts the query out of "![](...?query)". After the "?" at position p there are size - p - 1
    // characters, and the closing parenthesis takes one more off. With size 10 and p 4 that leaves
    // the 4 characters from position 5.
    const std::string query = url.substr(url.find('?') + 1, url.size() - url.find('?') - 2);
    const http::Response response = get(query);
    EXPECT_EQ(response.status, status);
    EXPECT_EQ(response.body, body);
  }
  // The type is that of the file served.
  const std::string gif = convertImagePaths("![](sub%20dir/pic.gif)", documentFolder);
  EXPECT_EQ(
      get(gif.substr(gif.find('?') + 1, gif.size() - gif.find('?') - 2)).header("Content-Type"),
      "image/gif");

  const std::string missing = pathQuery(folder / "docs" / "none.png");
  // Starts with "&" so that it can be added to a path; substr(1) below turns it into a query
  // without one.
  const std::string decoded =
      "&decoded=" + url::encodeQueryValue(testing::utf8Of(folder / "docs" / "my pic.png"));
  // The decoded parameter is only a fallback. An unusable value leaves the 404 of the path as it
  // is, and a path that is absent or invalid is answered with 400 even when the decoded name would
  // lead to a file.
  expectError(get(missing + "&decoded="), 404, "file not found");
  expectError(get(missing + "&decoded=%00"), 404, "file not found");
  expectError(get(decoded.substr(1)), 400, "path parameter is required");
  expectError(get("path=%00" + decoded), 400, "invalid path");
  EXPECT_EQ(get(missing + decoded).body, "decoded");
}

TEST_F(LocalImageTest, RedirectsAFolderToItsSlashForm) {
  // A folder with an image's name shows that the type of the entry decides, not its extension. The
  // Location is relative and repeats the query, so the path is not lost on the way.
  fs::create_directories(folder / "pics.png");
  const std::string query = pathQuery(folder / "pics.png");
  const http::Response response = get(query);
  EXPECT_EQ(response.status, 301);
  EXPECT_EQ(response.header("Location"), "local-image.png/?" + query);
  EXPECT_EQ(response.body, "");
}

TEST_F(LocalImageTest, AnswersByteRanges) {
  const std::string query = pathQuery(write("r.png", kAlphabet));
  // Builds 101 ranges of one byte each; i % 26 keeps each of them inside the file. Together they
  // ask for 101 bytes of a file of 26, which is answered with the whole file.
  std::string many = "bytes=0-0";
  for (int i = 1; i <= 100; ++i)
    many += "," + std::to_string(i % 26) + "-" + std::to_string(i % 26);
  struct Case {
    std::string range;
    int status;
    std::string body;
    std::string contentRange;
  };
  // There are two kinds of 416. A well-formed range that starts at or past the end, such as "26-",
  // names the size in Content-Range; a malformed one, such as "5-2" or "x-y", does not. An unknown
  // unit is ignored and gives 200. Numbers too large to hold are cut to the file: "24-999..." ends
  // at 25, and a huge suffix covers 0-25, still as 206. "-3" starts at 26 - 3 = 23. "0-20,5-25"
  // asks for 21 + 21 = 42 bytes, more than 26, and gets the whole file.
  const std::vector<Case> cases = {
      {"bytes=0-9", 206, "abcdefghij", "bytes 0-9/26"},
      {"Bytes=0-1", 206, "ab", "bytes 0-1/26"},  // the unit's case does not matter
      {"BYTES=-1", 206, "z", "bytes 25-25/26"},
      {"bYtEs=26-", 416, "416 Requested Range Not Satisfiable\n", "bytes */26"},
      {"bytes =0-1", 200, std::string(kAlphabet), ""},
      {"byte=0-1", 200, std::string(kAlphabet), ""},
      {"bytes=-3", 206, "xyz", "bytes 23-25/26"},
      {"bytes=20-", 206, "uvwxyz", "bytes 20-25/26"},
      {"bytes= 24-99999999999999999999999999", 206, "yz", "bytes 24-25/26"},
      {"bytes=-99999999999999999999999999", 206, std::string(kAlphabet), "bytes 0-25/26"},
      {"bytes=26-", 416, "416 Requested Range Not Satisfiable\n", "bytes */26"},
      {"bytes=-0", 416, "416 Requested Range Not Satisfiable\n", "bytes */26"},
      {"bytes=5-2", 416, "416 Requested Range Not Satisfiable\n", ""},
      {"bytes=x-y", 416, "416 Requested Range Not Satisfiable\n", ""},
      {"bytes=1", 416, "416 Requested Range Not Satisfiable\n", ""},
      {"items=0-1", 200, std::string(kAlphabet), ""},
      {"bytes=0-20,5-25", 200, std::string(kAlphabet), ""},  // more than the file
      {many, 200, std::string(kAlphabet), ""},
  };
  for (const auto& [range, status, body, contentRange] : cases) {
    SCOPED_TRACE(range);
    const http::Response response = get(query, {{"Range", range}});
    EXPECT_EQ(response.status, status);
    EXPECT_EQ(response.body, body);
    EXPECT_EQ(response.header("Content-Range"), contentRange);
    if (status == 416) expectError(response, 416, "416 Requested Range Not Satisfiable");
  }
}

TEST_F(LocalImageTest, AnswersSeveralRangesAsMultipart) {
  const std::string query = pathQuery(write("m.svg", kAlphabet));
  const http::Response response = get(query, {{"Range", "bytes=0-1, 24-"}});
  ASSERT_EQ(response.status, 206);
  // The boundary is read from the answer because the test does not know it beforehand; the
  // expected body is then built around it. Each part repeats the type of the file, since the outer
  // Content-Type now describes the multipart body.
  const std::string type(response.header("Content-Type"));
  const std::string prefix = "multipart/byteranges; boundary=";
  ASSERT_TRUE(type.starts_with(prefix)) << type;
  const std::string boundary = type.substr(prefix.size());
  EXPECT_EQ(response.body, "--" + boundary +
                               "\r\nContent-Range: bytes 0-1/26\r\nContent-Type: image/svg+xml"
                               "\r\n\r\nab\r\n--" +
                               boundary +
                               "\r\nContent-Range: bytes 24-25/26\r\nContent-Type: image/svg+xml"
                               "\r\n\r\nyz\r\n--" +
                               boundary + "--\r\n");
  EXPECT_EQ(response.header("Content-Length"), std::to_string(response.body.size()));
  // This is a request of its own and may get another boundary. The lengths agree only as long as
  // each boundary is equally long.
  const http::Response head = get(query, {{"Range", "bytes=0-1, 24-"}}, "HEAD");
  EXPECT_EQ(head.body, "");
  EXPECT_EQ(head.header("Content-Length"), std::to_string(response.body.size()));
}

TEST_F(LocalImageTest, EvaluatesConditionalRequestsInOrder) {
  const std::string image = write("c.png", kAlphabet);
  // The file's own time in whole seconds, the same value that the handler sends as Last-Modified.
  const std::string now = http::formatHttpDate(modifiedSeconds(image));
  const std::string earlier = http::formatHttpDate(modifiedSeconds(image) - 60);
  const std::string later = "Fri, 01 Jan 2100 00:00:00 GMT";
  struct Case {
    std::string name;
    http::Headers headers;
    std::string method;
    int status;
  };
  // If-Match is weighed first, or If-Unmodified-Since when it is absent, and a failure there gives
  // 412. Then comes If-None-Match, or If-Modified-Since when that is absent. The tag "v1" matches
  // nothing here, while "*" matches any file that exists. A match of If-None-Match gives 304 for
  // GET but 412 for POST, and If-Modified-Since has no effect on POST. A date that cannot be read
  // is ignored.
  const std::vector<Case> cases = {
      {"If-None-Match *", {{"If-None-Match", "*"}}, "GET", 304},
      {"If-None-Match other tag", {{"If-None-Match", "\"v1\""}}, "GET", 200},
      {"If-Modified-Since now", {{"If-Modified-Since", now}}, "GET", 304},
      {"If-Modified-Since later", {{"If-Modified-Since", later}}, "HEAD", 304},
      {"If-Modified-Since earlier", {{"If-Modified-Since", earlier}}, "GET", 200},
      {"If-Modified-Since unreadable", {{"If-Modified-Since", "yesterday"}}, "GET", 200},
      {"If-Modified-Since ignored for POST", {{"If-Modified-Since", later}}, "POST", 200},
      {"If-None-Match beats If-Modified-Since",
       {{"If-None-Match", "\"v1\""}, {"If-Modified-Since", later}},
       "GET",
       200},
      {"If-Match tag", {{"If-Match", "\"v1\""}}, "GET", 412},
      {"If-Match *", {{"If-Match", "*"}}, "GET", 200},
      {"If-Unmodified-Since earlier", {{"If-Unmodified-Since", earlier}}, "GET", 412},
      {"If-Unmodified-Since now", {{"If-Unmodified-Since", now}}, "GET", 200},
      {"If-Match beats If-Unmodified-Since",
       {{"If-Match", "*"}, {"If-Unmodified-Since", earlier}},
       "GET",
       200},
      {"412 before 304", {{"If-Match", "\"v1\""}, {"If-None-Match", "*"}}, "GET", 412},
      {"If-None-Match * on POST", {{"If-None-Match", "*"}}, "POST", 412},
  };
  for (const auto& [name, headers, method, expected] : cases) {
    SCOPED_TRACE(name);
    const http::Response response = get(pathQuery(image), headers, method);
    EXPECT_EQ(response.status, expected);
    if (expected == 304) {
      EXPECT_EQ(response.body, "");
      EXPECT_EQ(response.header("Content-Type"), "");
      // The 304 has no body to describe and so no type, but it still tells the date of the copy
      // the client may keep.
      EXPECT_EQ(response.header("Last-Modified"), now);
    }
    if (expected == 412) {
      expectError(response, 412, "412 Precondition Failed");
      // The cross-origin header outlives the error, so a page from another origin can still read
      // the answer.
      EXPECT_EQ(response.header("Access-Control-Allow-Origin"), "*");
    }
  }
  // A Range applies only to the version If-Range names.
  EXPECT_EQ(get(pathQuery(image), {{"Range", "bytes=0-0"}, {"If-Range", now}}).status, 206);
  // A version that does not match is no error. The range is set aside and the whole file is sent,
  // so that a client cannot join bytes of two versions.
  EXPECT_EQ(get(pathQuery(image), {{"Range", "bytes=0-0"}, {"If-Range", earlier}}).status, 200);
  EXPECT_EQ(get(pathQuery(image), {{"Range", "bytes=0-0"}, {"If-Range", "\"v1\""}}).status, 200);
}

TEST_F(LocalImageTest, AnswersHeadWithTheHeadersOfGetAndNoBody) {
  const std::string image = write("h.png", kAlphabet);
  struct Case {
    std::string name;
    std::string query;
    http::Headers headers;
    int status;
  };
  const std::vector<Case> cases = {
      {"whole file", pathQuery(image), {}, 200},
      {"one range", pathQuery(image), {{"Range", "bytes=0-1"}}, 206},
      {"416", pathQuery(image), {{"Range", "bytes=99-"}}, 416},
      {"412", pathQuery(image), {{"If-Match", "\"v1\""}}, 412},
      {"400 without path", "", {}, 400},
      {"400 invalid path", "path=%00", {}, 400},
      {"404 missing file", pathQuery(folder / "none.png"), {}, 404},
  };
  for (const auto& [name, query, headers, status] : cases) {
    SCOPED_TRACE(name);
    // The local name hides the fixture's method, so both calls have to go through "this".
    const http::Response get = this->get(query, headers, "GET");
    const http::Response head = this->get(query, headers, "HEAD");
    EXPECT_EQ(head.status, status);
    EXPECT_EQ(head.status, get.status);
    EXPECT_EQ(head.bodyView(), "");
    EXPECT_EQ(head.header("Content-Type"), get.header("Content-Type"));
    EXPECT_EQ(head.header("Content-Length"), get.header("Content-Length"));
    // Comparing with GET and not with fixed values lets one loop serve full answers, ranges and
    // errors; for answers without the header both sides are empty.
    EXPECT_EQ(head.header("Content-Range"), get.header("Content-Range"));
  }
}

TEST_F(LocalImageTest, AnswersAFileThatVanishedBeforeItWasOpened) {
  // Stands for the headers already set when the file turns out to be gone. Calling serveFile
  // directly passes over the handler's own lookup, whose text would be "file not found", and so
  // gives the same result on each run.
  http::Response start;
  start.setHeader("Content-Type", "image/png");
  start.setHeader("Cache-Control", "public, max-age=3600");
  start.setHeader("Access-Control-Allow-Origin", "*");
  const http::Response response =
      http::serveFile(http::Request{}, (folder / "gone.png").string(), std::move(start));
  // The caching header given in start has to be gone, or the error could be kept for an hour.
  expectError(response, 404, "404 page not found");
  EXPECT_EQ(response.header("Access-Control-Allow-Origin"), "*");
}

#ifdef _WIN32
// Windows has no mode bits to take away, and no FIFOs: a file that another
// program holds open without sharing it is the file that may not be read.
TEST_F(LocalImageTest, RefusesAFileItMayNotRead) {
  const std::string image = write("secret.png", kAlphabet);
  const HANDLE holder = ::CreateFileA(image.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(holder, INVALID_HANDLE_VALUE);
  // The request has to be made while the holder is open. The handle is closed before the checks,
  // so the file can be deleted when the test ends.
  const http::Response response = get(pathQuery(image));
  ::CloseHandle(holder);
  expectError(response, 403, "403 Forbidden");
}
#else
TEST_F(LocalImageTest, RefusesAFileItMayNotRead) {
  const std::string image = write("secret.png", kAlphabet);
  // Only reading is taken away: the file can still be found, so the answer is 403 and not 404.
  fs::permissions(image, fs::perms::owner_write);
  if (::geteuid() != 0) {
    expectError(get(pathQuery(image)), 403, "403 Forbidden");
    return;
  }
  // Root reads every file: ask as an unprivileged user, in a child.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // The child reports through its exit code: 0 for the expected answer, 1 for another one, 2 when
  // it could not change its user. It leaves by _exit so that no destructor runs in it; otherwise
  // it would remove the temporary folder that the parent still uses.
  if (child == 0) {
    // The group goes first, because a process that has given up root may no longer change it.
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(2);
    const http::Response response = get(pathQuery(image));
    ::_exit(response.status == 403 && response.body == "403 Forbidden\n" ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // WIFEXITED comes first, since the exit code has a meaning only if the child was not ended by a
  // signal.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

TEST_F(LocalImageTest, AnswersANamedPipeWithoutWaitingForAWriter) {
  const fs::path pipe = folder / "pipe.png";
  // The pipe has no writer, and a plain open for reading would wait for one without end. That get
  // returns at all is half of what is tested.
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const http::Response response = get(pathQuery(pipe.string()));
  EXPECT_EQ(response.status, 200);
  EXPECT_EQ(response.body, "");
}

#endif

TEST_F(LocalImageTest, ServesALargeImageReadingOnlyWhatTheAnswerHolds) {
  // 200 shifted by 20 bits is 209715200 bytes, or 200 MiB.
  constexpr std::uintmax_t kSize = std::uintmax_t{200} << 20;
  const std::string image = write("large.png", "\x89PNG");
  fs::resize_file(image, kSize);  // sparse: no disk space needed
  const http::Response head = get(pathQuery(image), {}, "HEAD");
  EXPECT_EQ(head.status, 200);
  EXPECT_EQ(head.header("Content-Length"), std::to_string(kSize));
  EXPECT_EQ(head.body, "");
  const http::Response part = get(pathQuery(image), {{"Range", "bytes=0-9"}});
  EXPECT_EQ(part.status, 206);
  // The file grows by zero bytes, so the first ten are the four written above and six zeros. The
  // length is given because a string built from the literal alone would stop at the first zero.
  EXPECT_EQ(part.body, std::string("\x89PNG\0\0\0\0\0\0", 10));
  const http::Response whole = get(pathQuery(image));
  EXPECT_EQ(whole.status, 200);
  EXPECT_EQ(whole.body.size(), std::size_t(kSize));
}

TEST(HttpDateTest, ReadsAndWritesTheThreeForms) {
  EXPECT_EQ(http::formatHttpDate(784111777), "Sun, 06 Nov 1994 08:49:37 GMT");
  EXPECT_EQ(http::formatHttpDate(0), "Thu, 01 Jan 1970 00:00:00 GMT");
  // Three spellings of one moment. The second has a year of two digits, where 94 has to become
  // 1994, and the third pads the day with a blank and names no zone.
  for (const std::string text : {"Sun, 06 Nov 1994 08:49:37 GMT", "Sunday, 06-Nov-94 08:49:37 GMT",
                                 "Sun Nov  6 08:49:37 1994"}) {
    EXPECT_EQ(http::parseHttpDate(text), 784111777) << text;
  }
  // The whole text has to fit a form: a missing zone or weekday, a day that its month does not
  // have, an hour of 25 or text after the end each give nullopt rather than a nearby date.
  for (const std::string text : {"", "Sun, 06 Nov 1994 08:49:37", "Sun, 31 Feb 1994 08:49:37 GMT",
                                 "Sun, 06 Nov 1994 25:49:37 GMT", "06 Nov 1994 08:49:37 GMT",
                                 "Sun, 06 Nov 1994 08:49:37 GMT trailing"}) {
    EXPECT_EQ(http::parseHttpDate(text), std::nullopt) << text;
  }
}

TEST(ByteRangesTest, HandlesHostileHeadersQuickly) {
  std::string header = "bytes=";
  // Asks for the same byte 100000 times from a size of 10. The sum is far above the size, so the
  // whole content is the answer, as with the overlapping ranges above.
  for (int i = 0; i < 100000; ++i) header += "0-0,";
  EXPECT_EQ(http::parseRange(header, 10).kind, http::RangeRequest::Kind::Whole);
  // Empty items between commas are skipped and not treated as malformed. No range is left over,
  // which reads as a request for everything.
  EXPECT_EQ(http::parseRange("bytes=" + std::string(100000, ','), 10).kind,
            http::RangeRequest::Kind::Whole);
  // Empty content has no byte 0, so even a range open to the end cannot be met.
  EXPECT_EQ(http::parseRange("bytes=0-", 0).kind, http::RangeRequest::Kind::NotSatisfiable);
}

}  // namespace
}  // namespace morvel
