# The source of a build, for the downloads that must carry it (the Windows zip, the web page):
# OLT_SOURCE_TARBALL_FILE, the last commit's olt-<version>.tar.xz as `make dist` writes it, made
# again at every build by the target olt_source_tarball. From a tree that is no git checkout
# (an unpacked tarball), the tarball named by OLT_SOURCE_TARBALL is taken instead.
set(OLT_SOURCE_TARBALL "" CACHE FILEPATH "The source tarball the downloads carry (outside a git checkout)")
set(OLT_SOURCE_TARBALL_FILE ${CMAKE_BINARY_DIR}/source/olt-${PROJECT_VERSION}.tar.xz)
if(OLT_SOURCE_TARBALL)
  add_custom_target(olt_source_tarball ALL
    COMMAND ${CMAKE_COMMAND} -E copy ${OLT_SOURCE_TARBALL} ${OLT_SOURCE_TARBALL_FILE}
    BYPRODUCTS ${OLT_SOURCE_TARBALL_FILE})
elseif(EXISTS ${CMAKE_SOURCE_DIR}/.git)
  add_custom_target(olt_source_tarball ALL
    COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/make-dist.sh ${CMAKE_BINARY_DIR}/source
    BYPRODUCTS ${OLT_SOURCE_TARBALL_FILE}
    COMMENT "The source tarball of the last commit")
else()
  message(FATAL_ERROR "${CMAKE_SOURCE_DIR} is no git checkout: name the source tarball this build "
                      "carries with -DOLT_SOURCE_TARBALL=olt-${PROJECT_VERSION}.tar.xz")
endif()
