# Cross build for 32-bit Windows, the release build, with Debian's MinGW-w64 compilers:
#   cmake -S . -B build/mingw32 -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake
# ctest starts each test program under wine (Debian's wine32), through wine-run.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(FMBTN_MINGW_TRIPLE i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)
