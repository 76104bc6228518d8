// A program's one argument on a Windows command line, as the started program
// splits it again.
#include "window/command_line_argument.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
// shellapi.h needs the types of windows.h first.
#include <shellapi.h>

#include "support/utf16.h"
#endif

namespace morvel {
namespace {

const std::pair<const char*, const char*> kArguments[] = {
    {R"(C:\notes\a.md)", R"(C:\notes\a.md)"},
    {R"(C:\my notes\笔记 1.md)", R"("C:\my notes\笔记 1.md")"},
    {"a\tb", "\"a\tb\""},
    {"", R"("")"},
    {R"(\\server\share\a b.md)", R"("\\server\share\a b.md")"},
    // Backslashes are doubled only before a quote, the closing one too.
    {R"(C:\my notes\)", R"("C:\my notes\\")"},
    {R"(a"b)", R"("a\"b")"},
    {R"(a\"b)", R"("a\\\"b")"},
    {R"(a\\"b c)", R"("a\\\\\"b c")"},
    {R"(a\b\c d)", R"("a\b\c d")"},
};

TEST(CommandLineArgument, QuotedOnlyWhenABlankOrQuoteNeedsIt) {
  for (const auto& [argument, quoted] : kArguments) {
    EXPECT_EQ(quoteCommandLineArgument(argument), quoted) << argument;
  }
}

#ifdef _WIN32
TEST(CommandLineArgument, TheSystemsSplitGivesItBack) {
  for (const auto& [argument, quoted] : kArguments) {
    const std::wstring line = L"notepad " + utf16::fromUtf8(quoteCommandLineArgument(argument));
    int count = 0;
    LPWSTR* split = ::CommandLineToArgvW(line.c_str(), &count);
    ASSERT_NE(split, nullptr);
    EXPECT_EQ(count, 2) << argument;
    if (count == 2) EXPECT_EQ(utf16::toUtf8(split[1]), argument);
    ::LocalFree(split);
  }
}
#endif

}  // namespace
}  // namespace morvel
