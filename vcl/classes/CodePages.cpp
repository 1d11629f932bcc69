/*
 * Converts strings between ANSI code pages and UTF-16. DecodeCodePage and EncodeCodePage check the
 * code page and then take one of two ways: single-byte pages use a table of their upper 128
 * characters, double-byte pages the platform's converter, which is the Win32 API on Windows and
 * iconv elsewhere. UpperHalfOf builds a table on first use and keeps it in a map shared by all
 * threads. Text that cannot be converted gives false, an unsupported code page an EConvertError.
 */
#include "CodePages.h"

#include <array>
#include <map>
#include <mutex>

#include "System.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <iconv.h>
#endif

namespace {

bool IsSingleByte(int codePage) { return codePage == 874 || (codePage >= 1250 && codePage <= 1258); }

// Windows-1252's bytes 0x80 to 0x9F (0 where undefined); the rest of its upper half is
// Latin-1. Built in, so that the default code page needs no converter of the platform.
constexpr char16_t kWindows1252[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

#ifdef _WIN32

bool PlatformDecode(std::string_view bytes, int codePage, std::u16string& text) {
  text.clear();
  // The API treats a length of 0 as an error, so empty input is answered here.
  if (bytes.empty()) return true;
  const int size = static_cast<int>(bytes.size());
  // The first call has no buffer and only returns the number of units needed. The flag makes
  // invalid bytes fail instead of turning into a replacement character.
  int units = MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, bytes.data(), size, nullptr, 0);
  if (units <= 0) return false;
  text.resize(static_cast<size_t>(units));
  return MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, bytes.data(), size,
                             reinterpret_cast<wchar_t*>(text.data()), units) == units;
}

bool PlatformEncode(std::u16string_view text, int codePage, std::string& bytes) {
  bytes.clear();
  if (text.empty()) return true;
  const auto* wide = reinterpret_cast<const wchar_t*>(text.data());
  const int size = static_cast<int>(text.size());
  BOOL usedDefault = FALSE;
  // The flag stops Windows from substituting a similar character, and usedDefault reports any
  // character replaced by the default one. Either would lose text without an error.
  int count = WideCharToMultiByte(codePage, WC_NO_BEST_FIT_CHARS, wide, size, nullptr, 0, nullptr, &usedDefault);
  if (count <= 0 || usedDefault) return false;
  bytes.resize(static_cast<size_t>(count));
  count = WideCharToMultiByte(codePage, WC_NO_BEST_FIT_CHARS, wide, size, bytes.data(), count, nullptr, &usedDefault);
  return count == static_cast<int>(bytes.size()) && !usedDefault;
}

#else

// One iconv conversion of a whole string; false when the input is not text in `from` or has
// no bytes in `to`.
bool Iconv(int codePage, bool decoding, std::string_view in, std::string& out) {
  iconv_t cd = reinterpret_cast<iconv_t>(-1);
  // iconv implementations differ in their names for these pages, so CP932 is tried first and then
  // WINDOWS-932.
  for (const char* prefix : {"CP", "WINDOWS-"}) {
    std::string name = prefix + std::to_string(codePage);
    // Naming the byte order keeps a byte order mark out of the result and fixes the layout that
    // the callers pack and unpack.
    cd = decoding ? iconv_open("UTF-16LE", name.c_str()) : iconv_open(name.c_str(), "UTF-16LE");
    if (cd != reinterpret_cast<iconv_t>(-1)) break;
  }
  if (cd == reinterpret_cast<iconv_t>(-1))
    throw EConvertError("Code page " + std::to_string(codePage) + ": this system has no converter for it");
  // Twice the input leaves room both ways: a byte decodes to at most one two-byte unit, and a
  // two-byte unit encodes to at most two bytes.
  out.assign(in.size() * 2 + 16, '\0');
  char* inPtr = const_cast<char*>(in.data());
  size_t inLeft = in.size();
  char* outPtr = out.data();
  size_t outLeft = out.size();
  // The second call, with no input, flushes whatever the converter still holds back.
  bool ok = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<size_t>(-1) &&
            iconv(cd, nullptr, nullptr, &outPtr, &outLeft) != static_cast<size_t>(-1);
  iconv_close(cd);
  // outLeft is the unused rest: 10 single-byte characters get 36 bytes, use 20 and leave 16, so 20
  // remain.
  out.resize(out.size() - outLeft);
  return ok && inLeft == 0;
}

