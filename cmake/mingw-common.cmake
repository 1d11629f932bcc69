# Shared by the MinGW-w64 toolchain files; they set CMAKE_SYSTEM_PROCESSOR and FMBTN_MINGW_TRIPLE.
set(CMAKE_SYSTEM_NAME Windows)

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

# Test programs run under Wine; wine-run picks wine or wine64 by the program's PE header.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../tests/support/wine-run)
