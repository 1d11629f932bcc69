// Form resources: registered or embedded at build time, found by name, read into a root.
#include <gtest/gtest.h>

#include "Filer.h"
#include "FormText.h"
#include "Resources.h"
#include "test_classes.h"

// Looks up binary forms by name and streams them into a root object the test has already built.
// Most forms start as short texts that ObjectTextToBinary converts; the bytes are registered under
// a name and then read back by that name. The embedded form is compared with its own source file.
// The last test skips the registry and feeds damaged headers straight to the converter.
TEST(FormResourcesTest, EmbeddedFormIsFoundByNameInAnyCase) {
  TMemoryStream file;
  file.LoadFromFile(UnicodeString(EMBEDDED_FORM_PATH));
  std::string text(file.Bytes().begin(), file.Bytes().end());
  std::vector<uint8_t> data;
  ASSERT_TRUE(FindFormResource(u"TEmbeddedForm", data));
  EXPECT_EQ(data, ObjectTextToBinary(text));
}

TEST(FormResourcesTest, ReadFormResourceBuildsTheRoot) {
  // The root exists already, but its child is created from the class name in the stream, so the
  // classes must be registered first.
  RegisterTestClasses();
  TTestForm form(nullptr);
  ReadFormResource(&form, u"TEMBEDDEDFORM");
  EXPECT_EQ(form.Caption.Get(), UnicodeString(u"Embedded"));
  ASSERT_EQ(form.Children.size(), 1u);
  EXPECT_EQ(int(form.Children[0]->Gap), 9);
}

TEST(FormResourcesTest, RegisteredFormIsFoundAndAMissingOneIsAnError) {
  // Static storage keeps the bytes alive after the test ends, because the registration outlives it
  // and was given a raw pointer.
  static const std::vector<uint8_t> bytes = ObjectTextToBinary("object Form1: TTestForm\n  Gap = 8\nend\n");
  RegisterFormResource("TREGISTERED", bytes.data(), bytes.size());
  TTestForm form(nullptr);
  ReadFormResource(&form, u"tregistered");
  EXPECT_EQ(int(form.Gap), 8);
  std::vector<uint8_t> data;
  EXPECT_FALSE(FindFormResource(u"TMISSING", data));
  EXPECT_THROW(ReadFormResource(&form, u"TMISSING"), EResNotFound);
}

// A form file as the IDE writes it, with the resource header before "TPF0", loads as it is.
TEST(FormResourcesTest, FormWithTheResourceHeaderLoads) {
  RegisterTestClasses();
  static const std::vector<uint8_t> bytes =
      WithResourceHeader(ObjectTextToBinary("object Form1: TTestForm\n  Caption = 'Gr'#246#223'e'\n  Gap = 6\nend\n"));
  // Proves the header is there; without it the test would pass on a bare stream.
  ASSERT_EQ(bytes.at(0), 0xFF);
  RegisterFormResource("THEADERED", bytes.data(), bytes.size());
  TTestForm form(nullptr);
  ReadFormResource(&form, u"THEADERED");
  EXPECT_EQ(int(form.Gap), 6);
  EXPECT_EQ(form.Caption.Get(), UnicodeString(u"Gr\u00f6\u00dfe"));
}

// A header that does not fit its stream is refused, saying what is wrong and where.
TEST(FormResourcesTest, FalseResourceHeaderIsRefused) {
  const std::vector<uint8_t> good = WithResourceHeader(ObjectTextToBinary("object Form1: TForm1\nend\n"));
  ASSERT_EQ(ObjectBinaryToText(good), "object Form1: TForm1\nend\n");
  struct Case {
    size_t at;
    uint8_t value;
    const char* says;
  };
  // The name starts at byte 3, so byte 8 is the last letter of TFORM1. The size is little-endian
  // from byte 12: 19 with its third byte set to 1 becomes 65536 + 19 = 65555.
  const Case cases[] = {
      {1, 0x0B, "type 11, not RCDATA (10) at byte 1"},
      {8, 'X', "names 'TFORMX', not the root's class in upper case ('TFORM1') at byte 3"},
      {12, 0x00, "gives the size 0, but 19 bytes follow it at byte 12"},
      {14, 0x01, "gives the size 65555"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says);
    std::vector<uint8_t> bad = good;
    bad.at(c.at) = c.value;
    try {
      ObjectBinaryToText(bad);
      // Reached only when the damaged stream was converted without an exception.
      ADD_FAILURE() << "accepted";
    } catch (const EReadError& e) {
      EXPECT_NE(e.Message.ToUtf8().find(c.says), std::string::npos) << e.Message.ToUtf8();
    }
  }
  // Cut short inside the header.
  EXPECT_THROW(ObjectBinaryToText({0xFF, 0x0A, 0x00, 'T'}), EReadError);
}
