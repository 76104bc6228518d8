// Where the find bar stands among the matches: "n / total". Either the bar
// follows along an engine that does not say which match it selected (a new
// search starts at the first match, next and previous step one match and
// wrap at the ends, as the engine does), or the page says where it stands
// (`show`), also while it is still counting.
#pragma once

#include <string>

namespace morvel {

class FindPosition {
 public:
  // A new search: the engine selected the first of `total` matches.
  void start(unsigned total) {
    total_ = total;
    current_ = total ? 1 : 0;
    counting_ = false;
  }
  void next();
  void previous();
  void clear() { start(0); }
  // The page's count: the `current` of `total` matches found so far (0 for
  // none), and whether more may still come.
  void show(unsigned current, unsigned total, bool counting) {
    current_ = current;
    total_ = total;
    counting_ = counting;
  }

  unsigned current() const { return current_; }
  unsigned total() const { return total_; }
  bool counting() const { return counting_; }
  // "3 / 12"; "0 / 0" when nothing matches. While counting, "3 / 12…", or
  // "…" before the first match is found.
  std::string text() const;

 private:
  unsigned current_ = 0;
  unsigned total_ = 0;
  bool counting_ = false;
};

}  // namespace morvel
