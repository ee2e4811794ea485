# Installation and the Debian package: the program, its manual page, its desktop entry and
# icons, and the copyright and changelog that every Debian package carries.
#   cmake --install BUILD [--prefix DIR]     installs them under DIR (default /usr/local)
#   cmake --build BUILD --target package     writes BUILD/olt_<version>_<arch>.deb for /usr
include(GNUInstallDirs)
set(OLT_PACKAGING_DIR ${CMAKE_CURRENT_LIST_DIR})
set(OLT_PACKAGING_OUT ${CMAKE_BINARY_DIR}/packaging)

# --- The icons, drawn from the title letters by the program's own drawing layer -------------
set(OLT_ICON_SIZES 32 64 128)
# The web page's icons come from the same tool; the cross build takes them from here.
set(OLT_WEB_ICON_SIZES 192 512)
set(OLT_ICONS "")
foreach(size ${OLT_ICON_SIZES} ${OLT_WEB_ICON_SIZES})
  list(APPEND OLT_ICONS ${OLT_PACKAGING_OUT}/icons/${size}x${size}/apps/olt.png)
endforeach()
list(APPEND OLT_ICONS ${OLT_PACKAGING_OUT}/icons/512x512/apps/olt-maskable.png)
add_executable(make_icons ${CMAKE_SOURCE_DIR}/tools/make_icons.cpp)
target_link_libraries(make_icons PRIVATE olt_files)
add_custom_command(
  OUTPUT ${OLT_ICONS}
  COMMAND make_icons ${OLT_PACKAGING_OUT}/icons
  DEPENDS make_icons
  COMMENT "Drawing the icons")

# --- The manual page and the changelog carry the project's version, gzipped as Debian keeps them
set(OLT_GZIPPED "")
foreach(name olt.1 changelog)
  configure_file(${OLT_PACKAGING_DIR}/${name}.in ${OLT_PACKAGING_OUT}/${name} @ONLY)
  add_custom_command(
    OUTPUT ${OLT_PACKAGING_OUT}/${name}.gz
    COMMAND gzip -9 -n -k -f ${OLT_PACKAGING_OUT}/${name}
    DEPENDS ${OLT_PACKAGING_OUT}/${name}
    COMMENT "Compressing ${name}")
  list(APPEND OLT_GZIPPED ${OLT_PACKAGING_OUT}/${name}.gz)
endforeach()
add_custom_target(olt_installed_files ALL DEPENDS ${OLT_ICONS} ${OLT_GZIPPED})

install(TARGETS olt RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The window module, where the program looks for it: ../lib/olt from its own folder.
install(TARGETS olt_window olt_window_x11 LIBRARY DESTINATION lib/olt)
install(FILES ${OLT_PACKAGING_OUT}/olt.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${OLT_PACKAGING_DIR}/olt.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size ${OLT_ICON_SIZES})
  install(FILES ${OLT_PACKAGING_OUT}/icons/${size}x${size}/apps/olt.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${OLT_PACKAGING_DIR}/copyright ${OLT_PACKAGING_OUT}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

# --- The Debian package ----------------------------------------------------------------------
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME olt)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_PACKAGE_CONTACT "olt developers <olt@example.org>")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${CPACK_PACKAGE_CONTACT})
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "http://www.example.org/olt/")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "calculator for binary, octal, decimal and hexadecimal numbers
olt translates a whole number between the four number systems programmers
meet, and adds, subtracts, multiplies and divides two numbers written in one
system. It is driven by the keyboard, speaks Russian, English or Lithuanian,
and draws a 640 x 480, 16-colour screen with an 8 x 8 bitmap font, in a window
or full screen. Headless runs type a key script and save the screen as a PNG.")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
include(CPack)
