# What `cmake --install` puts under the prefix, and the Debian package CPack makes of it.
include(GNUInstallDirs)

install(TARGETS sapperfield RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES LICENSE DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/sapperfield)
install(FILES packaging/sapperfield.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES packaging/sapperfield.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME sapperfield)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Sapperfield team")
set(CPACK_PACKAGE_CONTACT "Sapperfield team <team@sapperfield.example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Mine-field puzzle game in a DOS-style window")
set(CPACK_PACKAGE_DESCRIPTION
  "Open every cell of a field that hides no mine, flagging the mines on the way. \
Played with the mouse on a 640x480 screen in 16 colours, with fields from 8x8 to 40x40.")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_CURRENT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Sapperfield team <team@sapperfield.example.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries come from what the installed binary really links (dpkg-shlibdeps, from
# dpkg-dev), so the list follows the code; the script font is read at run time and no
# linker sees it, so its package is named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS hershey-fonts-data)
find_program(SAPPER_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(NOT SAPPER_DPKG_SHLIBDEPS)
  message(STATUS "dpkg-shlibdeps not found: install dpkg-dev before building the package")
endif()

set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_IGNORE_FILES "/\\\\.git/" "/build[^/]*/")

include(CPack)
