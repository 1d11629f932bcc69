// Bad form streams: each is refused with an EReadError saying what and where, and leaves no
// component of its own behind.
#include <gtest/gtest.h>

#include <random>

#include "FormText.h"
#include "bytes.h"
#include "test_classes.h"

namespace {

// Each test feeds form bytes to ReadError or ObjectBinaryToText, mostly built from text with
// ObjectTextToBinary, or by hand with Bytes where the text syntax can't express the damage.
class ComponentErrorsTest : public ::testing::Test {
 protected:
  // Runs before each test in the fixture, so when the tests share a process the registration is
  // repeated and has to tolerate that.
  void SetUp() override { RegisterTestClasses(); }
};

// Reads `binary` into a fresh form; returns the error message ("" when it was accepted).
std::string ReadError(const std::vector<uint8_t>& binary) {
  TTestForm form(nullptr);
  TMemoryStream stream(binary);
  // Only EReadError counts as a refusal. Any other exception escapes from here and fails the
  // calling test.
  try {
    ReadComponent(stream, &form);
  } catch (const EReadError& e) {
    // The form is still alive here, so these checks see whatever the failed read left in it. They
    // are EXPECT, not ASSERT, because a function that returns a value can't use ASSERT.
    EXPECT_EQ(form.ComponentCount(), 0) << "components left behind";
    EXPECT_TRUE(form.Children.empty());
    EXPECT_FALSE(form.ComponentState.Contains(csLoading));
    EXPECT_EQ(form.LoadedCalls, 0);
    return e.Message.ToUtf8();
  }
  return "";
}

// The body must bring its own indentation and line ends, as in "  Gap = 5\n", since it is pasted
// in unchanged.
std::string Form(const std::string& body) {
  return "object Form1: TTestForm\n" + body + "end\n";
}

// Must stay a form that ReadError accepts, because the truncation test asserts that before cutting
// it. Partner names Inner before Inner appears in the stream, so the reference can't be resolved
// at the point where it is read.
const char* const kValidForm =
    "object Form1: TTestForm\n"
    "  Caption = 'Main'\n"
    "  object Panel1: TTestBox\n"
    "    Ratio = 0.5\n"
    "    Flags = [tfOne]\n"
    "    Partner = Inner\n"
    "    Style.Data = {\n"
    "      0102}\n"
    "    OnPing = FormPing\n"
    "    object Inner: TTestBox\n"
    "      Caption = 'x'\n"
    "    end\n"
    "  end\n"
    "end\n";

}  // namespace

TEST_F(ComponentErrorsTest, EveryTruncationIsRefused) {
  std::vector<uint8_t> binary = ObjectTextToBinary(kValidForm);
  // Shows that the whole stream loads, so a refusal below is due to the cut alone.
  ASSERT_EQ(ReadError(binary), "");
  // Runs from the empty stream up to one missing only its last byte, the terminator of the root's
  // child list.
  for (size_t size = 0; size < binary.size(); ++size) {
    std::vector<uint8_t> cut(binary.begin(), binary.begin() + static_cast<ptrdiff_t>(size));
    SCOPED_TRACE(size);
    EXPECT_NE(ReadError(cut), "");
    EXPECT_THROW(ObjectBinaryToText(cut), EReadError);
  }
}

