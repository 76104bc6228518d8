/*
 * Turns dialog options into a toolkit-neutral icon, button set and default answer, and turns the
 * answer back into its label.
 */
#include "app/message_box.h"

#include <string_view>

#include "support/ascii.h"

namespace morvel {
namespace {

MessageBoxIcon iconOf(const std::string& type) {
  if (type == "info") return MessageBoxIcon::Info;
  if (type == "error") return MessageBoxIcon::Error;
  if (type == "warning") return MessageBoxIcon::Warning;
  // "question" ends here too: it is told apart by its buttons, not by an icon.
  return MessageBoxIcon::None;
}

bool namesNo(std::string_view label) {
  // The range from tab to carriage return also takes in line feed, vertical tab and form feed.
  const auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
  while (!label.empty() && blank(label.front())) label.remove_prefix(1);
  while (!label.empty() && blank(label.back())) label.remove_suffix(1);
  return ascii::equalsIgnoringCase(label, "no");
}

}  // namespace

MessageBoxShape messageBoxShape(const MessageDialogOptions& options) {
  MessageBoxShape shape;
  shape.icon = iconOf(options.type);
  shape.yesNo = options.type == "question";
  if (shape.yesNo) {
    // " NO " gives No, while "Cancel" or an empty label gives Yes.
    shape.defaultAnswer =
        namesNo(options.defaultButton) ? MessageBoxAnswer::No : MessageBoxAnswer::Yes;
  }
  return shape;
}

Status checkMessageBoxText(const MessageDialogOptions& options) {
  if (options.title.find('\0') != std::string::npos ||
      options.message.find('\0') != std::string::npos) {
    return Error{"the dialog's title or message holds a NUL character"};
  }
  return {};
}

std::string answerLabel(MessageBoxAnswer answer) {
  switch (answer) {
    case MessageBoxAnswer::Yes:
      return "Yes";
    case MessageBoxAnswer::No:
      return "No";
    // Leaving the switch rather than returning gives a value outside the enum the label "Ok" as
    // well.
    case MessageBoxAnswer::Ok:
      break;
  }
  return "Ok";
}

}  // namespace morvel
