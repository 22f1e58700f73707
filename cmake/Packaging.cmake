# What `cmake --install` puts under the prefix; debian/ makes the Debian package of it
# (dpkg-buildpackage, which adds the changelog).
include(GNUInstallDirs)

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
add_custom_command(OUTPUT ${SAPPER_MANUAL_PAGE}.gz
  COMMAND ${SAPPER_GZIP} -9nc ${SAPPER_MANUAL_PAGE} > ${SAPPER_MANUAL_PAGE}.gz
  DEPENDS ${SAPPER_MANUAL_PAGE} VERBATIM)
add_custom_target(sapper_package_docs ALL DEPENDS ${SAPPER_MANUAL_PAGE}.gz)
install(FILES ${SAPPER_MANUAL_PAGE}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES debian/copyright DESTINATION ${SAPPER_DOCDIR})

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
