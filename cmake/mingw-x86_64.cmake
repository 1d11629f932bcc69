# Cross build for 64-bit Windows with Debian's MinGW-w64 compilers:
#   cmake -S . -B build/win64 -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-x86_64.cmake
# This is the Windows build our tests run: ctest starts each test program under wine64.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(FMBTN_MINGW_TRIPLE x86_64-w64-mingw32)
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

set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../tests/support/wine-run)
