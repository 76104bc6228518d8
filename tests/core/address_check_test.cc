/*
 * Checks which addresses checkBrowserAddress accepts and how it words its refusals. Tables drive
 * the tests, and the address or character under test is printed with a failure. Where a table
 * gives a reason, it is compared in full, so an address that breaks several rules also fixes which
 * rule is reported first.
 */
#include "menu/address_check.h"

#include <gtest/gtest.h>

#include <string>

#include "app/application_menu.h"

namespace morvel {
namespace {

TEST(AddressCheck, AcceptsWebAndMailAddresses) {
  // Covers capitals in scheme and host, a port, a well-formed percent escape, a user part, a host
  // and path outside ASCII, and mailto, which has no "//".
  const std::string accepted[] = {
      std::string(kWebSiteAddress),
      "https://example.com",
      "HTTPS://Example.COM:8443/a/b?q=1&r=%E4%B8%AD#top",
      "http://user:pw@example.com/",
      "https://例子.测试/路径",
      "mailto:someone@example.com",
  };
  for (const std::string& address : accepted) {
    // The streamed text is evaluated only when the expectation fails, so error() is not asked of
    // an accepted address.
    const Status status = checkBrowserAddress(address);
    EXPECT_TRUE(status.ok()) << address << ": " << status.error().message;
  }
}

TEST(AddressCheck, RejectsEveryUnsafeClass) {
  struct Case {
    std::string address;
    std::string reason;
  };
  using namespace std::string_literals;
  // The s suffix keeps the NUL and what follows it in the string. The order of the rules shows in
  // pairs: "javascript:alert(1)" is refused for its parentheses, while "javascript:void" gets as
  // far as the scheme. A tab or newline counts as a control character, not as a blank.
  const Case cases[] = {
      {"https://example.com/\0x"s, "holding a NUL character"},
      {"not an address", "holding a blank"},
      {"example.com/path", "without a scheme"},
      {"//example.com/path", "without a scheme"},
      {"1http://example.com", "without a scheme"},
      {"javascript:alert(1)", "holding one of the characters `;|$\\<>*{}[]()~!"},
      {"javascript:void", "with the scheme javascript"},
      {"JavaScript:void", "with the scheme javascript"},
      {"data:text/html,hi", "with the scheme data"},
      {"file:///etc/passwd", "with the scheme file"},
      {"ftp://example.com/x", "with the scheme ftp"},
      {"https://", "without a host"},
      {"https:///path", "without a host"},
      {"http:example.com", "without a host"},
      {"https://user@:80/", "without a host"},
      {"https://example.com/%zz", "that does not parse: a bad percent escape"},
      {"https://example.com/%4", "that does not parse: a bad percent escape"},
      {"https://example.com/\xC3", "that does not parse: not UTF-8"},
      {"https://example.com/\x01", "holding a control character"},
      {"https://example.com/\t", "holding a control character"},
      {"https://example.com/\n", "holding a control character"},
      {"https://example.com/\x7F", "holding a control character"},
      {"https://example.com/\u0085", "holding a control character"},
      {"https://example.com/a b", "holding a blank"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address);
    const Status status = checkBrowserAddress(c.address);
    // Stops the test here on an accepted address, since the next line reads its error.
    ASSERT_FALSE(status.ok());
    EXPECT_EQ(status.error().message, c.reason);
  }
}

TEST(AddressCheck, RejectsListedPunctuationAndDisguisedCharacters) {
  const std::string punctuation = "`;|$\\<>*{}[]()~!";
  // Each character stands alone between "a" and "b" in the path, so nothing else in the address
  // can cause the refusal.
  for (const char c : punctuation) {
    SCOPED_TRACE(std::string(1, c));
    EXPECT_FALSE(checkBrowserAddress("https://example.com/a" + std::string(1, c) + "b").ok());
  }
  struct Case {
    std::string character;
    std::string reason;
  };
  const Case cases[] = {
      {"\u00A0", "holding a Unicode space"},
      {"\u2003", "holding a Unicode space"},
      {"\u3000", "holding a Unicode space"},
      {"\u1680", "holding a Unicode space"},
      {"\u202F", "holding a Unicode space"},
      {"\u200B", "holding a zero-width or direction mark"},
      {"\u200D", "holding a zero-width or direction mark"},
      {"\u2060", "holding a zero-width or direction mark"},
      {"\u200E", "holding a zero-width or direction mark"},
      {"\u202E", "holding a zero-width or direction mark"},
      {"\u2067", "holding a zero-width or direction mark"},
      {"\u061C", "holding a zero-width or direction mark"},
      {"\u2028", "holding a line or paragraph separator"},
      {"\u2029", "holding a line or paragraph separator"},
      {"\uFEFF", "holding a byte-order mark"},
  };
  for (const Case& c : cases) {
    // Tries the character inside the host, at the end of the path and before the scheme. In the
    // last place the reason must still name the character, not a missing scheme.
    for (const std::string& address :
         {"https://exam" + c.character + "ple.com/", "https://example.com/x" + c.character,
          c.character + "https://example.com/"}) {
      SCOPED_TRACE(address);
      const Status status = checkBrowserAddress(address);
      ASSERT_FALSE(status.ok());
      EXPECT_EQ(status.error().message, c.reason);
    }
  }
}

}  // namespace
}  // namespace morvel
