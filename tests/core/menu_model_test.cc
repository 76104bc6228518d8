/*
 * Follows a menu from its definition to the text the window shows and to the item a key press
 * runs. The early tests render whole menus and translate single shortcuts or typed characters,
 * with no state between cases. The last one drives a ShortcutTable, which remembers held keys, so
 * the result of each keyDown there depends on the releases before it.
 */
#include "menu/menu_model.h"

#include <gtest/gtest.h>

#include "app/application_menu.h"

namespace morvel {
namespace {

TEST(MenuModel, ApplicationMenuReadsAsTheWindowShowsIt) {
  App app("");
  const MenuBar bar = buildApplicationMenu(app);
  std::vector<std::pair<std::string, std::vector<std::string>>> shown;
  for (const Menu& menu : bar.menus) {
    shown.push_back({menu.label, {}});
    for (const MenuItem& item : menu.items) shown.back().second.push_back(entryText(item));
  }
  // A tab parts the label from the shortcut text. Comparing the whole nested list also fixes the
  // order of menus and entries.
  const decltype(shown) expected = {
      {"文件", {"打开\tCtrl+O"}},
      {"编辑", {"系统文本编辑器\tCtrl+E"}},
      {"帮助", {"官网\tShift+H", "关于\tShift+A"}},
  };
  EXPECT_EQ(shown, expected);
}

TEST(MenuModel, TranslatesKeyAndModifierNames) {
  struct Case {
    Shortcut shortcut;
    std::optional<Accelerator> expected;
  };
  // Letter case does not matter, so "o" gives 'O'. An unknown modifier voids the whole shortcut
  // instead of being dropped, or "super" with "o" would become a bare O.
  const Case cases[] = {
      {{"o", {"cmdorctrl"}}, Accelerator{'O', kCtrl}},
      {{"o", {"ctrl"}}, Accelerator{'O', kCtrl}},
      {{"H", {"shift"}}, Accelerator{'H', kShift}},
      {{"x", {"optionoralt", "ctrl"}}, Accelerator{'X', kCtrl | kAlt}},
      {{"7", {"ctrl"}}, Accelerator{'7', kCtrl}},
      {{"", {"ctrl"}}, std::nullopt},
      {{"enter", {"ctrl"}}, std::nullopt},
      {{"ö", {"ctrl"}}, std::nullopt},
      {{"o", {"super"}}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shortcut.key);
    EXPECT_EQ(translateShortcut(c.shortcut), c.expected);
  }
  // The modifiers are bits and keep no order of their own, so the text has a fixed one.
  EXPECT_EQ(displayText({'X', kCtrl | kAlt | kShift}), "Ctrl+Alt+Shift+X");
}

TEST(MenuModel, ItemWithUnknownKeyShowsNoShortcut) {
  const MenuItem item{.label = "x", .shortcut = Shortcut{"f13", {"ctrl"}}, .command = {}};
  EXPECT_EQ(entryText(item), "x");
  const MenuBar bar{{{"m", {item}}}};
  // Looking up F shows that "f13" is not cut down to its first letter.
  EXPECT_EQ(ShortcutTable(bar).find('F', kCtrl), nullptr);
}

TEST(MenuModel, NamesAPressedKeyByItsCapitalOrDigit) {
  const std::pair<char32_t, std::optional<Key>> cases[] = {
      {U'o', 'O'},
      {U'z', 'Z'},
      {U'0', '0'},
      {U'9', '9'},
      {U'O', std::nullopt},  // the shell lower-cases what a key types
      {U'+', std::nullopt},
      {U'&', std::nullopt},
      {U'\u00e9', std::nullopt},
      {U'\u0444', std::nullopt},
      {0, std::nullopt},
  };
  for (const auto& [typed, key] : cases) {
    EXPECT_EQ(shortcutKeyOf(typed), key) << static_cast<unsigned>(typed);
  }
}

TEST(ShortcutTable, MatchesExactlyAndCountsAHeldKeyOnce) {
  App app("");
  const MenuBar bar = buildApplicationMenu(app);
  // The table hands back pointers to the bar's own items, so bar must stay alive and unmoved while
  // they are compared.
  const MenuItem* open = &bar.menus[0].items[0];
  const MenuItem* about = &bar.menus[2].items[1];
  ShortcutTable table(bar);

  struct Case {
    Key key;
    ModifierSet modifiers;
    const MenuItem* expected;
  };
  const Case cases[] = {
      {'O', kCtrl, open},          {'O', kCtrl | kShift, nullptr}, {'O', kCtrl | kAlt, nullptr},
      {'O', kNoModifier, nullptr}, {'O', kShift, nullptr},         {'A', kShift, about},
      {'A', kNoModifier, nullptr}, {'A', kCtrl | kShift, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(1, c.key) + " modifiers " + std::to_string(c.modifiers));
    const ShortcutTable::Press press = table.keyDown(c.key, c.modifiers);
    EXPECT_EQ(press.item, c.expected);
    EXPECT_EQ(press.runs(), c.expected != nullptr);
    // Without this release, the next case with the same key could count as a repeat.
    table.keyUp(c.key);
  }

  // Auto-repeat: the key goes down again and again before its release.
  EXPECT_TRUE(table.keyDown('O', kCtrl).runs());
  for (int i = 0; i < 3; ++i) {
    const ShortcutTable::Press repeat = table.keyDown('O', kCtrl);
    EXPECT_TRUE(repeat.repeat);
    // A repeat still names its item, which tells it apart from an unbound key, yet it must not
    // run.
    EXPECT_EQ(repeat.item, open);
    EXPECT_FALSE(repeat.runs());
  }
  table.keyUp('O');
  // No keyUp follows this press, so O is still held when releaseAll is called.
  EXPECT_TRUE(table.keyDown('O', kCtrl).runs());

  // A release the window never saw (focus went to a dialog) is forgotten.
  table.releaseAll();
  EXPECT_TRUE(table.keyDown('O', kCtrl).runs());
}

}  // namespace
}  // namespace morvel
