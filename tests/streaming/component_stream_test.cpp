// Component trees written as forms and read back into a root.
#include <gtest/gtest.h>

#include "FormText.h"
#include "test_classes.h"

namespace {

// Streams small component trees to binary and reads them back into a fresh root, checking which
// properties are stored and how they are restored. Write turns a root into bytes and Read fills a
// root the caller has already constructed, so a round trip is Write on one form, then Read on
// another. SampleTree supplies the populated form for the tests of output and rebuilding; the
// remaining tests set a few properties by hand or start from form text converted to binary.
class ComponentStreamTest : public ::testing::Test {
 protected:
  // Runs before each test, so in a process running several tests the registration is repeated and
  // has to tolerate that.
  void SetUp() override { RegisterTestClasses(); }

  static std::vector<uint8_t> Write(TComponent* root) {
    TMemoryStream stream;
    WriteComponent(stream, root);
    return stream.Bytes();
  }
  // The root must exist beforehand and keeps its identity; only the components below it are
  // created by the read.
  static void Read(const std::vector<uint8_t>& binary, TComponent* root) {
    TMemoryStream stream(binary);
    ReadComponent(stream, root);
  }
};

// A form with a child holding a value of every kind, and a grandchild.
struct SampleTree {
  // Declared first because members are initialized in declaration order, and both boxes take the
  // form's address as their owner.
  TTestForm form{nullptr};
  TTestBox* panel = new TTestBox(&form);
  TTestBox* inner = new TTestBox(&form);

  SampleTree() {
    form.Name = u"Form1";
    form.Caption = u"Main";
    form.Big = 0;
    panel->Name = u"Panel1";
    panel->SetParentComponent(&form);
    panel->Gap = 6;
    // Outside the 32-bit range, so the value needs the Int64 encoding.
    panel->Big = -5000000000;
    panel->Level = 200;
    panel->Kind = tkGamma;
    panel->Enabled = false;
    panel->Flags = TTestFlags{tfOne, tfThree};
    panel->Ratio = 0.1;
    panel->Scale = 1.5f;
    // Covers both escapes of the text format: the apostrophe becomes #39 and U+20AC becomes #8364.
    panel->Caption = u"It's \u20AC 5";
    panel->Color = tcSystem;
    panel->Partner = inner;  // a component stored after this one
    panel->Style->Height = -11;
    panel->Style->Face = u"Tahoma";
    panel->Style->Flags = TTestFlags{tfTwo};
    panel->Style->Data = {0x00, 0x0A, 0xFF};
    // The lookup result is dereferenced unchecked, so FormPing must stay a published method of the
    // form's class. The stream holds only the method's name.
    panel->OnPing = TNotifyEvent::FromMethod(&form, *FindPublishedMethod(form.ClassInfo(), "FormPing"));
    inner->Name = u"Inner";
    // Owner and parent differ here: the form owns Inner, but nesting in the stream follows the
    // parent, so Inner is written inside Panel1.
    inner->SetParentComponent(panel);
    inner->Color = tcRed;
    inner->Big = 1;
  }
};

}  // namespace

TEST_F(ComponentStreamTest, WritesOnlyWhatDiffersFromTheDefaults) {
  SampleTree tree;
  // Comparing as text makes a mismatch readable. Properties come in a fixed order, not that of
  // assignment: Caption was set before Big on the form, yet follows it.
  EXPECT_EQ(ObjectBinaryToText(Write(&tree.form)),
            "object Form1: TTestForm\n"
            "  Gap = 5\n"               // constructor value 5, declared default 4
            "  Big = 0\n"               // no declared default: always written
            "  Caption = 'Main'\n"
            "  Style.Height = 0\n"      // no declared default
            "  object Panel1: TTestBox\n"
            "    Gap = 6\n"
            "    Big = -5000000000\n"
            "    Level = 200\n"
            "    Kind = tkGamma\n"
            "    Enabled = False\n"
            "    Flags = [tfOne, tfThree]\n"
            "    Ratio = 0.100000000000000000\n"
            "    Scale = 1.5s\n"
            "    Caption = 'It'#39's '#8364' 5'\n"
            "    Color = tcSystem\n"
            "    Partner = Inner\n"
            "    Style.Height = -11\n"
            "    Style.Face = 'Tahoma'\n"
            "    Style.Flags = [tfTwo]\n"
            "    Style.Data = {000AFF}\n"
            "    OnPing = FormPing\n"
            "    object Inner: TTestBox\n"
            "      Gap = 5\n"
            "      Big = 1\n"
            "      Color = tcRed\n"
            "      Style.Height = 0\n"
            "    end\n"
            "  end\n"
            "end\n");
}

