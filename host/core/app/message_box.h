// What a message box of the menu's commands looks like and answers, the same
// on every desktop: the shell only maps this onto its own toolkit's box.
#pragma once

#include <string>

#include "app/shell.h"
#include "support/result.h"

namespace morvel {

enum class MessageBoxIcon { Info, Error, Warning, None };

enum class MessageBoxAnswer { Ok, Yes, No };

struct MessageBoxShape {
  MessageBoxIcon icon = MessageBoxIcon::None;
  bool yesNo = false;  // Yes and No; otherwise OK alone
  MessageBoxAnswer defaultAnswer = MessageBoxAnswer::Ok;
  auto operator<=>(const MessageBoxShape&) const = default;
};

// From the type ("info", "error", "warning", "question"; anything else shows
// OK alone) and the default button ("No", in any case and spacing, makes No
// the default of a question).
MessageBoxShape messageBoxShape(const MessageDialogOptions& options);

// Toolkits take C strings: a NUL would silently cut the text short.
Status checkMessageBoxText(const MessageDialogOptions& options);

// The label the core gets back: "Ok", "Yes" or "No".
std::string answerLabel(MessageBoxAnswer answer);

}  // namespace morvel
