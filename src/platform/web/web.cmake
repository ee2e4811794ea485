# The web page: the program and the canvas backend compiled to WebAssembly. The page directory
# holds the three files a static server needs: index.html, olt.js and olt.wasm.
set(OLT_PAGE_DIR "${CMAKE_BINARY_DIR}/page" CACHE PATH "Where the built web page goes")

# Ctrl-Break ends a run by an exception that crosses the suspended key waits: Emscripten's
# exceptions work together with ASYNCIFY.
target_compile_options(olt_platform PUBLIC -fexceptions)

add_library(olt_web_backend STATIC ${CMAKE_CURRENT_LIST_DIR}/web_backend.cpp)
target_link_libraries(olt_web_backend PUBLIC olt_platform)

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
  -sINITIAL_MEMORY=16777216)

set(OLT_PAGE_SOURCE ${PROJECT_SOURCE_DIR}/web/index.html)
add_custom_command(
  OUTPUT ${OLT_PAGE_DIR}/index.html
  COMMAND ${CMAKE_COMMAND} -E copy ${OLT_PAGE_SOURCE} ${OLT_PAGE_DIR}/index.html
  DEPENDS ${OLT_PAGE_SOURCE}
  COMMENT "Copying the web page")
# The page's mirror of the screen's texts for screen readers.
set(OLT_SCREEN_READER_SOURCE ${PROJECT_SOURCE_DIR}/web/screen_reader.js)
add_custom_command(
  OUTPUT ${OLT_PAGE_DIR}/screen_reader.js
  COMMAND ${CMAKE_COMMAND} -E copy ${OLT_SCREEN_READER_SOURCE} ${OLT_PAGE_DIR}/screen_reader.js
  DEPENDS ${OLT_SCREEN_READER_SOURCE}
  COMMENT "Copying the page's screen reader script")
add_custom_target(olt_page ALL DEPENDS ${OLT_PAGE_DIR}/index.html
  ${OLT_PAGE_DIR}/screen_reader.js olt_web)
