#!/usr/bin/env bash
# A machine without the MinGW-w64 cross compiler: a tree that declares an oracle test still
# configures, and the test reports itself skipped, saying what is missing. The project here
# declares one oracle through cmake/testing.cmake; program searches are confined to an empty
# folder, so the compiler cannot be found even where it is installed.
set -euo pipefail
source=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/project" "$work/nothing"
cat >"$work/project/CMakeLists.txt" <<CMAKE
cmake_minimum_required(VERSION 3.25)
project(oracle_without_cross_compiler NONE)
enable_testing()
include($source/cmake/testing.cmake)
fmbtn_add_windows_oracle(TEST an_oracle PROGRAM \${CMAKE_BINARY_DIR}/oracle.exe
  SOURCE oracle.cpp COMMAND false)
CMAKE
# The build tool is named, since the confined search would not find it either.
if ! cmake -S "$work/project" -B "$work/build" -G "Unix Makefiles" \
     -DCMAKE_MAKE_PROGRAM="$(command -v make)" -DCMAKE_FIND_ROOT_PATH="$work/nothing" \
     -DCMAKE_FIND_ROOT_PATH_MODE_PROGRAM=ONLY >"$work/configure.log" 2>&1; then
  cat "$work/configure.log"
  echo "FAIL: the tree does not configure without the cross compiler"
  exit 1
fi
ctest --test-dir "$work/build" -V >"$work/ctest.log" 2>&1 || true
if ! grep -q "an_oracle .*Skipped" "$work/ctest.log" ||
   ! grep -q "skipped: x86_64-w64-mingw32-g++ is missing (scripts/setup installs it)" "$work/ctest.log"; then
  cat "$work/ctest.log"
  echo "FAIL: the oracle test did not report itself skipped with the reason"
  exit 1
fi
echo "passed: the oracle test is skipped, and says why"
