// Forms in the layout they are kept in: each fixture under layout/ is the exact text the
// converter must write back, and every value the binary format holds survives the text.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <sstream>

#include "Filer.h"
#include "FormText.h"
#include "bytes.h"

namespace {

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string ReadFixture(const std::string& name) { return ReadFile(std::string(LAYOUT_FIXTURES_DIR) + "/" + name); }

}  // namespace

// NAME.dfm is the expected text; NAME.input.dfm, where there is one, is the same form
// written another way the reader accepts.
TEST(FormLayoutTest, FixturesComeBackAsWritten) {
  struct Case {
    const char* name;
    bool hasInput;
  };
  const Case cases[] = {
      {"floats", true},         // 18 digits after the point; scientific beyond; bits win
      {"typed-numbers", true},  // s c d f suffixes, also on whole numbers (38163d, 0c)
      {"long-strings", false},  // name alone on its line; pieces one level deeper; in lists
      {"apostrophes", true},    // #39, never ''
      {"binary-data", false},   // shorter than 32 bytes on the brace's line
      {"utf8-names", true},     // UTF-8 names, written back with the byte order mark
      {"ascii-names", true},    // no mark when every name is ASCII
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string expected = ReadFixture(std::string(c.name) + ".dfm");
    ASSERT_FALSE(expected.empty());
    std::vector<uint8_t> binary;
    ASSERT_NO_THROW(binary = ObjectTextToBinary(expected));
    EXPECT_EQ(ObjectBinaryToText(binary), expected);
    if (c.hasInput) {
      std::string input = ReadFixture(std::string(c.name) + ".input.dfm");
      ASSERT_FALSE(input.empty());
      EXPECT_EQ(ObjectTextToBinary(input), binary);
    }
  }
}

// The forms kept in the project are in the converter's own layout: converting one to binary
// and back gives the same text.
TEST(FormLayoutTest, FormsOfTheProjectAreStableUnderTheConverter) {
  namespace fs = std::filesystem;
  int forms = 0;
  for (const char* folder : {"demo", "docs/gallery", "tests/streaming/forms", "tests/streaming/layout"}) {
    for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(FMBTN_SOURCE_DIR) / folder)) {
      std::string name = entry.path().filename().string();
      if (entry.path().extension() != ".dfm" || name.find(".input.") != std::string::npos) continue;
      SCOPED_TRACE(entry.path().string());
      std::string text = ReadFile(entry.path());
      EXPECT_EQ(ObjectBinaryToText(ObjectTextToBinary(text)), text);
      ++forms;
    }
  }
  EXPECT_GE(forms, 10);
}

