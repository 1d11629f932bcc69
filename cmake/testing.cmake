# fmbtn_add_gtest(NAME SOURCES... LIBS ...): one GoogleTest program, run by CTest as one test.
# Windows builds get GoogleTest built from Debian's sources with the cross compiler.
if(WIN32)
  if(NOT TARGET gtest)
    set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
    add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  endif()
  set(FMBTN_GTEST_LIBS gtest gtest_main)
else()
  find_package(GTest REQUIRED)
  set(FMBTN_GTEST_LIBS GTest::gtest GTest::gtest_main)
endif()

function(fmbtn_add_gtest name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} ${FMBTN_GTEST_LIBS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support)
  add_test(NAME ${name} COMMAND ${name})
endfunction()

# fmbtn_add_bench(NAME SOURCES... LIBS ...): one Google Benchmark program in build/bin.
function(fmbtn_add_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark benchmark::benchmark_main)
endfunction()
