# What `cmake --install` puts under the prefix, and the Debian package CPack makes of it.
include(GNUInstallDirs)

set(SAPPER_MAINTAINER "Sapperfield team <team@sapperfield.example.org>")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${SAPPER_MAINTAINER})
include(cmake/Changelog.cmake)
include(cmake/ManualPage.cmake)

# Debian keeps games apart from other programs: the binary in games/, any data of their own
# in share/games/sapperfield (this game has none: it reads only the Hershey font, from its
# own package).
set(SAPPER_INSTALL_GAMESDIR games CACHE STRING "Where the game goes, under the prefix")
set(SAPPER_DOCDIR ${CMAKE_INSTALL_DATADIR}/doc/sapperfield)
install(TARGETS sapperfield RUNTIME DESTINATION ${SAPPER_INSTALL_GAMESDIR})

# The desktop entry names the program by its full path (root's PATH on Debian has no
# /usr/games), so it is written at install time, from the prefix of that install: the
# package's /usr, or the one given to cmake --install.
install(CODE "
  set(SAPPER_GAME_PATH \"\${CMAKE_INSTALL_PREFIX}/${SAPPER_INSTALL_GAMESDIR}/sapperfield\")
  configure_file(\"${CMAKE_CURRENT_SOURCE_DIR}/packaging/sapperfield.desktop.in\"
    \"${CMAKE_CURRENT_BINARY_DIR}/packaging/sapperfield.desktop\" @ONLY)")
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/packaging/sapperfield.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

# Compressed as Debian wants them: at the highest level, with no name or time inside.
find_program(SAPPER_GZIP gzip REQUIRED)
set(_compressed "")
foreach(_page IN ITEMS ${SAPPER_MANUAL_PAGE} ${SAPPER_DEBIAN_CHANGELOG})
  add_custom_command(OUTPUT ${_page}.gz
    COMMAND ${SAPPER_GZIP} -9nc ${_page} > ${_page}.gz
    DEPENDS ${_page} VERBATIM)
  list(APPEND _compressed ${_page}.gz)
endforeach()
add_custom_target(sapper_package_docs ALL DEPENDS ${_compressed})
install(FILES ${SAPPER_MANUAL_PAGE}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${SAPPER_DEBIAN_CHANGELOG}.gz packaging/copyright DESTINATION ${SAPPER_DOCDIR})

# What software centres read: the description, the screenshot, the launcher and the release.
set(SAPPER_APPSTREAM_ID org.example.sapperfield)
configure_file(packaging/${SAPPER_APPSTREAM_ID}.metainfo.xml.in
  ${CMAKE_CURRENT_BINARY_DIR}/packaging/${SAPPER_APPSTREAM_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/packaging/${SAPPER_APPSTREAM_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The icon: the drawing itself, and the PNG sizes that menus and docks ask for, drawn from
# it at build time.
include(cmake/Icons.cmake)
install(FILES ${SAPPER_ICON} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
set(_pngs "")
foreach(_size IN ITEMS 48 64 128 256)
  set(_png ${CMAKE_CURRENT_BINARY_DIR}/packaging/icons/${_size}x${_size}/sapperfield.png)
  sapper_icon_png(${_png} ${_size})
  list(APPEND _pngs ${_png})
  install(FILES ${_png}
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${_size}x${_size}/apps)
endforeach()
add_custom_target(sapper_icons ALL DEPENDS ${_pngs})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME sapperfield)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Sapperfield team")
set(CPACK_PACKAGE_CONTACT ${SAPPER_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Mine-field puzzle game in a DOS-style window")
# Lines of at most 80 columns, as Debian's description wants them.
set(CPACK_PACKAGE_DESCRIPTION
  "Open every cell of a field that hides no mine, flagging the mines on the way.
Played with the mouse on a 640x480 screen in 16 colours, with fields from 8x8
to 40x40.")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_CURRENT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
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
