// Loading a stored form: text or binary from the same entry, and read errors that say where
// they are in fields, placed in the text when the form was text.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>

#include "Filer.h"
#include "StoredForm.h"
#include "test_classes.h"

namespace {

// Loads one small form through TStoredForm, whose constructor takes text or binary bytes and whose
// ReadInto fills a root. The tests vary only the Kind value: a valid one must load alike from
// text, binary and binary with a header, and a bad one must raise EReadError with its place in
// separate fields. The expected lines and columns are counted from this text, so changing its
// layout or indentation means changing them too.
const char kKindForm[] =
    "object Form1: TTestForm\n"     // 1
    "  Gap = 6\n"                   // 2
    "  object Box1: TTestBox\n"     // 3
    "    Caption = 'x'\n"           // 4
    "    Kind = %s\n"               // 5
    "  end\n"
    "end\n";

// Puts the value in place of %s and returns the characters without the terminating zero. The
// buffer holds 256 bytes, so a much longer value would be cut off by snprintf.
std::vector<uint8_t> FormWithKind(const char* kind) {
  char text[256];
  std::snprintf(text, sizeof text, kKindForm, kind);
  return std::vector<uint8_t>(text, text + std::strlen(text));
}

}  // namespace

TEST(StoredFormTest, TextAndBinaryWithOrWithoutHeaderLoadAlike) {
  RegisterTestClasses();
  const std::vector<uint8_t> text = FormWithKind("tkBeta");
  const std::vector<uint8_t> binary = ObjectTextToBinary(std::string_view(reinterpret_cast<const char*>(text.data()), text.size()));
  for (const std::vector<uint8_t>& bytes : {text, binary, WithResourceHeader(binary)}) {
    const TStoredForm stored(bytes);
    EXPECT_EQ(stored.IsText(), bytes == text);
    EXPECT_EQ(stored.RootClassName(), "TTestForm");
    TTestForm form(nullptr);
    stored.ReadInto(&form);
    EXPECT_EQ(int(form.Gap), 6);
    ASSERT_EQ(form.Children.size(), 1u);
    EXPECT_EQ(form.Children[0]->Kind.Get(), tkBeta);
  }
  const std::string path = ::testing::TempDir() + "stored_form_test.dfm";
  // The temporary stream is closed at the end of this statement, so the file is complete before
  // FromFile opens it.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(text.data()), std::streamsize(text.size()));
  // The file holds text, yet Binary() must equal the converted form.
  EXPECT_EQ(TStoredForm::FromFile(UnicodeString(path)).Binary(), binary);
  EXPECT_THROW(TStoredForm::FromFile(UnicodeString(path + ".missing")), EFOpenError);
}

// Each kind of error carries its place as fields; the message still says it all.
TEST(StoredFormTest, ReadErrorsCarryTheirPlace) {
  RegisterTestClasses();
  struct Case {
    const char* kind;
    int line, column;
    const char* path;
    bool hasOffset;
    const char* reason;
  };
  const Case cases[] = {
      {"tkNoSuch", 5, 5, "Form1.Box1.Kind", true, "tkNoSuch is not a value of TTestKind"},  // found in the binary
      {"'tkBeta", 5, 19, "Form1.Box1.Kind", false, "Unterminated string"},                   // in the text
      {"[tkBeta", 6, 3, "Form1.Box1.Kind", false, "',' expected"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    try {
      TTestForm form(nullptr);
      // Conversion and reading share one try block, so an error from either step is checked the
      // same way.
      TStoredForm(FormWithKind(c.kind)).ReadInto(&form);
      ADD_FAILURE() << "read";
    } catch (const EReadError& e) {
      EXPECT_EQ(e.Line, c.line);
      EXPECT_EQ(e.Column, c.column);
      EXPECT_EQ(e.ObjectPath, c.path);
      EXPECT_EQ(e.ByteOffset >= 0, c.hasOffset);
      EXPECT_EQ(e.Reason, c.reason);
      EXPECT_NE(e.Message.ToUtf8().find("line " + std::to_string(c.line) + ", column " + std::to_string(c.column)),
                std::string::npos) << e.Message.ToUtf8();
    }
  }
  // Binary: no line, the byte offset of the value.
  const std::vector<uint8_t> text = FormWithKind("tkNoSuch");
  const std::vector<uint8_t> binary = ObjectTextToBinary(std::string_view(reinterpret_cast<const char*>(text.data()), text.size()));
  try {
    TTestForm form(nullptr);
    TStoredForm(binary).ReadInto(&form);
    ADD_FAILURE() << "read";
  } catch (const EReadError& e) {
    EXPECT_EQ(e.Line, 0);
    EXPECT_EQ(e.ObjectPath, "Form1.Box1.Kind");
    // Must hold before the casts below, where a negative offset would turn into a huge unsigned
    // number.
    ASSERT_GE(e.ByteOffset, 0);
    const std::string bytes(binary.begin(), binary.end());
    // The searched bytes are the property as stored: length 4 and Kind, then a type byte, length 8
    // and tkNoSuch. The offset must lie beyond their start.
    EXPECT_GT(size_t(e.ByteOffset), bytes.find("\x04Kind\x07\x08tkNoSuch"));  // in the value
    EXPECT_LE(size_t(e.ByteOffset), bytes.size());
    EXPECT_NE(e.Message.ToUtf8().find("at byte " + std::to_string(e.ByteOffset)), std::string::npos);
  }
}
