# The flags Debian builds its packages with, from dpkg-buildflags with hardening=+all: the
# stack protector, _FORTIFY_SOURCE, stack clash and control-flow protection, full RELRO and BIND_NOW, and -g for the
# olt-dbgsym package. Source and build folders are mapped to fixed names, so that two builds
# in different folders give the same bytes. Off for the cross builds and the sanitized ones.
option(OLT_DEBIAN_FLAGS "Build with the hardened flags of dpkg-buildflags" ON)
if(OLT_DEBIAN_FLAGS AND NOT WIN32 AND NOT EMSCRIPTEN AND NOT OLT_SANITIZE AND NOT OLT_FUZZ)
  find_program(OLT_DPKG_BUILDFLAGS dpkg-buildflags)
  if(NOT OLT_DPKG_BUILDFLAGS)
    message(FATAL_ERROR "dpkg-buildflags is missing: install the Debian package dpkg-dev "
                        "(or configure with -DOLT_DEBIAN_FLAGS=OFF)")
  endif()
  foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
    execute_process(
      COMMAND env DEB_BUILD_MAINT_OPTIONS=hardening=+all ${OLT_DPKG_BUILDFLAGS} --get ${kind}
      OUTPUT_VARIABLE OLT_DEBIAN_${kind} OUTPUT_STRIP_TRAILING_WHITESPACE
      RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "dpkg-buildflags --get ${kind} failed")
    endif()
    # Its prefix map names the folder it ran in; ours below names both folders. The build
    # type chooses the optimisation.
    string(REGEX REPLACE "-ffile-prefix-map=[^ ]*|-O[0-3s]" "" OLT_DEBIAN_${kind}
                         "${OLT_DEBIAN_${kind}}")
  endforeach()
  # Newer dpkg fortifies at level 3, where the sizes the compiler knows only at run time are
  # checked too (GCC 12 and later): without it, a program whose every fixed-size copy is proved
  # safe at build time calls no checked function at all, and hardening-check takes that for a
  # build without fortification.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12)
    string(REPLACE "-D_FORTIFY_SOURCE=2" "-U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=3"
           OLT_DEBIAN_CPPFLAGS "${OLT_DEBIAN_CPPFLAGS}")
  endif()
  # Newer dpkg adds these two to hardening=+all; Debian 12's does not yet, and hardening-check
  # looks for both.
  include(CheckCXXCompilerFlag)
  foreach(flag -fstack-clash-protection -fcf-protection)
    string(MAKE_C_IDENTIFIER "OLT_HAS${flag}" supported)
    check_cxx_compiler_flag(${flag} ${supported})
    if(${supported} AND NOT OLT_DEBIAN_CXXFLAGS MATCHES "${flag}")
      string(APPEND OLT_DEBIAN_CXXFLAGS " ${flag}")
    endif()
  endforeach()
  string(APPEND CMAKE_CXX_FLAGS " ${OLT_DEBIAN_CPPFLAGS} ${OLT_DEBIAN_CXXFLAGS}"
         " -ffile-prefix-map=${CMAKE_SOURCE_DIR}=. -ffile-prefix-map=${CMAKE_BINARY_DIR}=build")
  foreach(kind EXE SHARED MODULE)
    string(APPEND CMAKE_${kind}_LINKER_FLAGS " ${OLT_DEBIAN_LDFLAGS}")
  endforeach()
endif()