TEST_F(ComponentErrorsTest, BadValuesNameThePropertyAndPlace) {
  struct Case {
    std::string text;
    // Every part listed must occur somewhere in the message; their order doesn't matter.
    std::vector<std::string> says;
  };
  // The 24 in the first case is the zero-based offset of the value: 4 signature bytes, 10 for the
  // class name with its length, 6 for Form1 and 4 for Gap. Renaming the form or its class shifts
  // it.
  const Case cases[] = {
      {Form("  Gap = 'five'\n"), {"Form1.Gap", "Expected an integer", "byte 24"}},
      {Form("  Gap = 5000000000\n"), {"Form1.Gap", "out of range"}},
      {Form("  Level = 256\n"), {"Form1.Level", "out of range"}},
      {Form("  Level = -129\n"), {"Form1.Level", "out of range"}},
      {Form("  Kind = 1\n"), {"Form1.Kind", "identifier"}},
      {Form("  Kind = tkDelta\n"), {"tkDelta is not a value of TTestKind"}},
      {Form("  Enabled = 1\n"), {"Form1.Enabled"}},
      {Form("  Flags = [tfFour]\n"), {"tfFour is not a value of TTestFlag"}},
      {Form("  Flags = tfOne\n"), {"Expected a set"}},
      {Form("  Ratio = 'x'\n"), {"Form1.Ratio", "number"}},
      {Form("  Caption = 5\n"), {"Form1.Caption", "string"}},
      {Form("  Color = tcBlue\n"), {"Unknown identifier tcBlue"}},
      {Form("  Partner = Nobody\n"), {"Form1.Partner", "component Nobody not found"}},
      {Form("  Partner = 5\n"), {"Form1.Partner"}},
      {Form("  Style = Form1\n"), {"Form1.Style", "stored by its own properties"}},
      {Form("  Style.Depth = 1\n"), {"Form1.Style.Depth", "does not exist in TTestStyle"}},
      {Form("  Caption.Height = 1\n"), {"Form1.Caption.Height", "does not hold a stored object"}},
      {Form("  Style.Data = 5\n"), {"Form1.Style.Data", "binary"}},
      {Form("  OnPing = FormMissing\n"), {"Form1.OnPing", "Method FormMissing not found in TTestForm"}},
      {Form("  OnPing = FormResize\n"), {"Form1.OnPing", "signature"}},
      {Form("  Width = 1\n"), {"Form1.Width", "does not exist"}},
      {Form("  ChildCount = 1\n"), {"Form1.ChildCount", "read-only"}},
      {Form("  object B: TUnknown\n  end\n"), {"Form1.B", "class TUnknown not found"}},
      {Form("  object B: TTestBox\n  end\n  object B: TTestBox\n  end\n"), {"Form1.B", "already exists"}},
      {Form("  object B: TTestBox\n    Gap = 'x'\n  end\n"), {"Form1.B.Gap"}},
      {Form("  inline B: TTestBox\n  end\n"), {"inline"}},
      {"object Form1: TTestBox\nend\n", {"not a TTestForm"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The conversion runs outside ReadError's try block, so each text must be valid syntax, wrong
    // only once it is read into a form.
    std::string message = ReadError(ObjectTextToBinary(c.text));
    ASSERT_NE(message, "");
    for (const std::string& part : c.says) EXPECT_NE(message.find(part), std::string::npos) << message;
  }
}

TEST_F(ComponentErrorsTest, MalformedBytesAreRefused) {
  // Wraps one raw value as the Caption of a form. The two closing zeros end the property list and
  // the child list, so the value is the only thing wrong.
  auto withValue = [](std::initializer_list<ByteItem> value) {
    std::vector<uint8_t> b = Bytes({"TPF0", Name("TTestForm"), Name("Form1"), Name("Caption")});
    std::vector<uint8_t> v = Bytes(value);
    b.insert(b.end(), v.begin(), v.end());
    b.insert(b.end(), {0x00, 0x00});
    return b;
  };
  struct Case {
    std::vector<uint8_t> binary;
    const char* says;
  };
  const Case cases[] = {
      {Bytes({"TPF1", Name("TTestForm"), Name("Form1"), 0, 0}), "signature"},
      {withValue({0x20}), "Unknown value tag 32"},
      {withValue({0x0C, 0xFF, 0xFF, 0xFF, 0x7F, 'a'}), "runs past the end"},       // LString of 2 GB
      {withValue({0x12, 0x00, 0x00, 0x00, 0x40, 'a', 0}), "runs past the end"},     // WString of 1 G characters
      {withValue({0x14, 0xFF, 0xFF, 0xFF, 0xFF}), "Negative length"},
      {withValue({0x06, 0xFF, 'a'}), "Unexpected end"},                              // short string past the end
      {Bytes({"TPF0", 0xF8, Name("TTestForm"), Name("Form1"), 0, 0}), "Unknown object flags"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says);
    std::string message = ReadError(c.binary);
    EXPECT_NE(message.find(c.says), std::string::npos) << message;
    EXPECT_THROW(ObjectBinaryToText(c.binary), EReadError);
  }
  // A huge binary property must not allocate what it claims.
  std::vector<uint8_t> binary = Bytes({"TPF0", Name("TTestForm"), Name("Form1"), Name("Style.Data"), 0x0A, 0xF0,
                                       0xFF, 0xFF, 0x7F, 0x00, 0x00});
  // The length bytes are little-endian 0x7FFFFFF0, which claims 2147483632 bytes when only two
  // follow.
  EXPECT_NE(ReadError(binary).find("runs past the end"), std::string::npos);
}

TEST_F(ComponentErrorsTest, BinaryToTextRefusesWhatTextCannotHold) {
  // Multi-byte numbers are little-endian: infinity ends in the exponent 0x7FFF, and the unnormal
  // has exponent 0x3FFF with the top mantissa bit clear.
  const std::vector<uint8_t> cases[] = {
      Bytes({"TPF0", Name("T"), Name(""), Name("V"), 0x05, 0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x7F, 0, 0}),  // infinity
      Bytes({"TPF0", Name("T"), Name(""), Name("V"), 0x05, 0, 0, 0, 0, 0, 0, 0, 0x40, 0xFF, 0x3F, 0, 0}),  // unnormal
      Bytes({"TPF0", Name("T"), Name(""), Name("V"), 0x0F, 0, 0, 0xC0, 0x7F, 0, 0}),                         // NaN
      Bytes({"TPF0", Name("T"), Name(""), Name("two words"), 0x09, 0, 0}),
      Bytes({"TPF0", Name("T"), Name(""), Name("V"), 0x07, Name("a b"), 0, 0}),
      Bytes({"TPF0", Name("T x"), Name(""), 0, 0}),
      Bytes({"TPF0", Name("T"), Name(""), Name("V"), 0x00, 0, 0}),  // a property without a value
      Bytes({"TPF0", Name("T"), Name(""), 0, 0, 0}),                // data after the form
  };
  for (const std::vector<uint8_t>& binary : cases) EXPECT_THROW(ObjectBinaryToText(binary), EReadError);
}

TEST_F(ComponentErrorsTest, DeeplyNestedObjectsAreAnErrorNotACrash) {
  std::vector<uint8_t> binary = Bytes({"TPF0", Name("TTestForm"), Name("Form1"), 0x00});
  for (int i = 0; i < 100000; ++i) {
    // The zero ends the child's property list, but its child list is never closed, so each object
    // nests inside the one before. The data also ends unclosed, so the depth limit has to trip
    // before the end is reached.
    std::vector<uint8_t> child = Bytes({Name("TTestBox"), Name(""), 0x00});
    binary.insert(binary.end(), child.begin(), child.end());
  }
  EXPECT_NE(ReadError(binary).find("nested too deeply"), std::string::npos);
}

// Damaged copies of a valid stream are read or refused, never anything worse.
TEST_F(ComponentErrorsTest, DamagedStreamsAreReadOrRefused) {
  const std::vector<uint8_t> valid = ObjectTextToBinary(kValidForm);
  // The fixed seed gives the same damage on every run, so a failure can be reproduced.
  std::mt19937 random(7);
  for (int i = 0; i < 3000; ++i) {
    std::vector<uint8_t> damaged = valid;
    // Changes one to three bytes. A position can repeat or get its old value back, so some copies
    // may still be valid.
    for (int n = 1 + static_cast<int>(random() % 3); n > 0; --n)
      damaged[random() % damaged.size()] = static_cast<uint8_t>(random());
    // The result is ignored because either outcome is fine, but the leftover checks inside
    // ReadError still apply to each refusal.
    ReadError(damaged);
    try {
      ObjectBinaryToText(damaged);
    } catch (const EReadError&) {
    }
  }
}
