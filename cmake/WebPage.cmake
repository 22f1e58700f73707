# Run by the build after each link of the web page (cmake -P, from cmake/Web.cmake): writes
# the page's files into OUT beside sapperfield.js, sapperfield.wasm and the PNG icons,
# every reference to another part carrying the build's version, a hash of all the parts, so
# a part of one build is never served or cached in place of another's, and takes out of OUT
# whatever is not the page's, so the folder deploys as it is. SOURCE is the source tree.
# With PRUNE set, only takes out what is not the page's: the build does that every time,
# also when nothing of the page is made again.
if(NOT DEFINED OUT)
  message(FATAL_ERROR "WebPage.cmake: OUT is not set")
endif()

# Nothing else: a file an earlier build left, or one put there by hand, would be copied to
# the server with the page.
set(_page index.html loader.js service_worker.js manifest.webmanifest sapperfield.svg
  sapperfield.js sapperfield.wasm sapperfield-180.png sapperfield-192.png sapperfield-512.png)
function(sapper_prune_page)
  file(GLOB _held RELATIVE ${OUT} ${OUT}/*)
  foreach(_name IN LISTS _held)
    list(FIND _page ${_name} _at)
    if(_at LESS 0)
      file(REMOVE_RECURSE ${OUT}/${_name})
    endif()
  endforeach()
endfunction()
if(PRUNE)
  sapper_prune_page()
  return()
endif()
if(NOT DEFINED SOURCE)
  message(FATAL_ERROR "WebPage.cmake: SOURCE is not set")
endif()

set(_sources
  ${SOURCE}/hosts/web/sapperfield.html
  ${SOURCE}/hosts/web/loader.js
  ${SOURCE}/hosts/web/service_worker.js
  ${SOURCE}/hosts/web/manifest.webmanifest
  ${SOURCE}/packaging/sapperfield.svg)
set(_icons ${OUT}/sapperfield-180.png ${OUT}/sapperfield-192.png ${OUT}/sapperfield-512.png)
set(_hashes "")
foreach(_file ${OUT}/sapperfield.js ${OUT}/sapperfield.wasm ${_icons} ${_sources})
  file(SHA256 ${_file} _hash)
  string(APPEND _hashes "${_hash}\n")
endforeach()
string(SHA256 _version "${_hashes}")
string(SUBSTRING "${_version}" 0 16 SAPPER_PAGE_VERSION)
file(SIZE ${OUT}/sapperfield.wasm SAPPER_WASM_SIZE)

configure_file(${SOURCE}/hosts/web/sapperfield.html ${OUT}/index.html @ONLY)
configure_file(${SOURCE}/hosts/web/service_worker.js ${OUT}/service_worker.js @ONLY)
configure_file(${SOURCE}/hosts/web/manifest.webmanifest ${OUT}/manifest.webmanifest @ONLY)
configure_file(${SOURCE}/hosts/web/loader.js ${OUT}/loader.js COPYONLY)
configure_file(${SOURCE}/packaging/sapperfield.svg ${OUT}/sapperfield.svg COPYONLY)
# Written or not, each is now newer than what it was made from, so the build does not make
# them again.
file(TOUCH_NOCREATE ${OUT}/index.html ${OUT}/service_worker.js ${OUT}/manifest.webmanifest
  ${OUT}/loader.js ${OUT}/sapperfield.svg)

sapper_prune_page()
