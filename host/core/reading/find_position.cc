/*
 * Steps the find bar's position, wrapping at both ends, and words it.
 */
#include "reading/find_position.h"

namespace morvel {

void FindPosition::next() {
  if (total_ == 0) return;
  current_ = current_ >= total_ ? 1 : current_ + 1;
}

void FindPosition::previous() {
  if (total_ == 0) return;
  // A position of 0, which show() may set, also goes to the last match.
  current_ = current_ <= 1 ? total_ : current_ - 1;
}

std::string FindPosition::text() const {
  if (counting_ && total_ == 0) return "…";
  std::string text = std::to_string(current_) + " / " + std::to_string(total_);
  if (counting_) text += "…";
  return text;
}

}  // namespace morvel
