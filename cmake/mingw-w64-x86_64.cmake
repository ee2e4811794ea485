# Cross-compiling for 64-bit Windows with Debian's mingw-w64 (the posix-threads compilers).
#   cmake -S . -B build-win -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(OLT_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${OLT_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${OLT_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${OLT_MINGW_TRIPLE}-windres)
# Libraries and headers come from the target's tree, never the host's; programs from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${OLT_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(PKG_CONFIG_EXECUTABLE ${OLT_MINGW_TRIPLE}-pkg-config CACHE FILEPATH "The target's pkg-config")
# Tests built here run under Wine.
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/lib/wine/wine64)
