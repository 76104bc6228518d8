// The window's menu bar: "文件", "编辑" and "帮助" with their four commands.
#pragma once

#include <string_view>

#include "app.h"
#include "menu_model.h"

namespace morvel {

// The product's web site, opened by "帮助" › "官网". A reserved example
// domain until the product has a site of its own.
inline constexpr std::string_view kWebSiteAddress = "https://morvel-markdown.example.com";

// The About box's text, one line each.
inline constexpr std::string_view kAboutText = "MorvelMarkdown 1.0.0\n轻量级Markdown阅读器";

// Built once by the entry, before the shell runs; each command holds `app`
// and uses its shell handle, so it may run only after the start-up hook.
MenuBar buildApplicationMenu(App& app);

}  // namespace morvel
