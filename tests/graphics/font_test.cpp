// Fonts: defaults, the GDI font made from the settings, adopted handles, Assign, published table.
#include <gtest/gtest.h>

#include <memory>

#include "Graphics.h"
#include "graphics_fixtures.h"

namespace {

// Checks fonts, pens and brushes by reading back the GDI object behind their Handle. Settings go
// in through properties, Handle yields an object that matches them, and GetObjectW shows what GDI
// received. Handles made by the tests are also written to fonts, which take them over, share them
// through Assign and free them once no font holds them. The ownership tests compare the live
// object count before and after an inner scope, so the fonts must be destroyed before the second
// count.
LOGFONTW Describe(HFONT font) {
  LOGFONTW lf{};
  EXPECT_EQ(GetObjectW(font, sizeof(lf), &lf), static_cast<int>(sizeof(lf)));
  return lf;
}

// Reads up to the terminating zero, so the record must hold a terminated name; the cast relies on
// 16-bit characters in lfFaceName.
std::u16string FaceName(const LOGFONTW& lf) { return reinterpret_cast<const char16_t*>(lf.lfFaceName); }

// The caller owns the result until it is written to a TFont. The record starts zeroed, which
// leaves a terminator after the five letters of the face name.
HFONT MakeFont(LONG height, LONG width, LONG escapement) {
  LOGFONTW lf{};
  lf.lfHeight = height;
  lf.lfWidth = width;
  lf.lfEscapement = escapement;
  lf.lfWeight = FW_BOLD;
  lf.lfCharSet = ANSI_CHARSET;
  std::u16string face = u"Arial";
  std::copy(face.begin(), face.end(), reinterpret_cast<char16_t*>(lf.lfFaceName));
  return CreateFontIndirectW(&lf);
}

}  // namespace

TEST(FontTest, NewFontIsTheDefaultControlFont) {
  TFont font;
  EXPECT_EQ(font.Name, UnicodeString(u"Tahoma"));
  // A negative height measures the characters without internal leading. At 96 pixels per inch,
  // size 8 is 8 * 96 / 72 = 10.67, rounded to 11.
  EXPECT_EQ(font.Height, -11);
  EXPECT_EQ(font.Size, 8);
  EXPECT_EQ(font.Charset, DEFAULT_CHARSET);
  EXPECT_EQ(font.Color, clWindowText);
  EXPECT_TRUE(TFontStyles(font.Style).Empty());
  EXPECT_EQ(font.Orientation, 0);
}

TEST(FontTest, HandleHasHeightAsSetWidthZeroAndOrientationAsEscapement) {
  TFont font;
  LOGFONTW lf = Describe(font.Handle);
  EXPECT_EQ(lf.lfHeight, -11);
  EXPECT_EQ(lf.lfWidth, 0);
  EXPECT_EQ(lf.lfEscapement, 0);
  EXPECT_EQ(lf.lfOrientation, 0);
  EXPECT_EQ(lf.lfCharSet, DEFAULT_CHARSET);
  EXPECT_EQ(FaceName(lf), u"Tahoma");

  font.Height = 20;
  // Tenths of a degree, so 450 is 45 degrees. Escapement and orientation must both receive it.
  font.Orientation = 450;
  font.Style = TFontStyles{fsBold, fsItalic};
  lf = Describe(font.Handle);
  EXPECT_EQ(lf.lfHeight, 20);
  EXPECT_EQ(lf.lfWidth, 0);
  EXPECT_EQ(lf.lfEscapement, 450);
  EXPECT_EQ(lf.lfOrientation, 450);
  EXPECT_EQ(lf.lfWeight, FW_BOLD);
  EXPECT_TRUE(lf.lfItalic);
  EXPECT_FALSE(lf.lfUnderline);
}

