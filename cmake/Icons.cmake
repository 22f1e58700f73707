# The game's icon as PNGs of the sizes asked for, drawn from packaging/sapperfield.svg at
# build time with rsvg-convert: for the desktop's menus and docks (cmake/Packaging.cmake) and
# for phones that take no SVG (cmake/Web.cmake).
include_guard(GLOBAL)

find_program(SAPPER_RSVG_CONVERT rsvg-convert REQUIRED)
set(SAPPER_ICON ${CMAKE_CURRENT_SOURCE_DIR}/packaging/sapperfield.svg)

# A rule that draws the icon SIZE pixels square into the file PNG, its folder made first.
function(sapper_icon_png png size)
  get_filename_component(_folder ${png} DIRECTORY)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${_folder}
    COMMAND ${SAPPER_RSVG_CONVERT} --width ${size} --height ${size} --output ${png} ${SAPPER_ICON}
    DEPENDS ${SAPPER_ICON}
    COMMENT "The icon at ${size} px"
    VERBATIM)
endfunction()
