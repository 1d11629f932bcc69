// Fonts, colours and bitmaps as a stored form holds them.
#include <gtest/gtest.h>

#include "Filer.h"
#include "FormText.h"
#include "Graphics.h"
#include "Streams.h"
#include "graphics_fixtures.h"

namespace {

// Sends a component with a font, a bitmap and a colour through the stored form and back. The
// component's published table names its three properties; WriteComponent turns them into binary,
// which is converted to text, edited, converted back and read into a second component. Font and
// glyph are members of the component, and their setters copy into them, so a caller keeps its own
// object and the pointers handed out stay the same.
class TSwatch : public TComponent {
  VCL_CLASS_INFO
 public:
  explicit TSwatch(TComponent* owner) : TComponent(owner) {}

 private:
  TFont font_;
  TBitmap glyph_;
  TColor color_ = clBtnFace;
  TFont* GetFont() { return &font_; }
  void SetFont(TFont* font) { font_.Assign(font); }
  TBitmap* GetGlyph() { return &glyph_; }
  void SetGlyph(TBitmap* glyph) { glyph_.Assign(glyph); }

 public:
  TProperty<TSwatch, TFont*, &TSwatch::GetFont, &TSwatch::SetFont> Font{this};
  TProperty<TSwatch, TBitmap*, &TSwatch::GetGlyph, &TSwatch::SetGlyph> Glyph{this};
  TProperty<TSwatch, TColor, &TSwatch::color_, &TSwatch::color_> Color{this};
};

const TClassInfo& TSwatch::StaticClassInfo() {
  // Static because the class information refers to this table for as long as the program runs.
  static const TPropInfo props[] = {
      Published<&TSwatch::Font>("Font"),
      Published<&TSwatch::Glyph>("Glyph"),
      Published<&TSwatch::Color>("Color"),
  };
  static const TClassInfo info{"TSwatch", &TComponent::StaticClassInfo(), props, {}, &CreateComponent<TSwatch>};
  return info;
}

}  // namespace

TEST(StoredFormTest, FontColourAndBitmapGoThroughAStoredForm) {
  TSwatch swatch(nullptr);
  swatch.Name = u"Swatch1";
  // Differs from the starting clBtnFace, so the value checked after loading must come from the
  // stream.
  swatch.Color = clBtnShadow;
  swatch.Glyph->Assign(FilledBitmap(3, 2, clOlive).get());
  TMemoryStream stream;
  WriteComponent(stream, &swatch);
  std::string text = ObjectBinaryToText(stream.Bytes());
  // "Color = clBtnShadow" can only match the swatch's own line, since the font's colour is
  // clWindowText.
  for (const char* line : {"Font.Charset = DEFAULT_CHARSET", "Font.Color = clWindowText", "Font.Height = -11",
                           "Font.Name = 'Tahoma'", "Font.Style = []", "Color = clBtnShadow", "Glyph.Data = {"})
    EXPECT_NE(text.find(line), std::string::npos) << line << " missing from\n" << text;
  EXPECT_EQ(text.find("Font.Orientation"), std::string::npos) << "default values are not stored";

  std::string edited = text;
  // The length 8 covers the six letters and both quotes. If the text were absent, find would give
  // npos and replace would throw.
  edited.replace(edited.find("'Tahoma'"), 8, "'Courier New'");
  edited.replace(edited.find("Font.Style = []"), 15, "Font.Style = [fsBold, fsItalic]");
  TMemoryStream binary(ObjectTextToBinary(edited));
  // Starts with default settings, so the edited font below proves that the text was read.
  TSwatch loaded(nullptr);
  ReadComponent(binary, &loaded);
  EXPECT_EQ(loaded.Font->Name, UnicodeString(u"Courier New"));
  EXPECT_EQ(loaded.Font->Style, (TFontStyles{fsBold, fsItalic}));
  EXPECT_EQ(loaded.Font->Charset, DEFAULT_CHARSET);
  EXPECT_EQ(loaded.Color, clBtnShadow);
  EXPECT_EQ(loaded.Glyph->Width, 3);
  // The last pixel of the 3 by 2 bitmap, which shows that the data arrived to its end.
  EXPECT_EQ(PixelAt(*loaded.Glyph, 2, 1), clOlive);
}
