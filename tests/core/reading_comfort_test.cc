// The reading keys' decisions, the zoom ladder and the find bar's position.
#include <gtest/gtest.h>

#include <optional>

#include "reading/find_position.h"
#include "reading/reading_keys.h"
#include "reading/zoom_notice.h"
#include "reading/zoom_steps.h"

namespace morvel {
namespace {

TEST(ReadingKeys, DecidesByKeyAndExactModifiers) {
  struct Case {
    char32_t key;
    ModifierSet modifiers;
    std::optional<ReadingCommand> expected;
  };
  const Case cases[] = {
      {'f', kCtrl, ReadingCommand::kFind},
      {'w', kCtrl, ReadingCommand::kClose},
      {'q', kCtrl, ReadingCommand::kClose},
      {'p', kCtrl, ReadingCommand::kPrint},
      {'+', kCtrl, ReadingCommand::kZoomIn},
      {'+', kCtrl | kShift, ReadingCommand::kZoomIn},  // "+" is Shift+= on US keyboards
      {'=', kCtrl, ReadingCommand::kZoomIn},
      {'-', kCtrl, ReadingCommand::kZoomOut},
      {'0', kCtrl, ReadingCommand::kZoomReset},
      {'0', kCtrl | kShift, ReadingCommand::kZoomReset},  // "0" is Shift+à on French ones
      // Without Ctrl every key is the page's or the find bar's: typing "f",
      // "+" or "0" must stay typing.
      {'f', kNoModifier, std::nullopt},
      {'F', kShift, std::nullopt},
      {'+', kShift, std::nullopt},
      {'0', kNoModifier, std::nullopt},
      // Letters want Ctrl alone; Alt is never ours.
      {'f', kCtrl | kShift, std::nullopt},
      {'w', kCtrl | kShift, std::nullopt},
      {'p', kCtrl | kShift, std::nullopt},
      {'p', kNoModifier, std::nullopt},
      {'q', kCtrl | kAlt, std::nullopt},
      {'+', kCtrl | kAlt, std::nullopt},
      // The menu's keys and others are not reading keys.
      {'o', kCtrl, std::nullopt},
      {'h', kShift, std::nullopt},
      {'r', kCtrl, std::nullopt},
      {0, kCtrl, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(readingCommandFor(c.key, c.modifiers), c.expected)
        << "key " << static_cast<unsigned>(c.key) << " modifiers " << c.modifiers;
  }
}

TEST(ZoomSteps, ClimbsTheLadderBetweenHalfAndThreeTimes) {
  // From the default up to the top and down to the bottom, one rung a step.
  double level = kDefaultZoom;
  std::vector<double> up;
  for (int i = 0; i < 9; ++i) up.push_back(level = zoomedIn(level));
  EXPECT_EQ(up, (std::vector<double>{1.1, 1.25, 1.5, 1.75, 2.0, 2.5, 3.0, 3.0, 3.0}));
  std::vector<double> down;
  for (int i = 0; i < 14; ++i) down.push_back(level = zoomedOut(level));
  EXPECT_EQ(down, (std::vector<double>{2.5, 2.0, 1.75, 1.5, 1.25, 1.1, 1.0, 0.9, 0.8, 0.75, 0.67,
                                       0.5, 0.5, 0.5}));
}

TEST(ZoomSteps, LevelsOffTheLadderGoToTheNearestRungInTheDirection) {
  struct Case {
    double current, in, out;
  };
  const Case cases[] = {
      {1.0004, 1.1, 0.9},  // the web view's rounding is the same level
      {1.05, 1.1, 1.0},
      {0.2, 0.5, 0.5},
      {7.0, 3.0, 3.0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(zoomedIn(c.current), c.in) << c.current;
    EXPECT_EQ(zoomedOut(c.current), c.out) << c.current;
  }
}

TEST(ZoomNotice, TellsThePageTheNewLevelAsItsShortestNumber) {
  struct Case {
    double level;
    const char* detail;
  };
  for (const Case& c : {Case{0.67, "{level: 0.67}"}, Case{1.1, "{level: 1.1}"},
                        Case{3.0, "{level: 3}"}, Case{1.25, "{level: 1.25}"}}) {
    const std::string script = zoomNoticeScript(c.level);
    EXPECT_EQ(script, std::string("dispatchEvent(new CustomEvent(\"morvel:zoom\", {detail: ") +
                          c.detail + "}));")
        << c.level;
  }
  // The rungs a step may land on, give or take the web view's rounding.
  EXPECT_TRUE(sameZoom(1.1, 1.1004));
  EXPECT_FALSE(sameZoom(1.1, 1.25));
}

TEST(FindPosition, StepsThroughTheMatchesAndWraps) {
  FindPosition position;
  EXPECT_EQ(position.text(), "0 / 0");
  position.start(3);
  EXPECT_EQ(position.text(), "1 / 3");
  std::vector<std::string> seen;
  for (int i = 0; i < 3; ++i) {
    position.next();
    seen.push_back(position.text());
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"2 / 3", "3 / 3", "1 / 3"}));
  position.previous();
  EXPECT_EQ(position.text(), "3 / 3");
  position.previous();
  EXPECT_EQ(position.text(), "2 / 3");

  // One match: next and previous stay on it. None: nothing moves.
  position.start(1);
  position.next();
  position.previous();
  EXPECT_EQ(position.text(), "1 / 1");
  position.start(0);
  position.next();
  position.previous();
  EXPECT_EQ(position.text(), "0 / 0");
}

TEST(FindPosition, SaysWhileThePageIsStillCounting) {
  struct Case {
    unsigned current, total;
    bool counting;
    const char* text;
  };
  for (const Case& c : {Case{0, 0, true, "…"}, Case{1, 40, true, "1 / 40…"},
                        Case{40, 40, false, "40 / 40"}, Case{0, 0, false, "0 / 0"}}) {
    FindPosition position;
    position.show(c.current, c.total, c.counting);
    EXPECT_EQ(position.text(), c.text) << c.current << " " << c.total << " " << c.counting;
  }
  // A new search of the engine's own starts a whole count.
  FindPosition position;
  position.show(2, 9, true);
  position.start(3);
  EXPECT_EQ(position.text(), "1 / 3");
}

}  // namespace
}  // namespace morvel
