# The unit and in-process screen tests, cross-built into olt_tests.exe, which the native
# build's suite runs under Wine (tests/windows/wine_suite.cmake). GoogleTest is built here
# from the sources of Debian's googletest package, as there is no mingw build of it.
set(OLT_GOOGLETEST_SOURCE /usr/src/googletest/googletest CACHE PATH "GoogleTest's sources")
if(NOT EXISTS ${OLT_GOOGLETEST_SOURCE}/CMakeLists.txt)
  message(FATAL_ERROR "GoogleTest's sources are missing: install the Debian package googletest")
endif()
set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
set(gtest_disable_pthreads OFF CACHE BOOL "" FORCE)
add_subdirectory(${OLT_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
# GoogleTest is not ours to warn about.
set_target_properties(gtest gtest_main PROPERTIES COMPILE_WARNING_AS_ERROR OFF)

set(OLT_TESTS_DIR ${CMAKE_SOURCE_DIR}/tests)
# Every suite but those of the X11 and SDL windows and their loader, which this build has not
# (the PNG writer's reads its pictures back with stb_image there).
file(GLOB OLT_WINDOWS_TEST_SOURCES CONFIGURE_DEPENDS ${OLT_TESTS_DIR}/*_test.cpp)
list(REMOVE_ITEM OLT_WINDOWS_TEST_SOURCES ${OLT_TESTS_DIR}/sdl_keys_test.cpp
     ${OLT_TESTS_DIR}/no_display_test.cpp ${OLT_TESTS_DIR}/x11_keys_test.cpp
     ${OLT_TESTS_DIR}/window_loader_test.cpp ${OLT_TESTS_DIR}/compose_table_test.cpp
     ${OLT_TESTS_DIR}/selection_text_test.cpp ${OLT_TESTS_DIR}/display_missing_test.cpp)
file(GLOB OLT_WINDOWS_TEST_SUPPORT CONFIGURE_DEPENDS ${OLT_TESTS_DIR}/support/*.cpp)
add_executable(olt_tests
  ${OLT_WINDOWS_TEST_SOURCES}
  ${OLT_WINDOWS_TEST_SUPPORT}
  ${CMAKE_CURRENT_LIST_DIR}/win32_keys_test.cpp)
target_include_directories(olt_tests PRIVATE ${OLT_TESTS_DIR})
target_include_directories(olt_tests SYSTEM PRIVATE ${OLT_STB_INCLUDE_DIR})
# Tests that read the tree's own files (the screens that make-docs.sh shoots).
target_compile_definitions(olt_tests PRIVATE OLT_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
target_link_libraries(olt_tests PRIVATE olt_app olt_headless olt_files olt_win32 gtest gtest_main)
set_target_properties(olt_tests PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