TEST(FontTest, LongNamesAreCutToWhatTheRecordHolds) {
  TFont font;
  std::u16string name(40, u'x');
  font.Name = UnicodeString(name);
  // lfFaceName has room for 32 characters including the terminator, so 31 of the 40 remain.
  EXPECT_EQ(FaceName(Describe(font.Handle)), name.substr(0, 31));
  // A short name after a long one shows that no tail of the earlier name is left behind.
  font.Name = u"Ab";
  EXPECT_EQ(FaceName(Describe(font.Handle)), u"Ab");
}

TEST(FontTest, SizeAndHeightConvertAtNinetySixPixelsPerInch) {
  TFont font;
  font.Size = 12;
  // 12 * 96 / 72 = 16, negative because Size speaks of character height.
  EXPECT_EQ(font.Height, -16);
  font.Height = -13;
  // 13 * 72 / 96 = 9.75, which rounds to 10 where truncation would give 9.
  EXPECT_EQ(font.Size, 10);
}

TEST(FontTest, SettingsThatShapeTheFontMakeANewHandleAndColorDoesNot) {
  TFont font;
  HFONT first = font.Handle;
  int changes = 0;
  font.OnChange = [&](TObject*) { ++changes; };
  font.Color = clRed;
  // A GDI font carries no colour, so the handle stays although OnChange is called.
  EXPECT_EQ(font.Handle, first);
  font.Height = -20;
  EXPECT_EQ(Describe(font.Handle).lfHeight, -20);
  font.Height = -20;  // unchanged value: no notification
  // One call for the colour and one for the first height.
  EXPECT_EQ(changes, 2);
}

TEST(FontTest, WrittenHandleIsAdoptedDescribedAndFreedWithTheFont) {
  // The count first releases the objects kept for reuse, so they cannot blur the comparison at the
  // end.
  int before = LiveGdiObjects();
  {
    TFont font;
    HFONT adopted = MakeFont(-30, 7, 300);
    font.Handle = adopted;
    EXPECT_EQ(font.Handle, adopted);
    LOGFONTW lf = Describe(font.Handle);
    EXPECT_EQ(lf.lfWidth, 7);  // the adopted font itself, not one rebuilt from the settings
    EXPECT_EQ(font.Height, -30);
    EXPECT_EQ(font.Orientation, 300);
    EXPECT_EQ(font.Name, UnicodeString(u"Arial"));
    EXPECT_TRUE(TFontStyles(font.Style).Contains(fsBold));
    EXPECT_EQ(font.Charset, ANSI_CHARSET);

    // Adopting another font frees the first.
    font.Handle = MakeFont(-12, 0, 0);
    // GetObjectType gives 0 for a handle that no longer names an object.
    EXPECT_EQ(GetObjectType(adopted), 0u);
  }
  EXPECT_EQ(LiveGdiObjects(), before);
}

TEST(FontTest, WrittenHandleMustBeAFont) {
  TFont font;
  HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
  EXPECT_THROW(font.Handle = reinterpret_cast<HFONT>(brush), EInvalidGraphic);
  EXPECT_EQ(GetObjectType(brush), static_cast<DWORD>(OBJ_BRUSH));  // not taken over
  // The refused assignment leaves ownership with the caller, so the test deletes the brush itself.
  DeleteObject(brush);
  font.Handle = nullptr;  // drops nothing in particular, makes a fresh font on demand
  // Dropping the handle leaves the settings alone: the new font has the default height again.
  EXPECT_EQ(Describe(font.Handle).lfHeight, -11);
}

TEST(FontTest, AssignCopiesDescriptionHandleAndColorAndSharesTheHandle) {
  int before = LiveGdiObjects();
  {
    auto source = std::make_unique<TFont>();
    HFONT adopted = MakeFont(-25, 9, 120);
    source->Handle = adopted;
    source->Color = clBlue;
    TFont copy;
    copy.Assign(source.get());
    EXPECT_EQ(copy.Handle, adopted);
    EXPECT_EQ(copy.Color, clBlue);
    EXPECT_EQ(copy.Height, -25);
    EXPECT_EQ(copy.Orientation, 120);
    // Destroying the source first shows that the shared handle lives until its last holder goes.
    source.reset();
    EXPECT_EQ(GetObjectType(adopted), static_cast<DWORD>(OBJ_FONT));  // still held by the copy
    EXPECT_EQ(Describe(copy.Handle).lfWidth, 9);
  }
  EXPECT_EQ(LiveGdiObjects(), before);
}

