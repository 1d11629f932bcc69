// The binary and text form formats: exact encodings, and conversion both ways.
#include <gtest/gtest.h>

#include "Filer.h"
#include "FormText.h"
#include "bytes.h"

namespace {

std::string Text(const std::vector<uint8_t>& binary) { return ObjectBinaryToText(binary); }

// A form with a value of every kind, in the text the converter writes.
const char* const kEveryKind =
    "object F: TTestForm\n"
    "  A = 127\n"
    "  B = 128\n"
    "  C = -129\n"
    "  D = 40000\n"
    "  E = 5000000000\n"
    "  F = tcRed\n"
    "  G = True\n"
    "  H = [tfOne, tfThree]\n"
    "  I = 'it'#39's'\n"
    "  J = {0AFF}\n"
    "  K = (\n"
    "    1\n"
    "    nil)\n"
    "  L = 1.500000000000000000\n"
    "  M = 1.5s\n"
    "  N = 1.5c\n"
    "  O = 2d\n"
    "  P = #937\n"
    "  Q = <\n"
    "    item\n"
    "      A = 1\n"
    "    end>\n"
    "  object C1: TTestBox [2]\n"
    "  end\n"
    "end\n";

}  // namespace

TEST(FormFormatTest, EveryValueKindHasItsExactEncoding) {
  std::vector<uint8_t> expected = Bytes({
      "TPF0", Name("TTestForm"), Name("F"),
      Name("A"), 0x02, 0x7F,                                          // Int8
      Name("B"), 0x03, 0x80, 0x00,                                    // Int16
      Name("C"), 0x03, 0x7F, 0xFF,                                    // Int16, negative
      Name("D"), 0x04, 0x40, 0x9C, 0x00, 0x00,                        // Int32
      Name("E"), 0x13, 0x00, 0xF2, 0x05, 0x2A, 0x01, 0, 0, 0,         // Int64
      Name("F"), 0x07, Name("tcRed"),                                 // Ident
      Name("G"), 0x09,                                                // True
      Name("H"), 0x0B, Name("tfOne"), Name("tfThree"), 0x00,          // Set
      Name("I"), 0x06, Name("it's"),                                  // String
      Name("J"), 0x0A, 0x02, 0, 0, 0, 0x0A, 0xFF,                     // Binary
      Name("K"), 0x01, 0x02, 0x01, 0x0D, 0x00,                        // List of Int8 and Nil
      Name("L"), 0x05, 0, 0, 0, 0, 0, 0, 0, 0xC0, 0xFF, 0x3F,         // Extended 1.5
      Name("M"), 0x0F, 0x00, 0x00, 0xC0, 0x3F,                        // Single 1.5
      Name("N"), 0x10, 0x98, 0x3A, 0, 0, 0, 0, 0, 0,                  // Currency 15000/10000
      Name("O"), 0x11, 0, 0, 0, 0, 0, 0, 0, 0x40,                     // Date 2.0
      Name("P"), 0x12, 0x01, 0, 0, 0, 0xA9, 0x03,                     // WString U+03A9
      Name("Q"), 0x0E, 0x01, Name("A"), 0x02, 0x01, 0x00, 0x00,       // Collection of one item
      0x00,                                                           // end of F's properties
      0xF2, 0x02, 0x02, Name("TTestBox"), Name("C1"), 0x00, 0x00,     // child with position 2
      0x00,                                                           // end of F's children
  });
  EXPECT_EQ(ObjectTextToBinary(kEveryKind), expected);
  EXPECT_EQ(Text(expected), kEveryKind);
}

