# Windows: one olt.exe holding the program, the headless backend, the Win32 window and a PNG
# writer that needs no DLL (stb_image_write.h from Debian's libstb-dev, deflating with the static
# zlib of Debian's libz-mingw-w64-dev).
enable_language(RC)
find_path(OLT_STB_INCLUDE_DIR stb_image_write.h PATHS /usr/include/stb NO_DEFAULT_PATH
          NO_CMAKE_FIND_ROOT_PATH)
if(NOT OLT_STB_INCLUDE_DIR)
  message(FATAL_ERROR "stb_image_write.h is missing: install the Debian package libstb-dev")
endif()

find_path(OLT_MINGW_ZLIB_INCLUDE_DIR zlib.h)
find_library(OLT_MINGW_ZLIB libz.a)
if(NOT OLT_MINGW_ZLIB_INCLUDE_DIR OR NOT OLT_MINGW_ZLIB)
  message(FATAL_ERROR "zlib for mingw is missing: install the Debian package libz-mingw-w64-dev")
endif()

add_library(olt_files STATIC
  ${CMAKE_CURRENT_SOURCE_DIR}/platform/files/png_writer.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/platform/files/png_encoder_stb.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/platform/files/zlib_linked.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/platform/files/whole_file_win32.cpp)
target_link_libraries(olt_files PUBLIC olt_draw PRIVATE ${OLT_MINGW_ZLIB})
target_include_directories(olt_files SYSTEM PRIVATE ${OLT_STB_INCLUDE_DIR}
                           ${OLT_MINGW_ZLIB_INCLUDE_DIR})

add_library(olt_win32 STATIC
  ${CMAKE_CURRENT_LIST_DIR}/win32_window.cpp
  ${CMAKE_CURRENT_LIST_DIR}/win32_keys.cpp
  ${CMAKE_CURRENT_LIST_DIR}/standard_streams.cpp
  ${CMAKE_CURRENT_LIST_DIR}/console_less_message.cpp)
target_link_libraries(olt_win32 PUBLIC olt_window_shell user32 gdi32 winmm)
target_compile_definitions(olt_win32 PUBLIC UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX
                           _WIN32_WINNT=0x0A00)

# olt.exe is a GUI program, so that Explorer opens no console beside the window. olt.com is the
# same program built for the console: typed as `olt` in cmd or PowerShell it is found before
# olt.exe (.COM comes first in PATHEXT), so the console waits for it, its output comes before the
# next prompt, and its exit status reaches %ERRORLEVEL% and $LASTEXITCODE. The manifest in the
# resources makes UTF-8 the programs' code page, so that their arguments arrive whole.
add_executable(olt WIN32
  ${CMAKE_CURRENT_SOURCE_DIR}/app/main.cpp
  ${CMAKE_CURRENT_LIST_DIR}/olt.rc)
add_executable(olt_com
  ${CMAKE_CURRENT_SOURCE_DIR}/app/main.cpp
  ${CMAKE_CURRENT_LIST_DIR}/olt.rc)
set_target_properties(olt_com PROPERTIES OUTPUT_NAME olt SUFFIX .com)
target_compile_definitions(olt PRIVATE OLT_FILE_NAME=olt.exe)
target_compile_definitions(olt_com PRIVATE OLT_FILE_NAME=olt.com)
# The resources: the icon from the native build (a cross build cannot run make_icons), the
# manifest and the version information with the project's version.
set(OLT_NATIVE_ICONS "" CACHE PATH "The icons folder of a native build (BUILD/packaging/icons)")
if(NOT EXISTS ${OLT_NATIVE_ICONS}/olt.ico)
  message(FATAL_ERROR "OLT_NATIVE_ICONS names no folder with olt.ico: make windows passes a native build's icons")
endif()
set(OLT_VERSION_QUAD ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0)
set(OLT_RESOURCE_DIR ${CMAKE_BINARY_DIR}/resources)
configure_file(${CMAKE_CURRENT_LIST_DIR}/olt.exe.manifest.in ${OLT_RESOURCE_DIR}/olt.exe.manifest
               @ONLY)
configure_file(${OLT_NATIVE_ICONS}/olt.ico ${OLT_RESOURCE_DIR}/olt.ico COPYONLY)
foreach(program olt olt_com)
  target_link_libraries(${program} PRIVATE olt_app olt_headless olt_files olt_win32)
  set_target_properties(${program} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
  target_include_directories(${program} PRIVATE ${OLT_RESOURCE_DIR})
  target_compile_definitions(${program} PRIVATE OLT_VERSION_MAJOR=${PROJECT_VERSION_MAJOR}
    OLT_VERSION_MINOR=${PROJECT_VERSION_MINOR} OLT_VERSION_PATCH=${PROJECT_VERSION_PATCH}
    OLT_VERSION_TEXT=${PROJECT_VERSION})
endforeach()
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/olt.rc PROPERTIES
  OBJECT_DEPENDS "${OLT_RESOURCE_DIR}/olt.exe.manifest;${OLT_RESOURCE_DIR}/olt.ico")
