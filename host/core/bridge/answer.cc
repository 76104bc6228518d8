#include "bridge/answer.h"

#include <utility>

#include "support/utf8.h"

namespace morvel {
namespace {

// An error text shows a NUL as "\x00" and each invalid byte as U+FFFD, so
// that it reads the same wherever it is shown.
std::string displayableError(std::string text) {
  for (std::size_t at = text.find('\0'); at != std::string::npos; at = text.find('\0', at)) {
    text.replace(at, 1, "\\x00");
  }
  return utf8::replaceInvalid(text);
}

}  // namespace

std::string answerText(CallOutcome outcome) {
  if (!outcome.fulfilled) return "e" + displayableError(std::move(outcome.text));
  std::string answer = std::move(outcome.text);
  answer.insert(answer.begin(), outcome.form == ResultForm::Text ? 't' : 'j');
  return answer;
}

}  // namespace morvel