TEST(FormFormatTest, DemoFormTextSurvivesTheRoundTrip) {
  const char* text =
      "object Form1: TForm1\n"
      "  Left = 0\n"
      "  Top = 0\n"
      "  Caption = 'Form1'\n"
      "  ClientHeight = 97\n"
      "  ClientWidth = 246\n"
      "  Color = clBtnFace\n"
      "  Font.Charset = DEFAULT_CHARSET\n"
      "  Font.Color = clWindowText\n"
      "  Font.Height = -11\n"
      "  Font.Name = 'Tahoma'\n"
      "  Font.Style = []\n"
      "  OldCreateOrder = False\n"
      "  OnDestroy = FormDestroy\n"
      "  PixelsPerInch = 96\n"
      "  TextHeight = 13\n"
      "end\n";
  std::vector<uint8_t> binary = ObjectTextToBinary(text);
  EXPECT_EQ(Text(binary), text);
  EXPECT_EQ(ObjectTextToBinary(Text(binary)), binary);
}

// Each value: the text written for it and the tag of its binary encoding.
TEST(FormFormatTest, ValuesRoundTripWithTheirTags) {
  struct Case {
    std::string text;
    uint8_t tag;
  };
  std::string longText = "\n    '" + std::string(64, 'x') + "'";  // 300 characters, split in lines of 64
  for (int i = 0; i < 3; ++i) longText += " +\n    '" + std::string(64, 'x') + "'";
  longText += " +\n    '" + std::string(44, 'x') + "'";
  const Case cases[] = {
      {"''", 0x06},
      {"'caf'#233", 0x06},                      // in Windows-1252: a short 8-bit string
      {"'a'#13#10'b'", 0x06},
      {"'100'#8364", 0x06},                     // the euro sign is Windows-1252's byte 0x80
      {"'Ok'#128", 0x12},                       // U+0080 is no character of Windows-1252: WString
      {"'100 '#1076", 0x12},                    // beyond Windows-1252: WString
      {"#55357#56832", 0x12},                   // a surrogate pair, unit by unit
      {longText, 0x0C},                         // longer than 255: LString
      {"-0.000000000000000000", 0x05},
      {"0.100000000000000000", 0x05},
      {"1E300", 0x05},
      {"-2.5E-300", 0x05},
      {"0.412359780093538600f", 0x15},
      {"0.1s", 0x0F},
      {"5s", 0x0F},
      {"0c", 0x10},
      {"38163d", 0x11},
      {"-922337203685477.5808c", 0x10},
      {"0.0001c", 0x10},
      {"45000.25d", 0x11},
      {"-9223372036854775808", 0x13},
      {"()", 0x01},
      {"<>", 0x0E},
      {"{}", 0x0A},
      {"[]", 0x0B},
      {"False", 0x08},
      {"Form2.Button1", 0x07},
  };
  for (const Case& c : cases) {
    std::string text = "object F: T\n  V = " + c.text + "\nend\n";
    SCOPED_TRACE(text);
    std::vector<uint8_t> binary;
    ASSERT_NO_THROW(binary = ObjectTextToBinary(text));
    size_t tagAt = 4 + 2 + 2 + 2;  // signature, class, object and property names
    EXPECT_EQ(binary.at(tagAt), c.tag);
    EXPECT_EQ(Text(binary), text);
  }
}

TEST(FormFormatTest, TextReaderAcceptsWhatPeopleWrite) {
  std::vector<uint8_t> expected = ObjectTextToBinary(
      "object F: T\n  A = 255\n  B = 'ab'#10'c'\n  C = 'Grüße'\n  D = [tfOne, tfTwo]\nend\n");
  // Hex, CRLF line ends, a byte order mark, #$ codes, strings joined with +, UTF-8 text,
  // keywords in any case, free layout.
  EXPECT_EQ(ObjectTextToBinary("\xEF\xBB\xBF" "OBJECT F : T\r\n A=$FF B='a' + 'b'#$0A + 'c'\r\n"
                               "C='Gr'#252'\xC3\x9F" "e' D=[ tfOne ,tfTwo ]\r\nEnd"),
            expected);
}

