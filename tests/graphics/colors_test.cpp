// Colour resolution and the identifiers that forms store colours and character sets by.
#include <gtest/gtest.h>

#include "Graphics.h"

// Checks how colours resolve and how colour and charset values map to identifier names and back. A
// system colour goes through ColorToRGB to whatever GetSysColor reports, while a plain colour
// comes out unchanged. The identifier tests fetch the type information once and then run ToIdent
// and FromIdent on it, looking at both the returned flag and the output argument.
TEST(ColorTest, SystemColorsResolveThroughTheSystemAndPlainColorsPassThrough) {
  EXPECT_EQ(ColorToRGB(clBtnFace), 0xF0F0F0u);
  EXPECT_EQ(ColorToRGB(clBtnFace), GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(ColorToRGB(clBtnShadow), GetSysColor(COLOR_BTNSHADOW));
  EXPECT_EQ(ColorToRGB(clWindowText), GetSysColor(COLOR_WINDOWTEXT));
  EXPECT_EQ(ColorToRGB(clGray), 0x808080u);
  EXPECT_EQ(ColorToRGB(TColor(0x123456)), 0x123456u);
}

TEST(ColorTest, ConstantsHaveTheirClassicValues) {
  // The low byte is the index that GetSysColor takes: 0x0F is 15, COLOR_BTNFACE.
  EXPECT_EQ(static_cast<uint32_t>(clBtnFace), 0xFF00000Fu);
  EXPECT_EQ(static_cast<uint32_t>(clBtnShadow), 0xFF000010u);
  EXPECT_EQ(static_cast<uint32_t>(clWindowText), 0xFF000008u);
  EXPECT_EQ(clSilver, 0xC0C0C0);
  // Red sits in the lowest byte, the order of a Win32 COLORREF.
  EXPECT_EQ(clRed, 0x0000FF);
  EXPECT_EQ(clNone, 0x1FFFFFFF);
  EXPECT_EQ(clDefault, 0x20000000);
}

TEST(ColorTest, IdentifiersConvertBothWays) {
  const TTypeInfo* info = TTypeInfoOf<TColor>::Get();
  ASSERT_EQ(info->Kind, TTypeKind::Integer);
  struct Case {
    const char* name;
    TColor color;
  } cases[] = {{"clBlack", clBlack}, {"clWhite", clWhite}, {"clBtnFace", clBtnFace},
               {"clBtnShadow", clBtnShadow}, {"clWindowText", clWindowText}, {"clNone", clNone},
               {"clDefault", clDefault}, {"clSilver", clSilver}};
  for (const Case& c : cases) {
    std::string_view ident;
    ASSERT_TRUE(info->ToIdent(c.color, &ident)) << c.name;
    EXPECT_EQ(ident, c.name);
    int64_t value = 0;
    ASSERT_TRUE(info->FromIdent(c.name, &value)) << c.name;
    EXPECT_EQ(static_cast<TColor>(value), c.color) << c.name;
  }
  std::string_view ident;
  // A colour without a name is reported by false, not by made-up text.
  EXPECT_FALSE(info->ToIdent(0x123456, &ident));
  int64_t value = 0;
  EXPECT_FALSE(info->FromIdent("clNoSuchColor", &value));
  // Lookup by name ignores case.
  EXPECT_TRUE(info->FromIdent("CLBTNFACE", &value));
  EXPECT_EQ(value, clBtnFace);
}

TEST(ColorTest, CharsetIdentifiers) {
  const TTypeInfo* info = TTypeInfoOf<TFontCharset>::Get();
  std::string_view ident;
  ASSERT_TRUE(info->ToIdent(DEFAULT_CHARSET, &ident));
  EXPECT_EQ(ident, "DEFAULT_CHARSET");
  ASSERT_TRUE(info->ToIdent(ANSI_CHARSET, &ident));
  EXPECT_EQ(ident, "ANSI_CHARSET");
  // Starts at -1 so that the 2 checked below must come from FromIdent.
  int64_t value = -1;
  ASSERT_TRUE(info->FromIdent("SYMBOL_CHARSET", &value));
  EXPECT_EQ(value, 2);
  EXPECT_FALSE(info->ToIdent(3, &ident));
}