TEST_F(ComponentStreamTest, ReadingRebuildsTheTree) {
  SampleTree tree;
  std::vector<uint8_t> binary = Write(&tree.form);

  TTestForm form(nullptr);
  Read(binary, &form);
  EXPECT_EQ(form.Name.Get(), UnicodeString(u"Form1"));
  EXPECT_EQ(form.Caption.Get(), UnicodeString(u"Main"));
  // Two owned components but one child, since Inner's parent is the panel. These are ASSERTs
  // because Children[0] is indexed next.
  ASSERT_EQ(form.ComponentCount(), 2);
  ASSERT_EQ(form.Children.size(), 1u);
  TTestBox* panel = form.Children[0];
  EXPECT_EQ(panel->GetOwner(), &form);
  EXPECT_EQ(panel->Name.Get(), UnicodeString(u"Panel1"));
  EXPECT_EQ(int(panel->Gap), 6);
  EXPECT_EQ(panel->Big.Get(), -5000000000);
  EXPECT_EQ(panel->Level.Get(), 200);
  EXPECT_EQ(panel->Kind.Get(), tkGamma);
  EXPECT_FALSE(panel->Enabled.Get());
  // The outer parentheses keep the macro from splitting its argument at the comma inside the
  // braces.
  EXPECT_TRUE(panel->Flags.Get() == (TTestFlags{tfOne, tfThree}));
  EXPECT_EQ(panel->Ratio.Get(), 0.1);
  EXPECT_EQ(panel->Scale.Get(), 1.5f);
  EXPECT_EQ(panel->Caption.Get(), UnicodeString(u"It's \u20AC 5"));
  EXPECT_EQ(panel->Color.Get(), tcSystem);
  EXPECT_EQ(panel->Style->Height.Get(), -11);
  EXPECT_EQ(panel->Style->Face.Get(), UnicodeString(u"Tahoma"));
  EXPECT_TRUE(panel->Style->Flags.Get() == TTestFlags{tfTwo});
  EXPECT_EQ(panel->Style->Data, (std::vector<uint8_t>{0x00, 0x0A, 0xFF}));
  ASSERT_EQ(panel->Children.size(), 1u);
  TTestBox* inner = panel->Children[0];
  EXPECT_EQ(inner->Name.Get(), UnicodeString(u"Inner"));
  EXPECT_EQ(inner->Color.Get(), tcRed);
  // Partner is stored as the name Inner, which appears before that component does, so the link can
  // only be completed once Inner has been read.
  EXPECT_EQ(panel->Partner.Get(), inner);

  // Firing the event shows that the stored name was bound to the new form, not to the one in tree.
  panel->OnPing(panel);
  EXPECT_EQ(form.LastPing, panel);

  // Loaded ran once on every component read, still inside the load; then the load is over.
  for (TTestBox* c : {static_cast<TTestBox*>(&form), panel, inner}) {
    EXPECT_EQ(c->LoadedCalls, 1);
    EXPECT_TRUE(c->LoadingAtLoaded);
    EXPECT_FALSE(c->ComponentState.Contains(csLoading));
    EXPECT_FALSE(c->ComponentState.Contains(csReading));
  }
  EXPECT_TRUE(inner->LoadingAtParent);

  // Written again, the tree gives the same bytes; so does the trip through text.
  EXPECT_EQ(Write(&form), binary);
  EXPECT_EQ(ObjectTextToBinary(ObjectBinaryToText(binary)), binary);
}

// A stored value equal to the declared default is not written, so the component keeps what
// its constructor set.
TEST_F(ComponentStreamTest, DefaultValueRule) {
  struct Case {
    int stored;
    int loaded;
  };
  // Stored 4 equals the declared default, is left out, and the target keeps its constructor's 5.
  // Stored 6 is written and read as 6. Stored 5 is written too, because the comparison is with 4,
  // not with the constructor value.
  for (Case c : {Case{4, 5}, Case{6, 6}, Case{5, 5}}) {
    TTestForm source(nullptr);
    source.Gap = c.stored;
    TTestForm target(nullptr);
    Read(Write(&source), &target);
    EXPECT_EQ(int(target.Gap), c.loaded) << "stored " << c.stored;
  }
}

TEST_F(ComponentStreamTest, LoadingSetsOnlyStoredProperties) {
  TTestForm form(nullptr);
  // Both values are set before the read and are absent from the text, so a reader that reset
  // missing properties would fail here.
  form.Kind = tkBeta;
  form.Caption = u"kept";
  Read(ObjectTextToBinary("object Form1: TTestForm\n  Gap = 7\nend\n"), &form);
  EXPECT_EQ(int(form.Gap), 7);
  EXPECT_EQ(form.Kind.Get(), tkBeta);
  EXPECT_EQ(form.Caption.Get(), UnicodeString(u"kept"));
}

TEST_F(ComponentStreamTest, ReadsIntegersFromAnyEncodingThatFits) {
  TTestForm form(nullptr);
  // Level = 255 exceeds Int8 and arrives as Int16; Ratio gets an integer where a float is
  // expected; Color gets the number $FF instead of the identifier tcRed. Partner names the root
  // itself, whose name comes from this same stream.
  Read(ObjectTextToBinary("object Form1: TTestForm\n  Level = 255\n  Big = -9223372036854775808\n"
                          "  Ratio = 3\n  Color = $FF\n  Partner = Form1\n  OnPing = nil\nend\n"),
       &form);
  EXPECT_EQ(form.Level.Get(), 255);
  EXPECT_EQ(form.Big.Get(), INT64_MIN);
  EXPECT_EQ(form.Ratio.Get(), 3.0);
  EXPECT_EQ(form.Color.Get(), tcRed);
  EXPECT_EQ(form.Partner.Get(), &form);
}
