# The Windows download: olt-<version>-win64.zip holding olt.exe and olt.com (its twin for
# consoles), a short README.txt for the people who unpack it, the source's licence and the GPL, version 2, of the glyph data built in
# (Windows' own editors take CRLF line ends).
#   cmake --build build-win --target package
set(OLT_GPL2 /usr/share/common-licenses/GPL-2 CACHE FILEPATH "The GPL, version 2 (Debian's base-files)")
if(NOT EXISTS ${OLT_GPL2})
  message(FATAL_ERROR "${OLT_GPL2} is missing: the Debian package base-files holds it")
endif()
set(OLT_ZIP_DIR ${CMAKE_BINARY_DIR}/zip)
configure_file(${CMAKE_SOURCE_DIR}/packaging/windows-readme.txt ${OLT_ZIP_DIR}/README.lf @ONLY)
foreach(pair README.txt=${OLT_ZIP_DIR}/README.lf GPL-2.txt=${OLT_GPL2})
  string(REGEX MATCH "^([^=]*)=(.*)$" pair ${pair})
  file(READ ${CMAKE_MATCH_2} text)
  string(REPLACE "\n" "\r\n" text "${text}")
  file(WRITE ${OLT_ZIP_DIR}/${CMAKE_MATCH_1} "${text}")
endforeach()
install(TARGETS olt olt_com RUNTIME DESTINATION .)
install(FILES ${OLT_ZIP_DIR}/README.txt ${OLT_ZIP_DIR}/GPL-2.txt ${CMAKE_SOURCE_DIR}/LICENSE
        DESTINATION .)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME olt)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_SYSTEM_NAME win64)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
set(CPACK_STRIP_FILES ON)
include(CPack)
