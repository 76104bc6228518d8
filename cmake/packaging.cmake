# Installing (cmake --install, GNUInstallDirs) and the Debian package (cpack).
# The desktop files and icons install from desktop/; the executable from here.
set_target_properties(morvel-markdown PROPERTIES OUTPUT_NAME ${MORVEL_EXECUTABLE})
install(TARGETS morvel-markdown RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${MORVEL_EXECUTABLE})
set(CPACK_PACKAGE_VENDOR ${MORVEL_VENDOR})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "lightweight Markdown reader")
set(CPACK_PACKAGE_DESCRIPTION
    "MorvelMarkdown shows one Markdown document in a window: the rendered text on the right and a table of contents that follows the reading position on the left. It shows tables, raw HTML, coloured code, TeX math, Mermaid diagrams and local and remote images, and reloads the view when the file changes on disk.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# The package carries the program, not its debugging information.
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${MORVEL_VENDOR} <morvel-markdown@example.com>")
set(CPACK_DEBIAN_PACKAGE_SECTION text)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${MORVEL_HOMEPAGE})
# The libraries the executable links (GTK, WebKitGTK, RE2...) come from
# dpkg-shlibdeps; what it needs without linking is listed here: a CJK font for
# the menus, dialogs and contents header, the code font and the emoji font.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-cjk, fonts-liberation, fonts-noto-color-emoji")

include(CPack)
