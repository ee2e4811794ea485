# The web page: the program and the canvas backend compiled to WebAssembly. The page directory
# holds what a static server needs: index.html, olt.js, olt.wasm, the manifest, the icons and the
# service worker, each beside its .gz (and .br) copy.
set(OLT_PAGE_DIR "${CMAKE_BINARY_DIR}/page" CACHE PATH "Where the built web page goes")
# A cross build cannot run the icon tool it would compile, so it takes a native build's icons.
set(OLT_NATIVE_ICONS "" CACHE PATH "The icons folder of a native build (BUILD/packaging/icons)")
# Nor the tool that writes the codes the page's script shares with the program: a native build
# wrote them.
set(OLT_PROGRAM_CODES "" CACHE FILEPATH
    "The program's codes for the page's script, from a native build (BUILD/generated/program_codes.js)")

# Ctrl-Break ends a run by an exception that crosses the suspended key waits: Emscripten's
# exceptions work together with ASYNCIFY.
target_compile_options(olt_draw PUBLIC -fexceptions)

add_library(olt_web_backend STATIC ${CMAKE_CURRENT_LIST_DIR}/web_backend.cpp)
target_link_libraries(olt_web_backend PUBLIC olt_window_shell)

add_executable(olt_web ${CMAKE_CURRENT_LIST_DIR}/../../app/web_main.cpp)
target_link_libraries(olt_web PRIVATE olt_app olt_web_backend)
set_target_properties(olt_web PROPERTIES
  OUTPUT_NAME olt
  SUFFIX .js
  RUNTIME_OUTPUT_DIRECTORY ${OLT_PAGE_DIR}
  # Debian's emscripten finds its JavaScript optimiser's parser (acorn) only through NODE_PATH.
  CXX_LINKER_LAUNCHER "${CMAKE_COMMAND};-E;env;NODE_PATH=/usr/share/nodejs")
target_link_options(olt_web PRIVATE
  -fexceptions
  -sASYNCIFY
  -sASYNCIFY_STACK_SIZE=65536
  -sMODULARIZE
  -sEXPORT_NAME=createOlt
  -sENVIRONMENT=web
  -sFILESYSTEM=0
  -sINITIAL_MEMORY=16777216
  # A 1 MiB key script in the address takes a few bytes a key more than that.
  -sALLOW_MEMORY_GROWTH=1
  -sMAXIMUM_MEMORY=268435456)

# The page's files: copied from web/, its script bundled from the modules in web/js/ with the
# program's codes, the icons from the native build, then the service worker and the compressed
# copies made from all of them.
set(OLT_PAGE_SOURCES index.html manifest.webmanifest screen_reader.js)
set(OLT_PAGE_FILES "")
foreach(name ${OLT_PAGE_SOURCES})
  add_custom_command(
    OUTPUT ${OLT_PAGE_DIR}/${name}
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/web/${name} ${OLT_PAGE_DIR}/${name}
    DEPENDS ${PROJECT_SOURCE_DIR}/web/${name}
    COMMENT "Copying ${name} to the web page")
  list(APPEND OLT_PAGE_FILES ${name})
endforeach()
if(NOT OLT_NATIVE_ICONS)
  message(FATAL_ERROR "OLT_NATIVE_ICONS is not set: make web passes a native build's icons")
endif()
if(NOT OLT_PROGRAM_CODES)
  message(FATAL_ERROR "OLT_PROGRAM_CODES is not set: make web passes a native build's program_codes.js")
endif()
# One script for the page: a dozen modules fetched one by one cost the first frame more than
# their bytes. The modules and the program's codes are put side by side, then bundled.
find_program(OLT_ESBUILD esbuild PATHS ${PROJECT_SOURCE_DIR}/web/node_modules/.bin NO_DEFAULT_PATH)
if(NOT OLT_ESBUILD)
  message(FATAL_ERROR "esbuild is not installed in web/node_modules: scripts/install-npm-deps.sh")