TEST(FontTest, AssignFromAnotherClassIsAConvertError) {
  TFont font;
  TPen pen;
  EXPECT_THROW(font.Assign(&pen), EConvertError);
}

TEST(FontTest, PublishedPropertiesForStoredForms) {
  TFont font;
  SetPropValue(&font, "Name", UnicodeString(u"Courier New"));
  SetPropValue(&font, "Height", int64_t{-13});
  SetPropValue(&font, "Color", int64_t{clBtnText});
  // A set travels as an integer bit mask, which Bits() supplies.
  SetPropValue(&font, "Style", static_cast<int64_t>(TFontStyles{fsUnderline}.Bits()));
  EXPECT_EQ(font.Name, UnicodeString(u"Courier New"));
  EXPECT_EQ(font.Height, -13);
  EXPECT_EQ(font.Color, clBtnText);
  EXPECT_TRUE(TFontStyles(font.Style).Contains(fsUnderline));

  const TPropInfo* charset = GetPropInfo(TFont::StaticClassInfo(), "Charset");
  ASSERT_NE(charset, nullptr);
  EXPECT_EQ(charset->Type, TTypeInfoOf<TFontCharset>::Get());
  EXPECT_FALSE(charset->Default.has_value());  // always stored
  const TPropInfo* style = GetPropInfo(TFont::StaticClassInfo(), "Style");
  ASSERT_NE(style, nullptr);
  EXPECT_EQ(style->Type->Kind, TTypeKind::Set);
  // Size is only another view of Height, so the published table carries Height alone.
  EXPECT_EQ(GetPropInfo(TFont::StaticClassInfo(), "Size"), nullptr);
}

TEST(PenTest, NegativeWidthIsIgnoredAndZeroIsKept) {
  TPen pen;
  EXPECT_EQ(pen.Width, 1);
  pen.Width = 3;
  pen.Width = -2;
  EXPECT_EQ(pen.Width, 3);
  pen.Width = 0;
  EXPECT_EQ(pen.Width, 0);
  LOGPEN lp{};
  GetObjectW(pen.Handle, sizeof(lp), &lp);
  // GDI draws a width of 0 as one pixel under any mapping, so zero is a real setting and must
  // reach the pen unchanged.
  EXPECT_EQ(lp.lopnWidth.x, 0);
}

TEST(PenTest, HandleFollowsColorAndStyle) {
  TPen pen;
  pen.Color = clBtnShadow;
  LOGPEN lp{};
  GetObjectW(pen.Handle, sizeof(lp), &lp);
  // The pen holds the resolved RGB value, since GDI does not know the 0xFF000010 form.
  EXPECT_EQ(lp.lopnColor, GetSysColor(COLOR_BTNSHADOW));
  EXPECT_EQ(lp.lopnStyle, static_cast<UINT>(PS_SOLID));
  pen.Style = psClear;
  // The handle is read again because a change of style leads to a different pen.
  GetObjectW(pen.Handle, sizeof(lp), &lp);
  EXPECT_EQ(lp.lopnStyle, static_cast<UINT>(PS_NULL));
}

TEST(BrushTest, ClearStyleMakesANullBrush) {
  TBrush brush;
  LOGBRUSH lb{};
  GetObjectW(brush.Handle, sizeof(lb), &lb);
  EXPECT_EQ(lb.lbStyle, static_cast<UINT>(BS_SOLID));
  // A new brush is solid white.
  EXPECT_EQ(lb.lbColor, 0xFFFFFFu);
  brush.Style = bsClear;
  GetObjectW(brush.Handle, sizeof(lb), &lb);
  EXPECT_EQ(lb.lbStyle, static_cast<UINT>(BS_NULL));
}
