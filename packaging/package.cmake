# The Debian package: `cpack -G DEB` in a build configured with LV_GAMES_LAYOUT=ON and the prefix
# /usr (tools/package.sh). It holds exactly what the install rules install.
set(CPACK_PACKAGE_NAME lonevector)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Lone Vector developers")
set(CPACK_PACKAGE_CONTACT "The Lone Vector developers <lonevector@lonevector.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "full-screen arcade shooter for one or two players")
set(CPACK_PACKAGE_DESCRIPTION "One or two players fly planes along the top of the screen and fire
lasers down at five kinds of enemies rising from the bottom. Thirteen levels, voices, radio chatter
and music; two players share one computer or play over the network. Comes with the level tool
arcade-dat and the recorded-games player lonevector-sim.")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://lonevector.example/")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The shared libraries give most dependencies; the rest are loaded at run time: a font for the
# windows' text, the X11 platform plugin (in libqt6gui6, which the libraries already bring).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core | fonts-liberation2 | fonts-freefont-ttf")
# Wayland without XWayland, and opening the web pages of the about and update windows.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, xdg-utils")
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)

include(CPack)
