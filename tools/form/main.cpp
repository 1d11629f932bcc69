// fmbtn-form [OPTIONS] IN OUT: converts a stored form. A file that starts with the binary
// signature "TPF0" or with a resource header is binary, anything else text; without --to,
// text becomes binary and binary becomes text.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Filer.h"
#include "FormText.h"
#include "Streams.h"

namespace {

const char kUsage[] =
    "usage: fmbtn-form [--to text|binary] [--eol lf|crlf] [--codepage N] [--resource-header] IN OUT\n"
    "  converts a text form to binary, or a binary form (TPF0, with or without a resource header) to text\n"
    "  --to text          write text: a text form keeps its line ends and byte order mark, binary\n"
    "                     becomes text with CRLF line ends\n"
    "  --to binary        write binary: a binary form keeps its resource header\n"
    "  --eol lf|crlf      the line ends of text written\n"
    "  --codepage N       the ANSI code page of 8-bit strings and of text that is not UTF-8 (1252)\n"
    "  --resource-header  binary written starts with the resource header, as the IDE writes it\n";

// Null `to` means the opposite of the input's format, and null `eol` leaves the line ends to
// Convert. The strings point into argv.
struct Options {
  const char* to = nullptr;
  const char* eol = nullptr;
  int codePage = kDefaultCodePage;
  bool resourceHeader = false;
  const char* in = nullptr;
  const char* out = nullptr;
};

bool ParseArguments(int argc, char** argv, Options& o) {
  int paths = 0;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // An option that needs a value but comes last matches none of the value branches and falls
    // through to the "--" test, which refuses it: `IN OUT --to` gives the usage text.
    bool hasValue = i + 1 < argc;
    if (arg == "--to" && hasValue) o.to = argv[++i];
    else if (arg == "--eol" && hasValue) o.eol = argv[++i];
    else if (arg == "--codepage" && hasValue) o.codePage = std::atoi(argv[++i]);
    else if (arg == "--resource-header") o.resourceHeader = true;
    else if (arg.rfind("--", 0) == 0) return false;
    else if (paths++ == 0) o.in = argv[i];
    else o.out = argv[i];
  }
  bool toText = o.to && std::strcmp(o.to, "text") == 0;
  bool toBinary = o.to && std::strcmp(o.to, "binary") == 0;
  bool eolValid = !o.eol || std::strcmp(o.eol, "lf") == 0 || std::strcmp(o.eol, "crlf") == 0;
  // Options that contradict an explicit `--to` are refused. Without `--to` the direction depends
  // on the input, so both `--eol` and `--resource-header` are accepted here and the one that does
  // not apply has no effect.
  return paths == 2 && (!o.to || toText || toBinary) && eolValid && IsSupportedCodePage(o.codePage) &&
         !(toText && o.resourceHeader) && !(toBinary && o.eol);
}

void WriteFile(const char* path, const void* data, size_t size) {
  TFileStream file(UnicodeString(path), fmCreate);
  file.WriteBuffer(data, static_cast<int64_t>(size));
}

// The returned string is a byte container and may hold binary data with zero bytes.
std::string Convert(const std::vector<uint8_t>& input, const Options& o) {
  const bool binaryIn = IsBinaryForm(input);
  // A view of the input's bytes, not a copy; it is used only when the input is text.
  const std::string_view text(reinterpret_cast<const char*>(input.data()), input.size());
  const bool toText = o.to ? std::strcmp(o.to, "text") == 0 : binaryIn;
  if (toText) {
    // Binary becomes text with CRLF line ends, as the IDE writes it.
    TFormTextStyle style = binaryIn ? TFormTextStyle{true, false} : FormTextStyleOf(text);
    // Only the line ends are replaced; the rest of the style stays.
    if (o.eol) style.crlf = std::strcmp(o.eol, "crlf") == 0;
    // Text to text also goes through binary, so the form is fully parsed and an invalid one fails
    // instead of being copied.
    return ObjectBinaryToText(binaryIn ? input : ObjectTextToBinary(text, o.codePage), style, o.codePage);
  }
  // Binary is rewritten through its text, so that it comes out in the canonical encoding.
  std::vector<uint8_t> binary =
      binaryIn ? ObjectTextToBinary(ObjectBinaryToText(input, {}, o.codePage), o.codePage)
               : ObjectTextToBinary(text, o.codePage);
  // The trip through text drops a binary input's resource header, so it is put back here even
  // without the option.
  if (o.resourceHeader || HasResourceHeader(input)) binary = WithResourceHeader(binary);
  return std::string(binary.begin(), binary.end());
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseArguments(argc, argv, options)) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  std::string output;
  try {
    // Reading and converting finish before OUT is opened, so a form that cannot be converted
    // leaves an existing OUT untouched.
    output = Convert(ReadFileBytes(UnicodeString(options.in)), options);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "fmbtn-form: %s: %s\n", options.in, e.what());
    return 1;
  }
  try {
    WriteFile(options.out, output.data(), output.size());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "fmbtn-form: %s: %s\n", options.out, e.what());
    // Removes what a failed write may have left, so that a truncated form is not taken for a
    // finished one.
    std::remove(options.out);
    return 1;
  }
  return 0;
}
