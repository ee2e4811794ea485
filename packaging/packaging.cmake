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

# The project has no mail address or home page of its own yet; none is made up. The package
# and the changelog name the maintainer from here.
set(OLT_MAINTAINER "olt developers")

# --- The manual page and the changelog carry the project's version, gzipped as Debian keeps them
set(OLT_GZIPPED "")
configure_file(${OLT_PACKAGING_DIR}/olt.metainfo.xml ${OLT_PACKAGING_OUT}/olt.metainfo.xml @ONLY)
foreach(name olt.1 changelog)
  configure_file(${OLT_PACKAGING_DIR}/${name}.in ${OLT_PACKAGING_OUT}/${name} @ONLY)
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
install(FILES ${OLT_PACKAGING_DIR}/copyright ${OLT_PACKAGING_OUT}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

# --- The Debian package ----------------------------------------------------------------------
# Built with dpkg-buildflags' hardening (cmake/debian_flags.cmake), stripped into olt and a
# separate olt-dbgsym .ddeb that holds /usr/lib/debug/.build-id/, both finished by
# finish_debs.sh (no maintainer scripts: the modules are private, so `apt remove` leaves
# nothing behind). `make package` sets SOURCE_DATE_EPOCH from the last commit, so that every
# build gives the same bytes.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME olt)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES OFF)
set(CPACK_DEBIAN_DEBUGINFO_PACKAGE ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_PACKAGE_CONTACT ${OLT_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${CPACK_PACKAGE_CONTACT})
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "calculator for binary, octal, decimal and hexadecimal numbers
olt translates a whole number between the four number systems programmers
meet, and adds, subtracts, multiplies and divides two numbers written in one
system. It is driven by the keyboard, speaks Russian, English or Lithuanian,
and draws a 640 x 480, 16-colour screen with an 8 x 8 bitmap font, in a window
or full screen. Headless runs type a key script and save the screen as a PNG.")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# zlib is opened only when a picture is written, so no linked library names it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "zlib1g")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_OLT_FINISH_DEBS ${OLT_PACKAGING_DIR}/finish_debs.sh)
set(CPACK_POST_BUILD_SCRIPTS ${OLT_PACKAGING_DIR}/finish_debs.cmake)
include(CPack)
