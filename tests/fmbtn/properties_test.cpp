// The published properties: names and order, declared defaults, storage, indexed accessors.
#include <algorithm>
#include <string>
#include <vector>

#include "Filer.h"
#include "FormText.h"
#include "Streams.h"
#include "fmbtn_fixture.h"

namespace {

// Checks the button's published properties through run-time type information and through storage.
// The two name lists fix the published order, and the button's own names also drive the check of
// declared defaults. The storage fixture writes a form with one changed button to text and loads
// that text into a second form, which shows where a declared default and the constructor's value
// differ. Because such a difference changes what a loaded form holds, the defaults and the storage
// cases have to be changed together.
const std::vector<std::string> kOwnNames = {
    "FmPicture",         "FmTextRatCnt",      "FmPreProcess",       "FmWidthOuter",       "FmWidthInner",
    "FmEdgeColorTop",    "FmEdgeColorLeft",   "FmEdgeColorBottom",  "FmEdgeColorRight",   "FmOuterColorTop",
    "FmOuterColorLeft",  "FmOuterColorBottom", "FmOuterColorRight", "FmInnerColorTop",    "FmInnerColorLeft",
    "FmInnerColorBottom", "FmInnerColorRight", "FmGapV",            "FmGapH",             "FmCornerWidth",
    "FmCornerColor",     "Caption",           "FmTextPos",          "FmTextRatAng_Deg",   "FmTextWidth",
    "FmTextHeight",      "FmTextOfxX",        "FmTextOfxY",         "FmTextColor",        "FmLatch",
    "FmBKDwnColor",      "FmBKUpColor",       "FmBkTransparentColor"};

// Order matters: these 38 names must occupy positions 15 to 52 of the published list, between the
// 15 inherited names and the button's own 33.
const std::vector<std::string> kRepublished = {
    "Action",        "Align",          "Anchors",        "BiDiMode",        "Constraints",   "DoubleBuffered",
    "DragCursor",    "DragKind",       "DragMode",       "Enabled",         "Font",          "ParentBiDiMode",
    "ParentDoubleBuffered", "ParentFont", "ParentShowHint", "PopupMenu",    "TabOrder",      "TabStop",
    "Visible",       "OnClick",        "OnContextPopup", "OnDragDrop",      "OnDragOver",    "OnEndDock",
    "OnEndDrag",     "OnEnter",        "OnExit",         "OnKeyDown",       "OnKeyPress",    "OnKeyUp",
    "OnMouseActivate", "OnMouseDown",  "OnMouseEnter",   "OnMouseLeave",    "OnMouseMove",   "OnMouseUp",
    "OnStartDock",   "OnStartDrag"};

TEST(PublishedTest, EightySixNamesInheritedThenRepublishedThenOwn) {
  std::vector<std::string> names;
  for (const TPropInfo* p : GetPropList(TFMBtn::StaticClassInfo())) names.push_back(p->Name);
  // Stops the test on a wrong count, since the fixed offsets below would otherwise slice past the
  // end of a shorter list.
  ASSERT_EQ(names.size(), 86u);
  std::vector<std::string> inherited(names.begin(), names.begin() + 15);
  // The inherited names are sorted before the comparison, so their order among themselves is not
  // checked; the two later groups are compared in order.
  std::sort(inherited.begin(), inherited.end());
  EXPECT_EQ(inherited, (std::vector<std::string>{"AlignWithMargins", "Cursor", "CustomHint", "Height", "HelpContext",
                                                 "HelpKeyword", "HelpType", "Hint", "Left", "Margins", "Name",
                                                 "ParentCustomHint", "Tag", "Top", "Width"}));
  EXPECT_EQ(std::vector<std::string>(names.begin() + 15, names.begin() + 53), kRepublished);
  EXPECT_EQ(std::vector<std::string>(names.begin() + 53, names.end()), kOwnNames);
}

TEST(PublishedTest, DeclaredDefaultsForStorage) {
  for (const std::string& name : kOwnNames) {
    const TPropInfo* p = GetPropInfo(TFMBtn::StaticClassInfo(), name);
    ASSERT_NE(p, nullptr) << name;
    // Zero is the declared default unless a line below overrides it, and nullopt means that none
    // is declared. These are not the constructor's values: the gaps declare 4 but start at 5.
    std::optional<int64_t> expected = 0;
    if (name == "FmGapV" || name == "FmGapH") expected = 4;
    if (name == "FmTextPos") expected = btp_mm;
    if (name == "FmPicture" || name == "Caption" || name == "FmTextRatAng_Deg") expected = std::nullopt;
    EXPECT_EQ(p->Default, expected) << name;
  }
}

// Writes through an index beyond the last side or frame and reads back through the named property
// or another bad index. Index 7 lands on the right side, so a read at 9 finds the same red; frame
// index 5 lands on the inner width.
TEST_F(FmBtnTest, IndexedAccessorsClampTheirIndex) {
  TProbe b(nullptr);
  b.fnSetFmOuterColor(eBtnBev(7), clRed);
  EXPECT_EQ(TColor(b.FmOuterColorRight), clRed);
  EXPECT_EQ(b.fnGetFmOuterColor(eBtnBev(9)), clRed);
  b.fnSetFmInnerColor(eBtnBev(4), clLime);
  EXPECT_EQ(TColor(b.FmInnerColorRight), clLime);
  b.fnSetEdgeColor(eBtnBev(100), clBlue);
  EXPECT_EQ(TColor(b.FmEdgeColorRight), clBlue);
  EXPECT_EQ(b.fnGetEdgeColor(eBtnBev(5)), clBlue);
  b.fnSetFmWidth(eBtnFram(5), 9);
  EXPECT_EQ(int(b.FmWidthInner), 9);
  EXPECT_EQ(b.fnGetFmWidth(eBtnFram(2)), 9);
  // A negative index is taken as the first.
  b.fnSetEdgeColor(eBtnBev(-1), clFuchsia);
  EXPECT_EQ(TColor(b.FmEdgeColorTop), clFuchsia);
  b.fnSetFmWidth(eBtnFram(-7), 4);
  EXPECT_EQ(int(b.FmWidthOuter), 4);
  EXPECT_EQ(b.fnGetFmWidth(eBtnFram(-1)), 4);
}

// A property value as text, for comparing and for messages.
std::string Text(const TValue& v) {
  if (const int64_t* i = std::get_if<int64_t>(&v)) return std::to_string(*i);
  // Doubles come out with six decimals, so 12.5 reads 12.500000 and differences below that
  // precision do not show in a comparison.
  if (const double* d = std::get_if<double>(&v)) return std::to_string(*d);
  if (const UnicodeString* s = std::get_if<UnicodeString>(&v)) return "'" + s->ToUtf8() + "'";
  return "?";
}

// A form holding one button with one property set, stored and loaded again.
class StorageTest : public FmBtnTest {
 protected:
  // This static method hides the base one, so the base set-up must be called explicitly. The class
  // is registered because loading creates the button from the class name in the stored text.
  static void SetUpTestSuite() {
    FmBtnTest::SetUpTestSuite();
    RegisterClass(TFMBtn::StaticClassInfo());
  }

