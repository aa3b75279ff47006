# Writes the page's folder anew:
#   cmake -DSOURCE=DIR -DFILES=DIR -DPAGE=DIR -DPROGRAM=NAME -P make-page.cmake
# SOURCE holds the page's own sources (index.html, page.js, page.css,
# manifest.webmanifest, service-worker.js.in), FILES what the build made for
# it (the program's NAME.js and NAME.wasm, Qt's qtloader.js, icons/, and
# licenses/), PAGE is the folder to write.
#
# Every file but the page, its service worker and the manifest is given a
# name from its content, NAME.<digest>.js and the like, so that no two
# builds share a name and no cache can pair one build's page with another's
# files. The licences keep their names: nothing loads them. The page, the
# manifest and the worker are written from their sources with the names:
# each named file's name stands in the variable made of its path in
# capitals, every other character an underscore (@PAGE_JS@,
# @ICONS_QUORVANE_32_PNG@), the program's also as @PROGRAM_JS@ and
# @PROGRAM_WASM@, with the program's size in bytes (@PROGRAM_WASM_SIZE@), its
# entry function (@PROGRAM_ENTRY@) and the page's style (@PAGE_STYLE@). The
# build's version (@PAGE_VERSION@) is a digest of all of it; the service
# worker keeps the build in a cache of that name.
cmake_minimum_required(VERSION 3.21)

file(REMOVE_RECURSE ${PAGE})

# Copies FROM to TO, the folders on the way made as needed.
function(copy_into from to)
  cmake_path(GET to PARENT_PATH folder)
  file(MAKE_DIRECTORY ${folder})
  file(COPY_FILE ${from} ${to})
endfunction()

# The files to name: page.js and what the build made, but the licences.
file(GLOB_RECURSE made RELATIVE ${FILES} ${FILES}/*)
list(SORT made)
set(named page.js)
foreach(file IN LISTS made)
  if(file MATCHES "^licenses/")
    copy_into(${FILES}/${file} ${PAGE}/${file})
  else()
    list(APPEND named ${file})
  endif()
endforeach()

set(PAGE_FILES "[")
set(contents "")
foreach(file IN LISTS named)
  if(file STREQUAL "page.js")
    set(from ${SOURCE}/${file})
  else()
    set(from ${FILES}/${file})
  endif()
  file(SHA256 ${from} digest)
  string(SUBSTRING ${digest} 0 12 digest)
  cmake_path(GET file EXTENSION LAST_ONLY extension)
  cmake_path(REMOVE_EXTENSION file LAST_ONLY OUTPUT_VARIABLE stem)
  set(name ${stem}.${digest}${extension})
  copy_into(${from} ${PAGE}/${name})
  string(MAKE_C_IDENTIFIER ${file} variable)
  string(TOUPPER ${variable} variable)
  set(${variable} ${name})
  string(APPEND PAGE_FILES "\n  './${name}',")
  string(APPEND contents "${name}\n")
endforeach()
string(APPEND PAGE_FILES "\n]")

string(MAKE_C_IDENTIFIER ${PROGRAM} program)
string(TOUPPER ${program} program)
set(PROGRAM_JS ${${program}_JS})
set(PROGRAM_WASM ${${program}_WASM})
file(SIZE ${FILES}/${PROGRAM}.wasm PROGRAM_WASM_SIZE)
set(PROGRAM_ENTRY ${PROGRAM}_entry)
file(READ ${SOURCE}/page.css PAGE_STYLE)

foreach(source index.html manifest.webmanifest service-worker.js.in)
  file(READ ${SOURCE}/${source} text)
  string(APPEND contents "${text}")
endforeach()
string(SHA256 PAGE_VERSION "${contents}${PAGE_STYLE}${PROGRAM}")
string(SUBSTRING ${PAGE_VERSION} 0 16 PAGE_VERSION)

# The page as a visit from the network gets it, and as the service worker
# keeps it, with the manifest, as JavaScript strings.
set(PAGE_CLASS "")
configure_file(${SOURCE}/index.html ${PAGE}/index.html @ONLY)
configure_file(${SOURCE}/manifest.webmanifest ${PAGE}/manifest.webmanifest @ONLY)
set(PAGE_CLASS kept)
file(READ ${SOURCE}/index.html text)
string(CONFIGURE "${text}" KEPT_PAGE @ONLY)
file(READ ${PAGE}/manifest.webmanifest KEPT_MANIFEST)
foreach(variable KEPT_PAGE KEPT_MANIFEST)
  string(REPLACE "\\" "\\\\" text "${${variable}}")
  string(REPLACE "\"" "\\\"" text "${text}")
  string(REPLACE "\n" "\\n" ${variable} "${text}")
endforeach()
configure_file(${SOURCE}/service-worker.js.in ${PAGE}/service-worker.js @ONLY)
