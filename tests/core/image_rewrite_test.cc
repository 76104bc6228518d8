/*
 * Checks how image references in a text become "/local-image.png" URLs whose query carries the
 * joined, cleaned and encoded path. Most tests are tables of inputs and exact outputs; the path
 * flavour is passed in, not taken from the system the tests run on. Markdown images, src
 * attributes of img tags and srcset candidates can meet in one text, and separate tests pin whose
 * rewrite counts where they overlap. For the first two, literalTwoPasses gives the expected result
 * with plain RE2 matching; it leans on convertSingleImagePath, which has literal expectations of
 * its own.
 */
#include "images/image_rewrite.h"

#include <gtest/gtest.h>
#include <re2/re2.h>

#include <string>
#include <utility>
#include <vector>

#include "http/url_query.h"
#include "support/path_rules.h"

namespace morvel {
namespace {

using paths::Flavour;

// One table row. The loops unpack it by position with structured bindings, so the order of the
// fields matters. As a rule input and expected are whole texts; in the worked examples they are
// only the reference and its URL, and the loop puts the Markdown around both.
struct Case {
  std::string name;
  std::string input;
  std::string expected;
};

// The encoded form of D:\notes\images\logo.png: %3A is the colon, %5C the backslash. It holds only
// for cases whose base folder is D:\notes.
const std::string kLogo = "/local-image.png?path=D%3A%5Cnotes%5Cimages%5Clogo.png";

// The document D:\notes\guide.md, as the Windows port reads it.
std::string rewriteForNotes(std::string_view text) {
  return convertImagePaths(text, "D:\\notes", Flavour::Windows);
}

TEST(ImageRewriteTest, WritesTheLocalImageUrlOfEveryWorkedExample) {
  // "../../../x.png" shows the rule at the root: the first ".." removes "notes", the other two
  // find nothing left to remove, and D:\x.png remains. A leading separator does not lead to the
  // root: "/pic.png" still lies below D:\notes. In the query a blank becomes "+", so a real "+"
  // has to be %2B and a real "%" has to be %25.
  const std::vector<Case> cases = {
      {"relative", "images/logo.png", kLogo},
      {"dot and double separator", "./images//logo.png", kLogo},
      {"parent", "../shared/a.png", "/local-image.png?path=D%3A%5Cshared%5Ca.png"},
      {"leading separator", "/pic.png", "/local-image.png?path=D%3A%5Cnotes%5Cpic.png"},
      {"blank", "pics\\a b.png", "/local-image.png?path=D%3A%5Cnotes%5Cpics%5Ca+b.png"},
      {"CJK and #&+%", "图片/流程 #1 & 2+3%.png",
       "/local-image.png?path=D%3A%5Cnotes%5C%E5%9B%BE%E7%89%87%5C%E6%B5%81%E7%A8%8B+%231+%26+"
       "2%2B3%25.png"},
      {"past the root", "../../../x.png", "/local-image.png?path=D%3A%5Cx.png"},
  };
  for (const auto& [name, reference, url] : cases) {
    EXPECT_EQ(rewriteForNotes("![logo](" + reference + ")"), "![logo](" + url + ")") << name;
  }
  // Base folders at the edges: a drive root already ends in its separator and gets no second one,
  // and "." vanishes in the cleaning, which leaves the bare relative name.
  EXPECT_EQ(convertImagePaths("![](img.png)", "D:\\", Flavour::Windows),
            "![](/local-image.png?path=D%3A%5Cimg.png)");
  EXPECT_EQ(convertImagePaths("![](img.png)", ".", Flavour::Windows),
            "![](/local-image.png?path=img.png)");
  EXPECT_EQ(convertImagePaths("![](../img.png)", "/home/me/notes", Flavour::Posix),
            "![](/local-image.png?path=%2Fhome%2Fme%2Fimg.png)");
}

TEST(ImageRewriteTest, RewritesMarkdownImagesAsTheyAreWritten) {
  const std::vector<Case> cases = {
      {"no references", "# Title\n\nplain [link](a.png) text\n",
       "# Title\n\nplain [link](a.png) text\n"},
      {"remote and inline stay",
       "![a](http://x/a.png) ![b](https://x/b.png) ![c](data:image/png;base64,AAAA) "
       "![d](file:///d.png)",
       "![a](http://x/a.png) ![b](https://x/b.png) ![c](data:image/png;base64,AAAA) "
       "![d](file:///d.png)"},
      {"upper-case scheme is a relative path", "![a](HTTPS://x/a.png)",
       "![a](/local-image.png?path=D%3A%5Cnotes%5CHTTPS%3A%5Cx%5Ca.png)"},
      {"short reference", "![a](h)", "![a](/local-image.png?path=D%3A%5Cnotes%5Ch)"},
      {"cut at the first closing parenthesis", "![a](x(1).png)",
       "![a](/local-image.png?path=D%3A%5Cnotes%5Cx%281)"
       ".png)"},
      {"closing bracket in alt text", "![a]b](x.png)", "![a]b](x.png)"},
      {"alt text kept byte for byte", "![*Logo* \"1\"\n2](images/logo.png)",
       "![*Logo* \"1\"\n2](" + kLogo + ")"},
      {"reference-style image", "![logo][1]\n\n[1]: images/logo.png",
       "![logo][1]\n\n[1]: images/logo.png"},
      {"link without the exclamation mark", "[logo](images/logo.png)", "[logo](images/logo.png)"},
      {"inside code", "`![a](images/logo.png)`\n```\n![a](images/logo.png)\n```",
       "`![a](" + kLogo + ")`\n```\n![a](" + kLogo + ")\n```"},
      {"several, text between kept", "a![1](images/logo.png)b![2](images/logo.png)c",
       "a![1](" + kLogo + ")b![2](" + kLogo + ")c"},
      {"title stays a title", "![a](images/logo.png \"The logo\")",
       "![a](" + kLogo + " \"The logo\")"},
      {"single-quoted title", "![a](images/logo.png  'The logo' )",
       "![a](" + kLogo + "  'The logo' )"},
      {"remote with title", "![a](https://x/a.png \"t\")", "![a](https://x/a.png \"t\")"},
      {"angle brackets", "![a](<images/logo.png>)", "![a](<" + kLogo + ">)"},
      {"angle brackets with a blank and a title", "![a](<pics/a b.png> \"t\")",
       "![a](</local-image.png?path=D%3A%5Cnotes%5Cpics%5Ca+b.png> \"t\")"},
      {"blank in an unquoted target", "![a](pics/a b.png)",
       "![a](/local-image.png?path=D%3A%5Cnotes%5Cpics%5Ca+b.png)"},
      {"unclosed quote is part of the path", "![a](x \"y)",
       "![a](/local-image.png?path=D%3A%5Cnotes%5Cx+%22y)"},
  };
  for (const auto& [name, input, expected] : cases) {
    EXPECT_EQ(rewriteForNotes(input), expected) << name;
  }
}

TEST(ImageRewriteTest, RewritesHtmlImageTags) {
  const std::string pics = "/local-image.png?path=D%3A%5Cnotes%5Cpics%5Ca+b.png";
  // The tag's last usable src value gives the URL, and every src= in the tag receives it, also the
  // one that ends "data-src=". The opening and the closing quote need not be the same character,
  // and both are written back as double quotes. Tag and attribute names count in lower case only,
  // with no blank around "=".
  const std::vector<Case> cases = {
      {"single quotes become double", "<img src='pics/a b.png' width=\"40\">",
       "<img src=\"" + pics + "\" width=\"40\">"},
      {"other attributes kept", "<img alt=\"x\"\n  src=\"images/logo.png\" />",
       "<img alt=\"x\"\n  src=\"" + kLogo + "\" />"},
      {"data-src takes the URL of src", "<img data-src=\"lazy.png\" src=\"images/logo.png\">",
       "<img data-src=\"" + kLogo + "\" src=\"" + kLogo + "\">"},
      {"mixed quotes", "<img src=\"images/logo.png'>", "<img src=\"" + kLogo + "\">"},
      {"capitals", "<IMG SRC=\"a.png\">", "<IMG SRC=\"a.png\">"},
      {"unquoted", "<img src=a.png>", "<img src=a.png>"},
      {"empty", "<img src=\"\">", "<img src=\"\">"},
      {"blanks around =", "<img src = \"a.png\">", "<img src = \"a.png\">"},
      {"remote", "<img src=\"https://x/a.png\">", "<img src=\"https://x/a.png\">"},
      {"next to Markdown", "![m](images/logo.png)<img src=\"images/logo.png\">",
       "![m](" + kLogo + ")<img src=\"" + kLogo + "\">"},
  };
  for (const auto& [name, input, expected] : cases) {
    EXPECT_EQ(rewriteForNotes(input), expected) << name;
  }
}

// A name written with escapes keeps its URL as written and carries the
// decoded name beside it, for the endpoint to take when no file has the
// name as written.
TEST(ImageRewriteTest, AnEncodedNameCarriesItsDecodedNameBeside) {
  const std::string notes = "/local-image.png?path=D%3A%5Cnotes%5C";
  // In "my%20pic.png" the "%" of the name as written is itself encoded, hence %2520 in path, while
  // decoded holds "my pic.png" with its blank as "+". The decoded part is absent when it would add
  // nothing or change the folders: "%.p" is no escape, "%2F" would turn into a separator, and
  // "a%20b/../x.png" cleans to the same path both ways.
  const std::vector<Case> cases = {
      {"Markdown image", "![a](my%20pic.png)",
       "![a](" + notes + "my%2520pic.png&decoded=D%3A%5Cnotes%5Cmy+pic.png)"},
      {"img tag", "<img src=\"my%20pic.png\">",
       "<img src=\"" + notes + "my%2520pic.png&decoded=D%3A%5Cnotes%5Cmy+pic.png\">"},
      {"+, & and an escaped #", "![b](a+b&c%23d.png)",
       "![b](" + notes + "a%2Bb%26c%2523d.png&decoded=D%3A%5Cnotes%5Ca%2Bb%26c%23d.png)"},
      {"in a folder's name, with a title", "![c](my%20pics/x.png \"t\")",
       "![c](" + notes + "my%2520pics%5Cx.png&decoded=D%3A%5Cnotes%5Cmy+pics%5Cx.png \"t\")"},
      {"a % that escapes nothing", "![d](2+3%.png)", "![d](" + notes + "2%2B3%25.png)"},
      {"an escaped separator stays", "![e](..%2Fx.png)", "![e](" + notes + "..%252Fx.png)"},
      {"the same path either way", "![f](a%20b/../x.png)", "![f](" + notes + "x.png)"},
  };
  for (const auto& [name, input, expected] : cases) {
    EXPECT_EQ(rewriteForNotes(input), expected) << name;
  }
  const std::string url = convertImagePaths("![](a%20b.png)", "/n", Flavour::Posix);
  // Takes what lies between the "?" and the closing ")" of the Markdown image: of the size, the
  // part before the "?" goes, then two more bytes for the "?" and the ")".
  const std::string query = url.substr(url.find('?') + 1, url.size() - url.find('?') - 2);
  // The local string url does not hide the namespace here: a name before "::" is looked up among
  // namespaces and types only.
  EXPECT_EQ(url::queryValue(query, "path"), "/n/a%20b.png");
  EXPECT_EQ(url::queryValue(query, "decoded"), "/n/a b.png");
}

// A picture's sources and an img tag's srcset: every local candidate's
// address is rewritten as a src is; remote and inline ones, descriptors,
// quotes and the rest of the tag stay.
TEST(ImageRewriteTest, RewritesTheLocalCandidatesOfSrcset) {
  // The colour scheme cases also change the media attribute: dark becomes "not all", which never
  // applies, and light becomes "all", which always does. This happens only on a source tag that
  // has a srcset, even if its candidates are remote; a media query by width stays. The quotes
  // around the media value stay as they were.
  const std::string a = "/local-image.png?path=%2Fn%2Fa.png";
  const std::string b = "/local-image.png?path=%2Fn%2Fb.png";
  // An address runs up to the next blank, so commas inside it are part of it: "a.png,,b.png," is
  // one address, "a.png,,b.png", and only the comma at its end separates. For the same reason the
  // commas in a data: URL split nothing. After a descriptor a comma ends the candidate even
  // without a blank behind it, as in "100w,b.png", unless it stands inside parentheses, as in "(1,
  // 2)".
  const std::vector<Case> cases = {
      {"a picture's sources by colour scheme",
       "<picture>\n<source media=\"(prefers-color-scheme: dark)\" srcset=\"a.png\">\n"
       "<source srcset=\"b.png\" media='(prefers-color-scheme: light)'>\n"
       "<img src=\"b.png\" alt=\"x\">\n</picture>",
       "<picture>\n<source media=\"not all\" srcset=\"" + a + "\">\n<source srcset=\"" + b +
           "\" media='all'>\n<img src=\"" + b + "\" alt=\"x\">\n</picture>"},
      {"remote sources by colour scheme",
       "<source media=\"(prefers-color-scheme: dark)\" srcset=\"https://x/d.png\">",
       "<source media=\"not all\" srcset=\"https://x/d.png\">"},
      {"a media by width stays", "<source media=\"(min-width: 9em)\" srcset=\"a.png\">",
       "<source media=\"(min-width: 9em)\" srcset=\"" + a + "\">"},
      {"a source without srcset keeps its media",
       "<source media=\"(prefers-color-scheme: dark)\" src=\"a.webm\">",
       "<source media=\"(prefers-color-scheme: dark)\" src=\"a.webm\">"},
      {"an img's media is no source's",
       "<img media=\"(prefers-color-scheme: dark)\" srcset=\"a.png\">",
       "<img media=\"(prefers-color-scheme: dark)\" srcset=\"" + a + "\">"},
      {"the first of repeated attributes counts",
       "<source srcset=\"a.png\" srcset=\"b.png\" media=\"(prefers-color-scheme: dark)\" "
       "media=\"(prefers-color-scheme: dark)\">",
       "<source srcset=\"" + a +
           "\" srcset=\"b.png\" media=\"not all\" "
           "media=\"(prefers-color-scheme: dark)\">"},
      {"blanks around =", "<source srcset = \"a.png\">", "<source srcset = \"" + a + "\">"},
      {"a value holding what looks like attributes",
       "<source title=\" srcset='a.png' media='(prefers-color-scheme: dark)'\" srcset=\"b.png\">",
       "<source title=\" srcset='a.png' media='(prefers-color-scheme: dark)'\" srcset=\"" + b +
           "\">"},
      {"descriptors and blanks kept", "<source srcset=\" a.png 1x,\n b.png  2x \">",
       "<source srcset=\" " + a + " 1x,\n " + b + "  2x \">"},
      {"single quotes, widths, no blank after the comma", "<source srcset='a.png 100w,b.png 2x'>",
       "<source srcset='" + a + " 100w," + b + " 2x'>"},
      {"img srcset beside src", "<img srcset=\"a.png 2x\" src=\"b.png\">",
       "<img srcset=\"" + a + " 2x\" src=\"" + b + "\">"},
      {"remote and inline candidates stay",
       "<source srcset=\"https://x/a.png 1x, data:image/png;base64,AA,BB 2x, b.png 3x\">",
       "<source srcset=\"https://x/a.png 1x, data:image/png;base64,AA,BB 2x, " + b + " 3x\">"},
      {"commas ending an address", "<source srcset=\"a.png,,b.png,\">",
       "<source srcset=\"/local-image.png?path=%2Fn%2Fa.png%2C%2Cb.png,\">"},
      {"a comma inside parentheses", "<source srcset=\"a.png (1, 2), b.png\">",
       "<source srcset=\"" + a + " (1, 2), " + b + "\">"},
      {"an encoded name", "<source srcset=\"a%20b.png\">",
       "<source srcset=\"/local-image.png?path=%2Fn%2Fa%2520b.png&decoded=%2Fn%2Fa+b.png\">"},
      {"data-srcset", "<source data-srcset=\"a.png\">", "<source data-srcset=\"a.png\">"},
      {"unquoted", "<source srcset=a.png>", "<source srcset=a.png>"},
      {"empty", "<source srcset=\"\">", "<source srcset=\"\">"},
      {"capitals", "<SOURCE SRCSET=\"a.png\">", "<SOURCE SRCSET=\"a.png\">"},
      {"another tag", "<sources srcset=\"a.png\"> <video srcset=\"a.png\">",
       "<sources srcset=\"a.png\"> <video srcset=\"a.png\">"},
      {"outside a tag", "srcset=\"a.png\" <source> srcset=\"a.png\"",
       "srcset=\"a.png\" <source> srcset=\"a.png\""},
      {"an unclosed tag", "<source srcset=\"a.png\"", "<source srcset=\"a.png\""},
      {"an unclosed value", "<source srcset=\"a.png>", "<source srcset=\"a.png>"},
      {"inside code, like src", "`<source srcset=\"a.png\">`", "`<source srcset=\"" + a + "\">`"},
      {"next to Markdown images", "![m](a.png)<source srcset=\"b.png\">![m](a.png)",
       "![m](" + a + ")<source srcset=\"" + b + "\">![m](" + a + ")"},
  };
  for (const auto& [name, input, expected] : cases) {
    EXPECT_EQ(convertImagePaths(input, "/n", Flavour::Posix), expected) << name;
  }
}

// The srcset pass reads the text as written: where a Markdown image or a
// src attribute that the other passes rewrite meets a candidate, theirs is
// the rewrite, and no URL is rewritten twice.
TEST(ImageRewriteTest, TheSrcsetPassLeavesTheOtherPassesTheirReferences) {
  const auto url = [](std::string_view name) {
    return "/local-image.png?path=%2Fn%2F" + url::encodeQueryValue(name);
  };
  // In the second case the last src= of the tag is the one inside the srcset value, so the img
  // pass takes f.png from there and writes its URL into src="x" too; the srcset pass is left with
  // "y". In the third the whole candidate is that src attribute, and the srcset pass has nothing
  // to do.
  const std::vector<Case> cases = {
      {"a Markdown image as a candidate", "<source srcset=\"![a](b.png) 2x\">",
       "<source srcset=\"![a](" + url("b.png") + ") 2x\">"},
      {"a src attribute among the descriptors", "<img src=\"x\" srcset=\"y src='f.png'\">",
       "<img src=\"" + url("f.png") + "\" srcset=\"" + url("y") + " src=\"" + url("f.png") +
           "\"\">"},
      {"a candidate holding a src attribute", "<img src=\"x\" srcset=\"src='f.png'\">",
       "<img src=\"" + url("f.png") + "\" srcset=\"src=\"" + url("f.png") + "\"\">"},
      {"a remote src leaves the candidates to the srcset pass",
       "<img src=\"https://x/a.png\" srcset=\"b.png 2x\">",
       "<img src=\"https://x/a.png\" srcset=\"" + url("b.png") + " 2x\">"},
  };
  for (const auto& [name, input, expected] : cases) {
    EXPECT_EQ(convertImagePaths(input, "/n", Flavour::Posix), expected) << name;
  }
}

TEST(ImageRewriteTest, LeavesTextUnchangedWithoutABaseFolder) {
  const std::string text = "![a](images/logo.png) <img src=\"x.png\">";
  // An empty base means no folder is known, and nothing is rewritten. The base "." differs: with
  // it references are still rewritten, to relative paths.
  EXPECT_EQ(convertImagePaths(text, "", Flavour::Windows), text);
}

TEST(ImageRewriteTest, ATextGivenUpComesBackItselfWhenNothingIsRewritten) {
  // A short string lives inside the string object, so its bytes change address on every move. Only
  // a text on the heap keeps its address when moved, and that is what the pointer check below
  // relies on.
  const std::string prose(2000, 'p');  // past the short-string buffer
  struct Given {
    std::string text;
    std::string base;
    bool rewritten;
  };
  const Given cases[] = {
      {prose + "\n![remote](https://x/a.png) [link](a.png)", "D:\\notes", false},
      {prose + "\n![a](images/logo.png)", "", false},
      {prose + "\n![a](images/logo.png)", "D:\\notes", true},
      {prose + "\n<img src=\"images/logo.png\">", "D:\\notes", true},
      {prose + "\n![a](a.png) <img src=\"b.png\">", "D:\\notes", true},
      {prose + "\n<source srcset=\"https://x/a.png\">", "D:\\notes", false},
      {prose + "\n<source srcset=\"a.png\">", "D:\\notes", true},
      {prose + "\n![a](a.png) <source srcset=\"b.png\">", "D:\\notes", true},
  };
  for (const Given& c : cases) {
    // A copy, since the call consumes its argument and c.text is needed again for the comparison.
    std::string text = c.text;
    const char* buffer = text.data();
    const std::string converted = convertedImagePaths(std::move(text), c.base, Flavour::Windows);
    EXPECT_EQ(converted, convertImagePaths(c.text, c.base, Flavour::Windows))
        << c.text.substr(2000);
    // The same address means that the given buffer itself came back, with no copy made. It must
    // hold exactly when nothing was rewritten. The message leaves out the 2000 bytes of prose.
    EXPECT_EQ(converted.data() == buffer, !c.rewritten) << c.text.substr(2000);
  }
}

TEST(ImageRewriteTest, MatchesBytesThatAreNotUtf8) {
  // None of these bytes forms a valid UTF-8 sequence. The match goes byte by byte all the same:
  // those around the target stay raw, and the cut-off sequence in the path becomes %E5%9B.
  const std::string text = "\xff![\xfe](\xe5\x9b.png)\xff";
  EXPECT_EQ(convertImagePaths(text, "/n", Flavour::Posix),
            "\xff![\xfe](/local-image.png?path=%2Fn%2F%E5%9B.png)\xff");
}

TEST(ImageRewriteTest, ConvertsOnePieceOfEachKind) {
  EXPECT_EQ(convertSingleImagePath("![logo](images/logo.png)", ImageKind::Markdown, "D:\\notes",
                                   Flavour::Windows),
            "![logo](" + kLogo + ")");
  EXPECT_EQ(convertSingleImagePath("<img src='images/logo.png' width=\"3\">", ImageKind::Html,
                                   "D:\\notes", Flavour::Windows),
            "<img src=\"" + kLogo + "\" width=\"3\">");
  // A piece that does not match the pattern of its kind comes back as it was.
  EXPECT_EQ(convertSingleImagePath("no image", ImageKind::Html, "D:\\notes", Flavour::Windows),
            "no image");
}

TEST(ImageRewriteTest, EncodedPathsDecodeBackExactly) {
  // The paths hold the characters that would split or alter a query if left bare ("&", "=", ";",
  // "+", "#", "%"), and bytes outside printable ASCII. The length 7 counts the bytes of the last
  // one.
  for (const std::string& path :
       std::vector<std::string>{"D:\\notes\\图片\\流程 #1 & 2+3%.png", "/a b/c;d=e?f&g.png",
                                std::string("\x01\x7f\xff~-_.", 7)}) {
    const std::string url = localImageUrl(path);
    const std::string query = url.substr(url.find('?') + 1);
    EXPECT_EQ(url::queryValue(query, "path"), path);
  }
}

// The rewrite as literally described: every leftmost match of a pattern,
// found anew by RE2 from the end of the last one, replaced by
// convertSingleImagePath; Markdown images first, then img tags over the
// result.
std::string literalTwoPasses(const std::string& text, std::string_view basePath) {
  // With Latin-1 every byte is one character, so RE2 also matches texts that are not valid UTF-8.
  RE2::Options options;
  options.set_encoding(RE2::Options::EncodingLatin1);
  const RE2 markdown(R"(!\[([^\]]*)\]\(([^)]+)\))", options);
  // The "[^>]*" before src= is greedy, so the last src= that lets the rest match is captured. The
  // value itself may contain ">", since only quotes end it.
  const RE2 html(R"(<img\s+[^>]*src=["']([^"']+)["'][^>]*>)", options);
  auto pass = [&](const std::string& input, const RE2& pattern, ImageKind kind) {
    std::string out;
    const re2::StringPiece subject(input);
    re2::StringPiece match;
    std::size_t from = 0;
    // Asks for one submatch, the whole match. Both patterns need several bytes to match, so from
    // grows on each round and the loop ends.
    while (pattern.Match(subject, from, subject.size(), RE2::UNANCHORED, &match, 1)) {
      // The match points into input, so the difference of the two pointers is its offset there.
      const auto start = static_cast<std::size_t>(match.data() - input.data());
      out += input.substr(from, start - from);
      out += convertSingleImagePath(std::string_view(match.data(), match.size()), kind, basePath,
                                    Flavour::Posix);
      from = start + match.size();
    }
    return out + input.substr(from);
  };
  // The order counts: the img pass must see the URLs that the Markdown pass wrote, since these can
  // become part of a tag or of its src value.
  return pass(pass(text, markdown, ImageKind::Markdown), html, ImageKind::Html);
}

// The passes are built as one output; where a tag and a Markdown image
// overlap, contain each other or sit side by side, and where a tag's new src
// is shorter or longer than the old one, the result is still the second pass
// run over the first one's result.
TEST(ImageRewriteTest, TagsAreMatchedInTheMarkdownPassResult) {
  // None of the pieces has a srcset, as literalTwoPasses knows only the Markdown and img passes
  // and would leave such candidates alone.
  const std::vector<std::string> pieces = {
      "<img alt=\"![a](x.png)\" src=\"y.png\">",        // Markdown image inside a tag
      "![<img src=\"a.png\">](b.png)",                  // tag inside alt text
      "<img src=\"![a](b.png)\">",                      // Markdown image as the src value
      "<img src=\"p.png\" ![a](q.png)>",                // Markdown image among the attributes
      "<img src=\"a/../../../../../../b.png\">",        // src shrinks
      "<img src='https://x/a.png'>![a](c.png)",         // remote tag, local image
      "<img ![a](b.png \"t\") src=\"c.png\">",          // title quotes inside the tag
      "![a](<img src=\"d.png\">)",                      // tag inside a Markdown target
      "<img src=\"e.png\"",                             // unclosed tag
      "![a](f.png)<img src=\"g.png\">",                 // side by side
      "<img src=\"x\" data-src=\"y\" src='图 z.png'>",  // every src takes the last one's URL
      "<img src= src=\"h.png\" src=''>",                // src= without a value, empty value
      "<img srcsrc='i.png'src=\"\"j\">",                // src= right after a value
  };
  // Every piece alone, every pair in both orders, and all of them in a row.
  std::vector<std::string> texts;
  std::string all;
  for (const auto& first : pieces) {
    texts.push_back(first);
    all += first + "\n";
    // Joined without a separator, so that an unclosed piece runs on into the next: the tag left
    // open after "e.png" then ends at the first ">" of its neighbour. Pairs of a piece with itself
    // are included.
    for (const auto& second : pieces) texts.push_back(first + second);
  }
  texts.push_back(all);
  for (const auto& text : texts) {
    EXPECT_EQ(convertImagePaths(text, "/n", Flavour::Posix), literalTwoPasses(text, "/n")) << text;
  }
}

// The src value of a tag is the last src attribute before the tag's first
// ">" whose quoted value and the rest of the tag complete the match.
TEST(ImageRewriteTest, TakesTheSourceTheTagPatternCaptures) {
  const std::string a = "/local-image.png?path=%2Fn%2Fa";
  const std::string b = "/local-image.png?path=%2Fn%2Fb";
  // In the first case the value of the first src runs from its double quote to the next quote of
  // either kind and so swallows " src=". The pattern captures b from the second src, the swallowed
  // part gives way to b's URL, and "b'>" stays behind. In the second case the last src never finds
  // a closing quote, so the match falls back to a.
  const std::vector<Case> cases = {
      {"value holding the next src=", "<img src=\"a src='b'>", "<img src=\"" + b + "\"b'>"},
      {"last src without a closing quote", "<img src=\"a\" src=\"b>",
       "<img src=\"" + a + "\" src=\"b>"},
      {"> inside a later value ends the tag", "<img src=\"a\" data-src='b' title=\">\">",
       "<img src=\"" + b + "\" data-src=\"" + b + "\" title=\">\">"},
      {"> inside the src value", "<img src=\"a>b\">",
       "<img src=\"/local-image.png?path=%2Fn%2Fa%3Eb\">"},
  };
  for (const auto& [name, input, expected] : cases) {
    EXPECT_EQ(convertImagePaths(input, "/n", Flavour::Posix), expected) << name;
    EXPECT_EQ(convertSingleImagePath(input, ImageKind::Html, "/n", Flavour::Posix), expected)
        << name;
  }
}

// Every reference's URL is that of the joined and cleaned path, also where
// the path leaves the base folder, keeps only part of it or starts with the
// same bytes as it without lying below it.
TEST(ImageRewriteTest, WritesTheUrlOfTheJoinedPathForEveryFolder) {
  // With the base "/n", "../nn.png" gives "/nn.png": it starts with the bytes of the base but lies
  // outside it, so comparing prefixes alone would take it for a file below the folder.
  const std::vector<std::string> references = {
      "a.png", "./b//c.png", "../x.png", "../../../../y.png", "/abs.png", "../nn.png", "..", "."};
  const std::vector<std::pair<Flavour, std::vector<std::string>>> folders = {
      {Flavour::Posix, {"/n", "/", ".", "docs", "../up", "/n/", "a/..", "//n"}},
      {Flavour::Windows, {"D:\\notes", "D:", "D:\\", "\\\\s\\h", "\\\\s", "D:x:", "."}},
  };
  for (const auto& [flavour, bases] : folders) {
    for (const std::string& base : bases) {
      for (const std::string& reference : references) {
        // The expected URL comes from paths::join itself, so this checks agreement with join for
        // every base and reference; the worked examples pin literal URLs.
        const std::string url = localImageUrl(paths::join(base, reference, flavour));
        EXPECT_EQ(convertImagePaths("![a](" + reference + ")<img src='" + reference + "'>", base,
                                    flavour),
                  "![a](" + url + ")<img src=\"" + url + "\">")
            << base << " + " << reference;
      }
    }
  }
}

// Texts made to push a match loop into quadratic work: each must finish
// promptly and leave the text as it was.
TEST(ImageRewriteTest, HostileTextsFinish) {
  // No "]" ever follows, so a matcher that scans to the end from each of the 200000 openers would
  // take about 40 billion steps over these 400000 bytes.
  std::string openers;
  for (int i = 0; i < 200000; ++i) openers += "![";
  EXPECT_EQ(convertImagePaths(openers, "/n", Flavour::Posix), openers);
  // Every "<img " can reach the one ">" at the end, but no src lies between.
  std::string tags;
  for (int i = 0; i < 200000; ++i) tags += "<img ";
  EXPECT_EQ(convertImagePaths(tags + ">", "/n", Flavour::Posix), tags + ">");
  // Each srcset value finds a closing quote in the next tag, yet no ">" ever closes a tag, so no
  // candidate may be rewritten.
  std::string sources;
  for (int i = 0; i < 100000; ++i) sources += "<source srcset=\"a, ";
  EXPECT_EQ(convertImagePaths(sources, "/n", Flavour::Posix), sources);
  // Here the alt text matches each time and the search for ")" is what runs to the end in vain.
  std::string alts;
  for (int i = 0; i < 100000; ++i) alts += "![a](";
  EXPECT_EQ(convertImagePaths(alts, "/n", Flavour::Posix), alts);
}

}  // namespace
}  // namespace morvel
