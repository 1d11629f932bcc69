# Cross build for 64-bit Windows with Debian's MinGW-w64 compilers:
#   cmake -S . -B build/win64 -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-x86_64.cmake
# This is the Windows build our tests run: ctest starts each test program under wine64.
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(FMBTN_MINGW_TRIPLE x86_64-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)

set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../tests/support/wine-run)
