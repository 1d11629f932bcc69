# Sourced by scripts/test and tests/fuzz/run-fuzz: the one tree built with AddressSanitizer and
# UndefinedBehaviorSanitizer (clang), which runs the tests that exercise our own code and holds
# the fuzz targets too. Both configure it alike, so that either finds it ready. Sourced after
# build-env.sh.
#   sanitize_tree_setup SECONDS  sets the array sanitize_args, the tree's configure arguments
#                                (each fuzz target explores for SECONDS), and forgets the
#                                configuration of a tree another compiler built before, which
#                                CMake would not switch in place
sanitize_tree=$FMBTN_BUILD/sanitize
# Its programs run with these leak suppressions (LSAN_OPTIONS): leaks of the libraries below
# our code, which no change of ours can mend.
leak_suppressions=$PWD/tests/support/leak-suppressions.txt
sanitize_tree_setup() {
  sanitize_args=(-S . -DFMBTN_WERROR=ON -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
    -DFMBTN_FUZZ=ON -DFMBTN_FUZZ_SECONDS="$1" -DFMBTN_BENCH=OFF -DFMBTN_WINE_ORACLES=OFF
    -DCMAKE_BUILD_TYPE=Debug)
  local cache=$sanitize_tree/CMakeCache.txt
  if [ -f "$cache" ] && ! grep -q '^CMAKE_CXX_COMPILER:[A-Z]*=\(.*/\)\?clang++$' "$cache"; then
    rm -rf "$cache" "$sanitize_tree/CMakeFiles" "$sanitize_tree/.configure-once"
  fi
}
