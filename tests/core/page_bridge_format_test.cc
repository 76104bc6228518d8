// What crosses to the page: the answer to a call as the page's side reads
// it, and the runtime script with the operation list in its place.
#include <gtest/gtest.h>

#include <utility>

#include "bridge/answer.h"
#include "bridge/page_runtime.h"

namespace morvel {
namespace {

using namespace std::string_literals;

TEST(BridgeAnswer, OneLetterForTheFormThenTheText) {
  struct Case {
    CallOutcome outcome;
    std::string answer;
  };
  const Case cases[] = {
      {{true, "# notes\n", ResultForm::Text}, "t# notes\n"},
      {{true, "", ResultForm::Text}, "t"},
      {{true, "null", ResultForm::Json}, "jnull"},
      {{true, "\"a\"", ResultForm::Json}, "j\"a\""},
      // A text result keeps what it holds, NUL included.
      {{true, "a\0b"s, ResultForm::Text}, "ta\0b"s},
      // Texts that look like another form or an answer of their own stay text.
      {{true, "e boom", ResultForm::Text}, "te boom"},
      {{true, "1\nj{}", ResultForm::Text}, "t1\nj{}"},
      {{false, "failed to read file: no such file", ResultForm::Json},
       "efailed to read file: no such file"},
      {{false, "", ResultForm::Json}, "e"},
      // An error text shows a NUL and invalid bytes in a readable form.
      {{false, "bad\0name"s, ResultForm::Json}, "ebad\\x00name"},
      {{false, "bad \xff byte", ResultForm::Json}, "ebad \xEF\xBF\xBD byte"},
      {{false, "文件不存在: /a", ResultForm::Text}, "e文件不存在: /a"},
  };
  for (const Case& c : cases) EXPECT_EQ(answerText(c.outcome), c.answer) << c.outcome.text;
}

TEST(BridgeAnswer, ALongTextWithRoomBecomesTheAnswerInPlace) {
  std::string text(1 << 20, 'x');
  text.reserve(text.size() + 1);
  const char* buffer = text.data();
  const std::string answer = answerText(CallOutcome{true, std::move(text), ResultForm::Text});
  EXPECT_EQ(answer.data(), buffer);
  EXPECT_EQ(answer.size(), (1u << 20) + 1);
  EXPECT_EQ(answer.substr(0, 2), "tx");
}

TEST(PageRuntime, TheOperationListTakesTheMarkersPlace) {
  const std::string source = "const operations = /*OPERATIONS*/ [];\nrun(operations);\n";
  const Result<std::string> script =
      pageRuntimeScript(source, {"main.App.Greet", "main.App.ReadMarkdown"});
  ASSERT_TRUE(script.ok());
  EXPECT_EQ(
      script.value(),
      "const operations = [\"main.App.Greet\",\"main.App.ReadMarkdown\"];\nrun(operations);\n");

  // Names are written as JSON strings: a quote or a script end cannot break out.
  const Result<std::string> quoted = pageRuntimeScript(source, {"a\"b", "</script>"});
  ASSERT_TRUE(quoted.ok());
  EXPECT_EQ(quoted.value(), "const operations = [\"a\\\"b\",\"</script>\"];\nrun(operations);\n");

  EXPECT_EQ(pageRuntimeScript("x = /*OPERATIONS*/ []", {}).value(), "x = []");
}

TEST(PageRuntime, AScriptWithoutTheMarkerIsAnError) {
  for (const std::string_view source :
       {"", "const operations = [];", "/*OPERATIONS*/[]", "/* OPERATIONS */ []"}) {
    const Result<std::string> script = pageRuntimeScript(source, {"main.App.Greet"});
    ASSERT_FALSE(script.ok()) << source;
    EXPECT_EQ(script.error().message, "the page runtime has no place for the operations");
  }
}

}  // namespace
}  // namespace morvel
