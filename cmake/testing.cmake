# fmbtn_add_gtest(NAME SOURCES... LIBS ...): one GoogleTest program, run by CTest as one test.
# It links FMBTN_GTEST_LIBS, which tests/CMakeLists.txt sets.
#
# Test labels say what a test needs beyond its program, so that a run can leave them out:
#   wine    runs a Windows program under Wine (every test of a Windows build)
#   xvfb    starts an X server of its own
#   oracle  holds our subset against the real user32 or gdi32
function(fmbtn_add_gtest name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} ${FMBTN_GTEST_LIBS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support)
  add_test(NAME ${name} COMMAND ${name})
  if(CMAKE_CROSSCOMPILING)
    set_tests_properties(${name} PROPERTIES LABELS wine)
  else()
    # Scratch files (testing::TempDir()) go to a folder of the test's own in this tree: in the
    # machine's /tmp, two runs at once (another tree, another clone) overwrite each other's.
    set(scratch ${CMAKE_CURRENT_BINARY_DIR}/${name}.tmp)
    file(MAKE_DIRECTORY ${scratch})
    set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT TEST_TMPDIR=${scratch})
  endif()
endfunction()

# Oracles: a program built with the MinGW-w64 x86_64 compiler against the real libraries and
# run under wine64 beside our own build of it. Without the cross compiler the native build
# still configures, and each oracle test reports itself skipped.
option(FMBTN_WINE_ORACLES "Build the Windows oracle programs and compare our subset with them under Wine" ON)
if(FMBTN_WINE_ORACLES AND NOT WIN32)
  find_program(FMBTN_MINGW64_CXX NAMES x86_64-w64-mingw32-g++-posix x86_64-w64-mingw32-g++)
endif()

# fmbtn_add_windows_oracle(TEST <name> PROGRAM <path>.exe SOURCE <file> LIBS <-lname>...
#                          COMMAND <command>...)
# Builds SOURCE into PROGRAM and registers test <name> running COMMAND (labels wine, oracle
# and any given in LABELS). The program is linked without a time stamp, so that the same
# source gives the same file and the answers cached by its hash (tests/support/oracle-cache)
# stay valid.
function(fmbtn_add_windows_oracle)
  cmake_parse_arguments(ARG "" "TEST;PROGRAM;SOURCE" "LIBS;LABELS;COMMAND" ${ARGN})
  if(NOT FMBTN_WINE_ORACLES)
    return()
  endif()
  if(NOT FMBTN_MINGW64_CXX)
    add_test(NAME ${ARG_TEST} COMMAND sh -c
      "echo 'skipped: x86_64-w64-mingw32-g++ is missing (scripts/setup installs it)'; exit 77")
    set_tests_properties(${ARG_TEST} PROPERTIES SKIP_RETURN_CODE 77 LABELS "wine;oracle;${ARG_LABELS}")
    return()
  endif()
  set(flags -std=c++20 -O2 -Wall -Wextra -static -Wl,--no-insert-timestamp)
  if(FMBTN_WERROR)
    list(APPEND flags -Werror)
  endif()
  get_filename_component(source ${ARG_SOURCE} ABSOLUTE)
  get_filename_component(program_name ${ARG_PROGRAM} NAME_WE)
  add_custom_command(
    OUTPUT ${ARG_PROGRAM}
    COMMAND ${FMBTN_MINGW64_CXX} ${flags} -o ${ARG_PROGRAM} ${source} ${ARG_LIBS}
    DEPENDS ${source}
    COMMENT "Building ${program_name}.exe against the real Win32 libraries"
    VERBATIM)
  add_custom_target(${program_name}_win64 ALL DEPENDS ${ARG_PROGRAM})
  add_test(NAME ${ARG_TEST} COMMAND ${ARG_COMMAND})
  # The first run may create the Wine prefix, which takes up to a minute.
  set_tests_properties(${ARG_TEST} PROPERTIES TIMEOUT 300 LABELS "wine;oracle;${ARG_LABELS}")
endfunction()

# fmbtn_add_bench(NAME SOURCES... LIBS ...): one Google Benchmark program in build/bin.
function(fmbtn_add_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark benchmark::benchmark_main)
endfunction()
