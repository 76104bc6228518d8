# The product as the desktop, the package and the executable name it. The
# version is the project's (project(... VERSION)); everything that shows a
# version takes it from here: the About box and the User-Agent through the
# generated header, the AppStream metadata and the Debian package.
set(MORVEL_EXECUTABLE morvel-markdown)
# Reverse-DNS id of the web site's domain: the desktop entry's, the icon's and
# the AppStream component's name, and the window's application id on Wayland.
set(MORVEL_APP_ID com.example.MorvelMarkdown)
# The X11 window class (WM_CLASS) that the desktop entry's StartupWMClass names.
set(MORVEL_WM_CLASS ${PROJECT_NAME})
set(MORVEL_SUMMARY "轻量级Markdown阅读器")
set(MORVEL_VENDOR Quendry)
set(MORVEL_HOMEPAGE https://morvel-markdown.example.com)
set(MORVEL_SCREENSHOT_URL ${MORVEL_HOMEPAGE}/screenshot.png)
set(MORVEL_RELEASE_DATE 2026-12-16)

configure_file(${CMAKE_SOURCE_DIR}/host/product_info.h.in
               ${CMAKE_BINARY_DIR}/generated/product_info.h @ONLY)
add_library(morvel_product_info INTERFACE)
target_include_directories(morvel_product_info INTERFACE ${CMAKE_BINARY_DIR}/generated)
