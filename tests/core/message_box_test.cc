// The message box's look and answers, which every shell maps onto its own
// toolkit's box.
#include "app/message_box.h"

#include <gtest/gtest.h>

namespace morvel {
namespace {

using enum MessageBoxIcon;
using enum MessageBoxAnswer;

TEST(MessageBox, TheTypeChoosesTheIconAndButtonsAndNoCanBeTheDefault) {
  struct Case {
    const char* type;
    const char* defaultButton;
    MessageBoxShape shape;
  };
  // A shape holds the icon, whether the box asks Yes or No, and the default answer. The default
  // button's name is matched without regard to case or surrounding blanks, so " nO \t" gives No,
  // while "Not now" falls back to Yes. An unknown type gets a plain Ok box without an icon.
  const Case cases[] = {
      {"info", "", {Info, false, Ok}},
      {"error", "No", {Error, false, Ok}},  // an OK box has no other default
      {"warning", "", {Warning, false, Ok}},
      {"question", "", {None, true, Yes}},
      {"question", "Yes", {None, true, Yes}},
      {"question", "No", {None, true, No}},
      {"question", " nO \t", {None, true, No}},
      {"question", "Not now", {None, true, Yes}},
      {"Question", "No", {None, false, Ok}},  // types are matched exactly
      {"", "", {None, false, Ok}},
      {"fatal", "", {None, false, Ok}},
  };
  for (const Case& c : cases) {
    MessageDialogOptions options;
    options.type = c.type;
    options.defaultButton = c.defaultButton;
    EXPECT_EQ(messageBoxShape(options), c.shape) << c.type << " / " << c.defaultButton;
  }
}

TEST(MessageBox, AnswersAreTheCoresLabels) {
  // The spelling is part of the contract: "Ok", not "OK".
  const std::pair<MessageBoxAnswer, const char*> cases[] = {{Ok, "Ok"}, {Yes, "Yes"}, {No, "No"}};
  for (const auto& [answer, label] : cases) EXPECT_EQ(answerLabel(answer), label);
}

TEST(MessageBox, ATextWithANulIsRefused) {
  struct Case {
    std::string title;
    std::string message;
    bool ok;
  };
  // The explicit lengths matter: built from the bare literal, "a\0b" would end at the NUL and
  // become a harmless "a". A NUL at the very end counts too, and empty texts pass.
  const Case cases[] = {
      {"错误", "文件不存在: /a.md", true},
      {"", "", true},
      {std::string("a\0b", 3), "m", false},
      {"t", std::string("m\0", 2), false},
  };
  for (const Case& c : cases) {
    MessageDialogOptions options;
    options.title = c.title;
    options.message = c.message;
    const Status checked = checkMessageBoxText(options);
    // Sizes are printed because a NUL inside the text would be hard to see in the output.
    EXPECT_EQ(checked.ok(), c.ok) << c.title.size() << " " << c.message.size();
    if (!checked.ok()) {
      // Title and message share one error text, so it does not tell which of them held the NUL.
      EXPECT_EQ(checked.error().message, "the dialog's title or message holds a NUL character");
    }
  }
}

}  // namespace
}  // namespace morvel
