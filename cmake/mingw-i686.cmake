# Cross build for 32-bit Windows, the release build, with Debian's MinGW-w64 compilers:
#   cmake -S . -B build/win32 -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake
# Our machines cannot run 32-bit Windows code, so this build has no test emulator; the
# 64-bit build is the one whose tests run under wine64.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)

set(FMBTN_MINGW_TRIPLE i686-w64-mingw32)
# The posix flavour: its C++ library has std::mutex and std::thread, which GoogleTest needs.
set(CMAKE_C_COMPILER ${FMBTN_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${FMBTN_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${FMBTN_MINGW_TRIPLE}-windres)

# Headers and libraries come from the cross sysroot only; programs (code generators, the
# resource compiler) from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${FMBTN_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
