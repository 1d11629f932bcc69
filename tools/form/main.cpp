// fmbtn-form IN OUT: converts a stored form to the other format. A file that starts with the
// binary signature "TPF0" becomes text; anything else is read as text and becomes binary.
#include <cstdio>
#include <cstring>
#include <string>

#include "FormText.h"
#include "Streams.h"

namespace {

std::vector<uint8_t> ReadFile(const char* path) {
  TMemoryStream file;
  file.LoadFromFile(UnicodeString(path));
  return file.Bytes();
}

void WriteFile(const char* path, const void* data, size_t size) {
  TFileStream file(UnicodeString(path), fmCreate);
  file.WriteBuffer(data, static_cast<int64_t>(size));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: fmbtn-form IN OUT\n  converts a text form to binary, or a binary form (TPF0) to text\n");
    return 2;
  }
  std::string output;
  try {
    std::vector<uint8_t> input = ReadFile(argv[1]);
    if (input.size() >= 4 && std::memcmp(input.data(), "TPF0", 4) == 0) {
      output = ObjectBinaryToText(input);
    } else {
      std::vector<uint8_t> binary =
          ObjectTextToBinary(std::string_view(reinterpret_cast<const char*>(input.data()), input.size()));
      output.assign(binary.begin(), binary.end());
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "fmbtn-form: %s: %s\n", argv[1], e.what());
    return 1;
  }
  try {
    WriteFile(argv[2], output.data(), output.size());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "fmbtn-form: %s: %s\n", argv[2], e.what());
    std::remove(argv[2]);
    return 1;
  }
  return 0;
}