  // Builds a throwaway form, sets one property by name on its button and returns the written form
  // as text. The form owns the button, so both are gone on return. The button's name is what Load
  // searches for.
  std::string Store(const char* name, const TValue& value) {
    TForm source(nullptr);
    source.Name = u"Host";
    auto* b = new TFMBtn(&source);
    b->Name = u"Btn";
    b->Parent = &source;
    SetPropValue(b, name, value);
    TMemoryStream stream;
    WriteComponent(stream, &source);
    return ObjectBinaryToText(std::vector<uint8_t>(stream.Memory(), stream.Memory() + stream.Size));
  }

  // Reads the text into the fixture's form and returns the button found there, or null if there is
  // none of that name and class. Delete the button before loading another, or two controls named
  // Btn would share the form.
  TFMBtn* Load(const std::string& text) {
    TMemoryStream stream(ObjectTextToBinary(text));
    ReadComponent(stream, form);
    return dynamic_cast<TFMBtn*>(form->FindComponent(u"Btn"));
  }
};

// A value equal to its declared default is not written, so the loaded button keeps what its
// constructor gave. A gap of 4 comes back as 5, while a gap of 6 is written and comes back as 6.
TEST_F(StorageTest, AValueEqualToItsDeclaredDefaultComesBackAsTheValueAfterConstruction) {
  struct Case {
    const char* name;
    TValue stored;
    TValue loaded;
  };
  // Negative values such as a corner width of -2 differ from the declared 0 and so survive the
  // trip. FmTextPos is the case where the declared default and the constructor agree, so btp_mm
  // comes back unchanged.
  const Case cases[] = {
      {"FmGapH", int64_t(4), int64_t(5)},
      {"FmGapH", int64_t(6), int64_t(6)},
      {"FmGapV", int64_t(4), int64_t(5)},
      {"FmWidthOuter", int64_t(0), int64_t(1)},
      {"FmWidthInner", int64_t(0), int64_t(1)},
      {"FmCornerWidth", int64_t(0), int64_t(1)},
      {"FmCornerWidth", int64_t(-2), int64_t(-2)},
      {"FmEdgeColorTop", int64_t(0), int64_t(0xC0C0C0)},
      {"FmEdgeColorRight", int64_t(0), int64_t(0x808080)},
      {"FmCornerColor", int64_t(0), int64_t(0x808080)},
      {"FmBKUpColor", int64_t(0), int64_t(clBtnFace)},
      {"FmBKDwnColor", int64_t(0), int64_t(clBtnShadow)},
      {"FmOuterColorLeft", int64_t(clRed), int64_t(clRed)},
      {"FmTextRatCnt", int64_t(0), int64_t(1)},
      {"Caption", UnicodeString(), UnicodeString(u"FmBtn")},
      {"Caption", UnicodeString(u"Go"), UnicodeString(u"Go")},
      {"FmTextPos", int64_t(btp_tl), int64_t(btp_tl)},
      {"FmTextPos", int64_t(btp_mm), int64_t(btp_mm)},
      {"FmTextRatAng_Deg", 12.5, 12.5},
      {"FmTextOfxX", int64_t(-3), int64_t(-3)},
      {"FmLatch", int64_t(1), int64_t(1)},
      {"FmPreProcess", int64_t(1), int64_t(1)},
  };
  for (const Case& c : cases) {
    const std::string text = Store(c.name, c.stored);
    TFMBtn* b = Load(text);
    ASSERT_NE(b, nullptr) << text;
    EXPECT_EQ(Text(GetPropValue(b, c.name)), Text(c.loaded)) << c.name << " in\n" << text;
    // Frees the name Btn on the shared form for the next case.
    delete b;
  }
}

TEST_F(StorageTest, APictureIsStoredAsItsImageAndReadIntoTheControlsBitmap) {
  TBitmap picture;
  picture.Width = 2;
  picture.Height = 1;
  picture.Canvas->Pixels[0][0] = clRed;
  picture.Canvas->Pixels[1][0] = clBlue;
  // The cast to TObject* stores the bitmap's address as an object reference. The local bitmap
  // stays alive until Store has written its image, and the loaded button then holds pixels of its
  // own.
  TFMBtn* b = Load(Store("FmPicture", static_cast<TObject*>(&picture)));
  ASSERT_NE(b, nullptr);
  TBitmap* loaded = b->FmPicture;
  ASSERT_EQ(int(loaded->Width), 2);
  EXPECT_EQ(TColor(loaded->Canvas->Pixels[0][0]), clRed);
  EXPECT_EQ(TColor(loaded->Canvas->Pixels[1][0]), clBlue);
  // With no picture, even the property's name must be missing from the stored text.
  EXPECT_EQ(Store("FmPicture", static_cast<TObject*>(nullptr)).find("FmPicture"), std::string::npos);
}

}  // namespace
