// ANSI code pages: 8-bit strings and text forms that are not UTF-8.
#include <gtest/gtest.h>

#include "CodePages.h"
#include "Filer.h"
#include "FormText.h"
#include "System.h"

#ifndef _WIN32
#include <iconv.h>
#endif

namespace {

const int kSingleByte[] = {874, 1250, 1251, 1252, 1253, 1254, 1255, 1256, 1257, 1258};

}  // namespace

// Every byte string of a single-byte code page is text, and comes back as the same bytes.
TEST(CodePagesTest, EveryByteOfASingleByteCodePageComesBack) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  for (int codePage : kSingleByte) {
    SCOPED_TRACE(codePage);
    std::u16string text;
    ASSERT_TRUE(DecodeCodePage(all, codePage, text));
    std::string bytes;
    ASSERT_TRUE(EncodeCodePage(text, codePage, bytes));
    EXPECT_EQ(bytes, all);
  }
}

#ifndef _WIN32
// The built-in Windows-1252 agrees with the system's converter on every byte it defines.
TEST(CodePagesTest, BuiltInWindows1252AgreesWithTheSystem) {
  iconv_t cd = iconv_open("UTF-16LE", "CP1252");
  ASSERT_NE(cd, reinterpret_cast<iconv_t>(-1));
  int defined = 0;
  for (int b = 0x80; b < 0x100; ++b) {
    char in = static_cast<char>(b), out[4] = {};
    char* inPtr = &in;
    char* outPtr = out;
    size_t inLeft = 1, outLeft = sizeof out;
    if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1)) continue;
    ++defined;
    std::u16string text;
    ASSERT_TRUE(DecodeCodePage(std::string(1, in), 1252, text));
    EXPECT_EQ(text, std::u16string(1, static_cast<char16_t>(static_cast<uint8_t>(out[0]) | static_cast<uint8_t>(out[1]) << 8)))
        << "byte " << b;
  }
  iconv_close(cd);
  EXPECT_EQ(defined, 123);
}
#endif

TEST(CodePagesTest, DoubleByteTextAndWhatIsNot) {
  std::u16string text;
  ASSERT_TRUE(DecodeCodePage("\x83\x65\x83\x5C" "a", 932, text));  // テソa
  EXPECT_EQ(text, u"\u30C6\u30BDa");
  EXPECT_FALSE(DecodeCodePage("a\x83", 932, text));  // a lead byte with no trail byte
  std::string bytes;
  EXPECT_TRUE(EncodeCodePage(u"\u4E2D\u6587", 936, bytes));
  EXPECT_EQ(bytes, "\xD6\xD0\xCE\xC4");
  EXPECT_FALSE(EncodeCodePage(u"\u0416", 1252, bytes));  // Ж has no byte in Windows-1252
  EXPECT_THROW(DecodeCodePage("a", 65001, text), EConvertError);
}

// A string of an ANSI form is stored in the binary with its own bytes, and read back from
// them in the same code page; in another code page the binary keeps other characters wide.
TEST(CodePagesTest, EightBitStringsKeepTheirBytes) {
  const std::string ansi = "object F: T\n  A = '\xCF\xF0\xE8\xE2\xE5\xF2'\nend\n";  // Привет in 1251
  const std::vector<uint8_t> binary = ObjectTextToBinary(ansi, 1251);
  const std::string bytes(binary.begin(), binary.end());
  EXPECT_NE(bytes.find("\x06\x06\xCF\xF0\xE8\xE2\xE5\xF2"), std::string::npos);
  EXPECT_EQ(ObjectBinaryToText(binary, {}, 1251), "object F: T\n  A = #1055#1088#1080#1074#1077#1090\nend\n");
  const std::vector<uint8_t> wide = ObjectTextToBinary(ObjectBinaryToText(binary, {}, 1251));  // in 1252
  EXPECT_EQ(wide.at(10), vaWString);
  EXPECT_EQ(ObjectBinaryToText(wide), ObjectBinaryToText(binary, {}, 1251));
}

TEST(CodePagesTest, TextIsUtf8OnlyWhenItIsValidUtf8) {
  struct Case {
    const char* text;
    const char* caption;  // as written back
  };
  const Case cases[] = {
      {"object F: T\n  A = 'Gr\xC3\xB6\xC3\x9F" "e'\nend\n", "'Gr'#246#223'e'"},            // UTF-8
      {"object F: T\n  A = 'Gr\xF6\xDF" "e'\nend\n", "'Gr'#246#223'e'"},                    // Windows-1252
      {"object F: T\n  A = '\xC3\xB6 \xF6'\nend\n", "#195#182' '#246"},                       // one bad byte: all 1252
      {"object F: T\n  A = '\xC0\x80'\nend\n", "#192#8364"},                                 // overlong: not UTF-8
      {"object F\xE4: T\n  A = ''\nend\n", "''"},                                           // an ANSI name
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string text = ObjectBinaryToText(ObjectTextToBinary(c.text));
    EXPECT_NE(text.find("A = " + std::string(c.caption) + "\n"), std::string::npos) << text;
  }
  EXPECT_EQ(ObjectBinaryToText(ObjectTextToBinary("object F\xE4: T\nend\n")), "\xEF\xBB\xBF" "object F\xC3\xA4: T\nend\n");
}
