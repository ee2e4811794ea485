# The Windows download: olt-<version>-win64.zip holding olt.exe and olt.com (its
# twin for consoles), a short README.txt for the
# people who unpack it, the source's licence (LICENSE.txt), the GPL, version 2, of the glyph
# data built in (GPL-2.txt), the notice of winpthreads linked into olt.exe (WINPTHREADS.txt),
# all with CRLF line ends for Windows' own editors, and the source it was built from
# (olt-<version>.tar.xz, as `make dist` writes it). finish_zip.sh fixes the members' order,
# times and modes, so that two builds of a commit give the same bytes.
#   cmake --build build-win --target package
set(OLT_GPL2 /usr/share/common-licenses/GPL-2 CACHE FILEPATH "The GPL, version 2 (Debian's base-files)")
if(NOT EXISTS ${OLT_GPL2})
  message(FATAL_ERROR "${OLT_GPL2} is missing: the Debian package base-files holds it")
endif()
set(OLT_ZIP_DIR ${CMAKE_BINARY_DIR}/zip)
configure_file(${CMAKE_SOURCE_DIR}/packaging/windows-readme.txt ${OLT_ZIP_DIR}/README.lf @ONLY)
execute_process(COMMAND bash ${CMAKE_SOURCE_DIR}/packaging/winpthreads-notice.sh
                OUTPUT_FILE ${OLT_ZIP_DIR}/WINPTHREADS.lf RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "packaging/winpthreads-notice.sh failed: install mingw-w64-x86-64-dev")
endif()
foreach(pair README.txt=${OLT_ZIP_DIR}/README.lf GPL-2.txt=${OLT_GPL2}
             LICENSE.txt=${CMAKE_SOURCE_DIR}/LICENSE WINPTHREADS.txt=${OLT_ZIP_DIR}/WINPTHREADS.lf)
  string(REGEX MATCH "^([^=]*)=(.*)$" pair ${pair})
  file(READ ${CMAKE_MATCH_2} text)
  string(REPLACE "\n" "\r\n" text "${text}")
  file(WRITE ${OLT_ZIP_DIR}/${CMAKE_MATCH_1} "${text}")
endforeach()
include(${CMAKE_SOURCE_DIR}/cmake/source_tarball.cmake)
install(TARGETS olt olt_com RUNTIME DESTINATION .)
install(FILES ${OLT_ZIP_DIR}/README.txt ${OLT_ZIP_DIR}/GPL-2.txt ${OLT_ZIP_DIR}/LICENSE.txt
              ${OLT_ZIP_DIR}/WINPTHREADS.txt ${OLT_SOURCE_TARBALL_FILE} DESTINATION .)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME olt)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_SYSTEM_NAME win64)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
set(CPACK_STRIP_FILES ON)
set(CPACK_OLT_SOURCE_DIR ${CMAKE_SOURCE_DIR})
set(CPACK_OLT_STRIP ${CMAKE_STRIP})
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/packaging/finish_zip.cmake)
include(CPack)
