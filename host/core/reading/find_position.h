// Where the find bar stands among the matches: "n / total". The web engine
// finds, highlights and counts; it does not say which match it selected, so
// the bar follows along: a new search starts at the first match, next and
// previous step one match and wrap at the ends, as the engine does.
#pragma once

#include <string>

namespace morvel {

class FindPosition {
 public:
  // A new search: the engine selected the first of `total` matches.
  void start(unsigned total) {
    total_ = total;
    current_ = total ? 1 : 0;
  }
  void next();
  void previous();
  void clear() { start(0); }

  unsigned current() const { return current_; }
  unsigned total() const { return total_; }
  // "3 / 12"; "0 / 0" when nothing matches.
  std::string text() const;

 private:
  unsigned current_ = 0;
  unsigned total_ = 0;
};

}  // namespace morvel
