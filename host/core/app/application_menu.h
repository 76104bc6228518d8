// The window's menu bar: "文件", "编辑" and "帮助" with their four commands.
#pragma once

#include <string_view>

#include "app/app.h"
#include "menu/menu_model.h"
#include "product_info.h"

namespace morvel {

// The product's web site, opened by "帮助" › "官网". A reserved example
// domain until the product has a site of its own.
inline constexpr std::string_view kWebSiteAddress = product::kHomepage;

// The About box's text, one line each: name and version, then the summary.
inline constexpr std::string_view kAboutText =
    MORVEL_PRODUCT_NAME " " MORVEL_VERSION "\n" MORVEL_SUMMARY;

// Built once by the entry, before the shell runs; each command holds `app`
// and uses its shell handle, so it may run only after the start-up hook.
MenuBar buildApplicationMenu(App& app);

}  // namespace morvel
