# Cross build for 32-bit Windows, the release build, with Debian's MinGW-w64 compilers:
#   cmake -S . -B build/win32 -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake
# Our machines cannot run 32-bit Windows code, so this build has no test emulator; the
# 64-bit build is the one whose tests run under wine64.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(FMBTN_MINGW_TRIPLE i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)
