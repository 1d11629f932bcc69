#pragma once
// What the fuzz targets share: a broken promise stops the run with a message, so that
// libFuzzer, or the replay of stored inputs, keeps the input that broke it.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

[[noreturn]] inline void BrokenPromise(const std::string& what) {
  std::fprintf(stderr, "broken promise: %s\n", what.c_str());
  std::fflush(stderr);
  std::abort();
}

// Every fuzz target defines both; libFuzzer calls them, and so does the replay program.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
