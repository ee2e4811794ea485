# Installation and the Debian package: the program, its manual page, its desktop entry and
# icons, and the copyright and changelog that every Debian package carries.
#   cmake --install BUILD [--prefix DIR]     installs them under DIR (default /usr/local)
#   cmake --build BUILD --target package     writes BUILD/olt_<version>_<arch>.deb for /usr
include(GNUInstallDirs)
set(OLT_PACKAGING_DIR ${CMAKE_CURRENT_LIST_DIR})
set(OLT_PACKAGING_OUT ${CMAKE_BINARY_DIR}/packaging)

# The icons come from make_icons (src/CMakeLists.txt): every size of the hicolor theme, from
# the 16-pixel minimum of a menu to the 512 a software store shows, and the scalable one.
set(OLT_THEME_ICON_SIZES 16 24 32 48 64 128 256 512)

# The maintainer is set in one place, debian/control's Maintainer field, which this package
# takes too. The project has no mail address or home page of its own yet; none is made up.
file(STRINGS ${CMAKE_SOURCE_DIR}/debian/control OLT_MAINTAINER REGEX "^Maintainer: ")
string(REGEX REPLACE "^Maintainer: *" "" OLT_MAINTAINER "${OLT_MAINTAINER}")

# --- The manual page carries the project's version; it and debian/changelog are gzipped as Debian
# keeps them (the changelog under the name dh_installchangelogs gives it).
set(OLT_GZIPPED "")
configure_file(${OLT_PACKAGING_DIR}/olt.metainfo.xml ${OLT_PACKAGING_OUT}/olt.metainfo.xml @ONLY)
configure_file(${OLT_PACKAGING_DIR}/olt.1.in ${OLT_PACKAGING_OUT}/olt.1 @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/debian/changelog ${OLT_PACKAGING_OUT}/changelog.Debian COPYONLY)
foreach(name olt.1 changelog.Debian)
  add_custom_command(
    OUTPUT ${OLT_PACKAGING_OUT}/${name}.gz
    COMMAND gzip -9 -n -k -f ${OLT_PACKAGING_OUT}/${name}
    DEPENDS ${OLT_PACKAGING_OUT}/${name}
    COMMENT "Compressing ${name}")
  list(APPEND OLT_GZIPPED ${OLT_PACKAGING_OUT}/${name}.gz)
endforeach()
add_custom_target(olt_installed_files ALL DEPENDS ${OLT_GZIPPED})
add_dependencies(olt_installed_files olt_icons)

install(TARGETS olt RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The window module, where the program looks for it: ../lib/olt from its own folder.
install(TARGETS olt_window olt_window_x11 LIBRARY DESTINATION lib/olt)
install(FILES ${OLT_PACKAGING_OUT}/olt.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${OLT_PACKAGING_DIR}/olt.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size ${OLT_THEME_ICON_SIZES})
  install(FILES ${OLT_ICON_DIR}/${size}x${size}/apps/olt.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${OLT_ICON_DIR}/scalable/apps/olt.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
# What software stores show (AppStream).
install(FILES ${OLT_PACKAGING_OUT}/olt.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_SOURCE_DIR}/debian/copyright ${OLT_PACKAGING_OUT}/changelog.Debian.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

# --- The Debian package ----------------------------------------------------------------------
# The quick package of `make package`: CPack writes olt and a separate olt-dbgsym .ddeb that
# holds /usr/lib/debug/.build-id/, then finish_debs.sh makes them what debian/ makes with dh
# (dpkg-buildpackage): the control file from debian/control and debian/changelog by
# dpkg-gencontrol, the dependencies split by dpkg-shlibdeps as debian/rules splits them, the
# files' modes as dh_fixperms leaves them, no maintainer scripts (the modules are private, so
# `apt remove` leaves nothing behind). Built with dpkg-buildflags' hardening
# (cmake/debian_flags.cmake). `make package` sets SOURCE_DATE_EPOCH from the last commit, so
# that every build gives the same bytes.
file(STRINGS ${CMAKE_SOURCE_DIR}/debian/changelog OLT_DEBIAN_VERSION LIMIT_COUNT 1 REGEX "^olt ")
string(REGEX REPLACE "^olt \\(([^)]*)\\).*" "\\1" OLT_DEBIAN_VERSION "${OLT_DEBIAN_VERSION}")
if(NOT OLT_DEBIAN_VERSION MATCHES "^${PROJECT_VERSION}-([0-9]+)$")
  message(FATAL_ERROR "debian/changelog's version ${OLT_DEBIAN_VERSION} is not ${PROJECT_VERSION}-N")
endif()
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME olt)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_DEBIAN_PACKAGE_RELEASE ${CMAKE_MATCH_1})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES OFF)
set(CPACK_DEBIAN_DEBUGINFO_PACKAGE ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_PACKAGE_CONTACT ${OLT_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${CPACK_PACKAGE_CONTACT})
# finish_debs.sh replaces the control file with debian/control's; CPack needs a description.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "olt")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_OLT_FINISH_DEBS ${OLT_PACKAGING_DIR}/finish_debs.sh)
set(CPACK_OLT_SOURCE_DIR ${CMAKE_SOURCE_DIR})
set(CPACK_POST_BUILD_SCRIPTS ${OLT_PACKAGING_DIR}/finish_debs.cmake)
include(CPack)