bool PlatformDecode(std::string_view bytes, int codePage, std::u16string& text) {
  std::string utf16;
  if (!Iconv(codePage, true, bytes, utf16)) return false;
  text.resize(utf16.size() / 2);
  for (size_t i = 0; i < text.size(); ++i)
    text[i] = static_cast<char16_t>(static_cast<uint8_t>(utf16[2 * i]) | static_cast<uint8_t>(utf16[2 * i + 1]) << 8);
  return true;
}

bool PlatformEncode(std::u16string_view text, int codePage, std::string& bytes) {
  std::string utf16;
  for (char16_t c : text) {
    // Low byte first, to match UTF-16LE whatever the machine's own byte order.
    utf16 += static_cast<char>(c & 0xFF);
    utf16 += static_cast<char>(c >> 8);
  }
  return Iconv(codePage, false, utf16, bytes);
}

#endif

// The characters of bytes 0x80 to 0xFF in a single-byte code page.
using UpperHalf = std::array<char16_t, 128>;

// The lock is held while a table is filled, so no other thread can see it half built. The returned
// reference outlives the lock because map entries do not move and none is erased.
const UpperHalf& UpperHalfOf(int codePage) {
  static std::mutex mutex;
  static std::map<int, UpperHalf> tables;
  std::lock_guard<std::mutex> lock(mutex);
  auto [it, added] = tables.try_emplace(codePage);
  if (!added) return it->second;
  for (int i = 0; i < 128; ++i) {
    const char byte = static_cast<char>(0x80 + i);
    char16_t c = 0;
    std::u16string decoded;
    // For 1252, byte 0x80 is i = 0 and gives U+20AC from the table, while 0xE9 is i = 105 and maps
    // to its own number, U+00E9.
    if (codePage == 1252) c = i < 32 ? kWindows1252[i] : static_cast<char16_t>(0x80 + i);
    else if (PlatformDecode(std::string_view(&byte, 1), codePage, decoded) && decoded.size() == 1) c = decoded[0];
    // 0 marks a byte without a character of its own and is replaced by the byte's number, so no
    // table entry stays 0.
    it->second[static_cast<size_t>(i)] = c ? c : static_cast<char16_t>(0x80 + i);
  }
  return it->second;
}

}  // namespace

bool IsSupportedCodePage(int codePage) {
  return IsSingleByte(codePage) || codePage == 932 || codePage == 936 || codePage == 949 || codePage == 950;
}

void CheckCodePage(int codePage) {
  if (!IsSupportedCodePage(codePage))
    throw EConvertError("Code page " + std::to_string(codePage) +
                        " is not supported; these are: 874, 932, 936, 949, 950, 1250 to 1258");
}

// Text is valid when a trip through UTF-16 gives back the same bytes. This relies on malformed
// sequences coming back changed.
bool IsValidUtf8(std::string_view text) { return Utf16ToUtf8(Utf8ToUtf16(text)) == text; }

bool DecodeCodePage(std::string_view bytes, int codePage, std::u16string& text) {
  CheckCodePage(codePage);
  if (!IsSingleByte(codePage)) return PlatformDecode(bytes, codePage, text);
  const UpperHalf& upper = UpperHalfOf(codePage);
  text.resize(bytes.size());
  for (size_t i = 0; i < bytes.size(); ++i) {
    const auto b = static_cast<uint8_t>(bytes[i]);
    // Bytes below 0x80 are ASCII in all the single-byte pages, so only the upper half needs the
    // table.
    text[i] = b < 0x80 ? b : upper[b - 0x80u];
  }
  return true;
}

bool EncodeCodePage(std::u16string_view text, int codePage, std::string& bytes) {
  CheckCodePage(codePage);
  if (!IsSingleByte(codePage)) {
    // A converter may map two characters to one byte pair; only what reads back is kept.
    std::u16string back;
    return PlatformEncode(text, codePage, bytes) && PlatformDecode(bytes, codePage, back) && back == text;
  }
  const UpperHalf& upper = UpperHalfOf(codePage);
  bytes.resize(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    size_t at = 0;
    if (c >= 0x80) {
      while (at < upper.size() && upper[at] != c) ++at;
      // bytes already has its full size here but is only partly filled, so it means nothing when
      // the result is false.
      if (at == upper.size()) return false;
    }
    // The position in the table gives the byte: in 1252, U+0153 is entry 28, hence 0x80 + 28 =
    // 0x9C.
    bytes[i] = static_cast<char>(c < 0x80 ? c : 0x80 + at);
  }
  return true;
}