// A binary form holding a value of every kind, at the edges of its range, written as TWriter
// writes it, comes back byte for byte through the text.
TEST(FormLayoutTest, EveryValueTheBinaryFormatHoldsSurvivesTheText) {
  TMemoryStream stream;
  TWriter w(stream);
  int count = 0;
  auto property = [&] { w.WriteStr("V" + std::to_string(count++)); };
  w.WriteSignature();
  w.WriteClassName("TForm");
  w.WriteStr("Form1");

  for (int64_t v : {int64_t(0), int64_t(-1), int64_t(INT8_MAX), int64_t(INT8_MIN), int64_t(INT8_MAX) + 1,
                    int64_t(INT8_MIN) - 1, int64_t(INT16_MAX), int64_t(INT16_MIN), int64_t(INT16_MAX) + 1,
                    int64_t(INT16_MIN) - 1, int64_t(INT32_MAX), int64_t(INT32_MIN), int64_t(INT32_MAX) + 1,
                    int64_t(INT32_MIN) - 1, INT64_MAX, INT64_MIN}) {
    property();
    w.WriteInteger(v);
  }
  using FL = std::numeric_limits<float>;
  for (float v : {0.0f, -0.0f, 1.5f, 0.1f, -16777217.0f, 1e20f, FL::max(), FL::lowest(), FL::min(), FL::denorm_min()}) {
    property();
    w.WriteSingle(v);
  }
  using DL = std::numeric_limits<double>;
  for (double v : {0.0, -0.0, 0.1, 45000.0, 3008.299999999992, 1e300, DL::max(), DL::min(), DL::denorm_min(),
                   -DL::denorm_min() * 3}) {
    property();
    w.WriteDouble(v);
    property();
    w.WriteDate(v);
  }
  using LL = std::numeric_limits<long double>;
  for (long double v : {0.0L, -0.0L, 1.5L, 0.1L, static_cast<long double>(0.1), 45000.0L, 0.412359780093538600L,
                        1e16L, 1e-18L, LL::max(), LL::lowest(), LL::min(), LL::denorm_min(), -LL::denorm_min() * 7}) {
    property();
    w.WriteFloat(v);
  }
  for (int64_t v : {int64_t(0), int64_t(1), int64_t(-1), int64_t(150000), INT64_MAX, INT64_MIN}) {
    property();
    w.WriteCurrency(v);
  }
  const std::u16string strings[] = {
      u"",  u"a",  u"'",  u"''",  u"Don't",  std::u16string(1, u'\0') + u"\r\n\t",  u"caf\u00E9",
      std::u16string(255, u'\u00FF'),       // the longest short string
      std::u16string(256, u'x'),            // a long string
      std::u16string(64, u'x'),             // one line
      std::u16string(65, u'\''),            // two lines
      std::u16string(129, u'y') + u"\u20AC",  // a wide string in three lines
      u"\U0001F600",                        // a surrogate pair
      std::u16string(1, char16_t(0xD800)),  // a lone surrogate
  };
  for (const std::u16string& s : strings) {
    property();
    w.WriteString(UnicodeString(s));
  }
  for (const char* ident : {"clBtnFace", "True", "False", "nil", "Form2.Button1"}) {
    property();
    w.WriteIdent(ident);
  }
  for (const std::vector<std::string>& set : {std::vector<std::string>{}, {"fsBold"}, {"akLeft", "akTop", "akRight"}}) {
    property();
    w.WriteSet(set);
  }
  for (size_t size : {0, 1, 31, 32, 33, 64, 65}) {
    std::vector<uint8_t> data(size);
    for (size_t i = 0; i < size; ++i) data[i] = static_cast<uint8_t>(i * 37);
    property();
    w.WriteBinary(data);
  }
  property();  // a list of lists
  w.WriteListBegin();
  w.WriteListBegin();
  w.WriteListEnd();
  w.WriteInteger(1);
  w.WriteString(UnicodeString(std::u16string(70, u'z')));
  w.WriteListBegin();
  w.WriteFloat(2.5L);
  w.WriteBinary({1, 2, 3});
  w.WriteListEnd();
  w.WriteListEnd();
  property();  // an empty collection, then one with and without item indexes
  w.WriteValue(vaCollection);
  w.WriteListEnd();
  property();
  w.WriteValue(vaCollection);
  w.WriteInteger(3);
  w.WriteListBegin();
  w.WriteStr("Caption");
  w.WriteString(UnicodeString(std::u16string(100, u'c')));
  w.WriteStr("Items");
  w.WriteValue(vaCollection);
  w.WriteListBegin();
  w.WriteListEnd();
  w.WriteListEnd();
  w.WriteListEnd();
  w.WriteListBegin();
  w.WriteListEnd();
  w.WriteListEnd();
  w.WriteListEnd();  // end of the form's properties
  w.WritePrefix(TFilerFlags() << ffInherited << ffChildPos, 2);  // children of each kind of header
  w.WriteClassName("TPanel");
  w.WriteStr("Panel1");
  w.WriteListEnd();
  w.WriteListEnd();
  w.WritePrefix(TFilerFlags() << ffInline, 0);
  w.WriteClassName("TFrame1");
  w.WriteStr("Frame11");
  w.WriteListEnd();
  w.WriteListEnd();
  w.WriteClassName("TLabel");
  w.WriteStr("");
  w.WriteListEnd();
  w.WriteListEnd();
  w.WriteListEnd();

  std::vector<uint8_t> binary = stream.Bytes();
  std::string text = ObjectBinaryToText(binary);
  EXPECT_EQ(ObjectTextToBinary(text), binary) << text;
}

// Any finite bit pattern of each float type (normal or subnormal, either sign) survives the
// trip through its text.
TEST(FormLayoutTest, FloatBitPatternsSurviveTheText) {
  struct Kind {
    TValueType tag;
    size_t size;
  };
  const Kind kinds[] = {{vaSingle, 4}, {vaDouble, 8}, {vaDate, 8}, {vaExtended, 10}};
  std::mt19937_64 random(42);
  for (const Kind& kind : kinds) {
    SCOPED_TRACE(kind.tag);
    for (int i = 0; i < 2000; ++i) {
      std::vector<uint8_t> value(kind.size);
      for (uint8_t& b : value) b = static_cast<uint8_t>(random());
      uint8_t& top = value.back();  // the sign and the exponent's high bits
      if (kind.tag == vaExtended) {
        // A canonical Extended: the explicit integer bit set exactly when the exponent is not 0.
        unsigned exponent = static_cast<unsigned>(random() % 0x7FFF);
        value[7] = exponent == 0 ? value[7] & 0x7F : value[7] | 0x80;
        value[8] = static_cast<uint8_t>(exponent);
        top = static_cast<uint8_t>((exponent >> 8) | (i % 2 ? 0x80 : 0));
      } else if ((top & 0x7F) == 0x7F) {
        top &= 0xBF;  // an exponent of all ones is no finite value
      }
      std::vector<uint8_t> binary = Bytes({"TPF0", Name("T"), Name(""), Name("V"), kind.tag});
      binary.insert(binary.end(), value.begin(), value.end());
      binary.insert(binary.end(), {0x00, 0x00});
      std::string text = ObjectBinaryToText(binary);
      ASSERT_EQ(ObjectTextToBinary(text), binary) << text;
    }
  }
}