endif()
file(GLOB OLT_PAGE_MODULES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/web/js/*.js)
set(OLT_SCRIPT_DIR ${CMAKE_BINARY_DIR}/page-script)
add_custom_command(
  OUTPUT ${OLT_PAGE_DIR}/page.js
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${OLT_SCRIPT_DIR}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${OLT_SCRIPT_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy ${OLT_PAGE_MODULES} ${OLT_PROGRAM_CODES} ${OLT_SCRIPT_DIR}
  COMMAND ${OLT_ESBUILD} ${OLT_SCRIPT_DIR}/page.js --bundle --format=esm --log-level=warning
          --outfile=${OLT_PAGE_DIR}/page.js
  DEPENDS ${OLT_PAGE_MODULES} ${OLT_PROGRAM_CODES}
  COMMENT "Bundling the page's script"
  VERBATIM)
list(APPEND OLT_PAGE_FILES page.js)
foreach(size 192 512)
  set(icon ${OLT_NATIVE_ICONS}/${size}x${size}/apps/olt.png)
  add_custom_command(
    OUTPUT ${OLT_PAGE_DIR}/icon-${size}.png
    COMMAND ${CMAKE_COMMAND} -E copy ${icon} ${OLT_PAGE_DIR}/icon-${size}.png
    DEPENDS ${icon}
    COMMENT "Copying the ${size}-pixel icon to the web page")
  list(APPEND OLT_PAGE_FILES icon-${size}.png)
endforeach()
add_custom_command(
  OUTPUT ${OLT_PAGE_DIR}/icon-maskable-512.png
  COMMAND ${CMAKE_COMMAND} -E copy ${OLT_NATIVE_ICONS}/512x512/apps/olt-maskable.png
          ${OLT_PAGE_DIR}/icon-maskable-512.png
  DEPENDS ${OLT_NATIVE_ICONS}/512x512/apps/olt-maskable.png
  COMMENT "Copying the maskable icon to the web page")
list(APPEND OLT_PAGE_FILES icon-maskable-512.png)

# The source the page was built from, served beside it (a download, not kept by the worker).
include(${PROJECT_SOURCE_DIR}/cmake/source_tarball.cmake)
add_custom_command(
  OUTPUT ${OLT_PAGE_DIR}/olt-source.tar.xz
  COMMAND ${CMAKE_COMMAND} -E copy ${OLT_SOURCE_TARBALL_FILE} ${OLT_PAGE_DIR}/olt-source.tar.xz
  DEPENDS olt_source_tarball ${OLT_SOURCE_TARBALL_FILE}
  COMMENT "Copying the source tarball to the web page")
add_custom_target(olt_page_source ALL DEPENDS ${OLT_PAGE_DIR}/olt-source.tar.xz)

find_program(OLT_BROTLI brotli)
set(OLT_CACHED_FILES ${OLT_PAGE_FILES} olt.js olt.wasm)
set(OLT_COMPRESSED "")
foreach(file ${OLT_CACHED_FILES} sw.js)
  list(APPEND OLT_COMPRESSED ${OLT_PAGE_DIR}/${file}.gz)
endforeach()
list(TRANSFORM OLT_PAGE_FILES PREPEND ${OLT_PAGE_DIR}/ OUTPUT_VARIABLE OLT_PAGE_PATHS)
# A list cannot cross a command line whole: the script takes it with commas.
string(REPLACE ";" "," OLT_CACHED_LIST "${OLT_CACHED_FILES}")
add_custom_command(
  OUTPUT ${OLT_PAGE_DIR}/sw.js ${OLT_COMPRESSED}
  COMMAND ${CMAKE_COMMAND} -DPAGE_DIR=${OLT_PAGE_DIR} -DFILES=${OLT_CACHED_LIST}
          -DWORKER_TEMPLATE=${PROJECT_SOURCE_DIR}/web/sw.js.in -DBROTLI=${OLT_BROTLI}
          -P ${CMAKE_CURRENT_LIST_DIR}/finish_page.cmake
  DEPENDS olt_web ${OLT_PAGE_PATHS} ${PROJECT_SOURCE_DIR}/web/sw.js.in
          ${CMAKE_CURRENT_LIST_DIR}/finish_page.cmake
  COMMENT "Writing the service worker and the compressed copies of the web page"
  VERBATIM)
add_custom_target(olt_page ALL DEPENDS ${OLT_PAGE_DIR}/sw.js ${OLT_COMPRESSED})
