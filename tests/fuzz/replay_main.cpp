// Runs a fuzz target over stored inputs as an ordinary program, in builds with and without
// libFuzzer:  fuzz_replay_NAME [--pending DIR] FILE_OR_DIR...
// Every file of the directories is run once; a broken promise or a crash ends the program.
// Inputs under --pending wait for a fix made elsewhere: each is listed with its NAME.waits
// note and skipped.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz_promise.h"

namespace fs = std::filesystem;

namespace {

std::vector<fs::path> FilesIn(const fs::path& place) {
  std::vector<fs::path> files;
  if (fs::is_regular_file(place)) files.push_back(place);
  if (fs::is_directory(place))
    for (const auto& entry : fs::directory_iterator(place))
      if (entry.is_regular_file() && entry.path().extension() != ".waits") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

std::vector<uint8_t> ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

int main(int argc, char** argv) {
  LLVMFuzzerInitialize(&argc, &argv);
  int replayed = 0;
  int pending = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--pending" && i + 1 < argc) {
      for (const fs::path& file : FilesIn(argv[++i])) {
        std::ifstream note(fs::path(file).concat(".waits"));
        std::string why((std::istreambuf_iterator<char>(note)), std::istreambuf_iterator<char>());
        std::printf("skipped %s: waits for %s\n", file.filename().c_str(), why.empty() ? "a fix\n" : why.c_str());
        ++pending;
      }
      continue;
    }
    if (!fs::exists(arg)) {
      std::fprintf(stderr, "fuzz replay: %s does not exist\n", arg.c_str());
      return 2;
    }
    for (const fs::path& file : FilesIn(arg)) {
      std::printf("%s\n", file.c_str());
      std::fflush(stdout);
      const std::vector<uint8_t> bytes = ReadAll(file);
      LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
      ++replayed;
    }
  }
  std::printf("replayed %d inputs, %d pending\n", replayed, pending);
  return replayed > 0 ? 0 : 1;
}
