// Binary forms converted to text: bad input raises EReadError and nothing else; text that the
// converter wrote converts back to binary, and that binary to the very same text again. A
// form with a resource header reads as the same form with the header written anew.
#include <string>
#include <vector>

#include "Filer.h"
#include "FormText.h"
#include "System.h"
#include "fuzz_promise.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) { return 0; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> binary(data, data + size);
  std::string text;
  try {
    text = ObjectBinaryToText(binary);
  } catch (const EReadError&) {
    return 0;
  } catch (const std::exception& e) {
    BrokenPromise(std::string("binary to text raised an undocumented exception: ") + e.what());
  }
  try {
    const std::vector<uint8_t> canonical = ObjectTextToBinary(text);
    if (ObjectBinaryToText(canonical) != text) BrokenPromise("binary -> text -> binary -> text changed the text");
    if (HasResourceHeader(binary) && ObjectBinaryToText(WithResourceHeader(canonical)) != text)
      BrokenPromise("the resource header written for the form does not read back");
  } catch (const std::exception& e) {
    BrokenPromise(std::string("the converter's own text does not come back: ") + e.what() + "\n" + text);
  }
  return 0;
}
