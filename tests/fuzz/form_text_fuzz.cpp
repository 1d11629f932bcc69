// Text forms converted to binary: bad input raises EReadError and nothing else; the binary
// converts to text and that text back to the very same bytes.
#include <string>
#include <string_view>
#include <vector>

#include "FormText.h"
#include "System.h"
#include "fuzz_promise.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) { return 0; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<uint8_t> binary;
  try {
    binary = ObjectTextToBinary(std::string_view(reinterpret_cast<const char*>(data), size));
  } catch (const EReadError&) {
    return 0;
  } catch (const std::exception& e) {
    BrokenPromise(std::string("text to binary raised an undocumented exception: ") + e.what());
  }
  std::string text;
  try {
    text = ObjectBinaryToText(binary);
    if (ObjectTextToBinary(text) != binary) BrokenPromise("text -> binary -> text -> binary changed the bytes\n" + text);
  } catch (const std::exception& e) {
    BrokenPromise(std::string("binary made from text does not come back: ") + e.what() + "\n" + text);
  }
  return 0;
}