TEST(FormFormatTest, MalformedTextNamesLineAndColumn) {
  struct Case {
    std::string text;
    const char* where;
  };
  const Case cases[] = {
      {"", "line 1, column 1"},
      {"object F: T\n  A = \nend\n", "line 3, column 1"},     // value missing: 'end' is no value
      {"object F: T\n  A = 'abc\nend\n", "line 2, column 11"},  // unterminated string
      {"object F: T\n  A 1\nend\n", "line 2, column 5"},        // '=' missing
      {"object F: T\n  A = [x y]\nend\n", "line 2, column 10"},
      {"object F: T\n  A = {0A0}\nend\n", "line 2, column 10"},
      {"object F: T\n  A = 99999999999999999999\nend\n", "line 2, column 7"},
      {"object F: T\n  A = #70000\nend\n", "line 2, column 12"},
      {"object F: T\n  A = 1.23456c\nend\n", "line 2, column 7"},
      {"object F: T\n  A = 1e99999\nend\n", "line 2, column 7"},
      {"object F: T\n  A = 'x' +\nend\n", "line 3, column 1"},
      {"object F: T\n  A = ( 1 2\n", "line 3, column 1"},
      {"object F: T\n  A = < item end\n", "line 3, column 1"},
      {"object F: T\n  A = 1\n", "line 3, column 1"},           // 'end' missing
      {"object F: T\nend\nend\n", "line 3, column 1"},          // text after the form
      {"object F: T\n  A = ~\nend\n", "line 2, column 7"},
      {"object F: T [x]\nend\n", "line 1, column 14"},
      {"\xEF\xBB\xBF" "object F: T\n  A = 'x\xC3'\nend\n", "line 2, column 1"},  // marked UTF-8 that is not
      // A class name's length byte of 240 or more would read as the flags of the object.
      {"object F: T" + std::string(239, 'x') + "\nend\n", "line 1, column 11"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 40));
    try {
      ObjectTextToBinary(c.text);
      ADD_FAILURE() << "accepted";
    } catch (const EReadError& e) {
      EXPECT_NE(e.Message.ToUtf8().find(c.where), std::string::npos) << e.Message.ToUtf8();
    }
  }
}

TEST(FormFormatTest, DeepNestingIsAnErrorNotACrash) {
  std::string text = "object F: T\n  A = " + std::string(100000, '(') + "\nend\n";
  EXPECT_THROW(ObjectTextToBinary(text), EReadError);
  std::vector<uint8_t> binary = Bytes({"TPF0", Name("T"), Name(""), Name("A")});
  binary.insert(binary.end(), 100000, 0x01);
  EXPECT_THROW(Text(binary), EReadError);
  std::string objects;
  for (int i = 0; i < 100000; ++i) objects += "object T\n";
  EXPECT_THROW(ObjectTextToBinary(objects), EReadError);
}

TEST(FormFormatTest, LongestClassNameSurvivesBothWays) {
  std::string text = "object F: T" + std::string(238, 'x') + "\nend\n";
  EXPECT_EQ(Text(ObjectTextToBinary(text)), text);
  TMemoryStream stream;
  TWriter writer(stream);
  EXPECT_THROW(writer.WriteClassName(std::string(240, 'x')), EWriteError);
}

// Names the text cannot show are refused, not written as text that reads differently.
TEST(FormFormatTest, NamesTheTextCannotHoldAreRefused) {
  const std::vector<uint8_t> cases[] = {
      Bytes({"TPF0", Name("1T"), Name(""), 0x00, 0x00}),                       // starts with a digit
      Bytes({"TPF0", Name("T"), Name("a b"), 0x00, 0x00}),                     // a space
      Bytes({"TPF0", Name("T"), Name("F\xC3"), 0x00, 0x00}),                   // not UTF-8
      Bytes({"TPF0", Name("T"), Name(""), Name("A..B"), 0x02, 0x01, 0x00, 0x00}),  // empty path part
      Bytes({"TPF0", Name("T"), Name(""), Name("A"), 0x07, Name("x\xE2\x82"), 0x00, 0x00}),
  };
  for (const std::vector<uint8_t>& binary : cases) EXPECT_THROW(Text(binary), EReadError);
}
