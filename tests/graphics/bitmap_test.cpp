// Bitmaps: size and canvas, resizing, Assign with copy-on-write, stored form data.
#include <gtest/gtest.h>

#include <memory>

#include "Filer.h"
#include "Graphics.h"
#include "Streams.h"
#include "graphics_fixtures.h"

namespace {

// Reads four bytes, lowest first; the caller makes sure that at + 3 is inside `b`. The last byte
// is widened to unsigned before the shift, because a value of 128 or more shifted by 24 does not
// fit a signed int.
uint32_t LE32At(const std::vector<uint8_t>& b, size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | uint32_t{b[at + 3]} << 24;
}

}  // namespace

TEST(BitmapTest, NewBitmapIsEmptyWithOneCanvasForItsLife) {
  TBitmap bitmap;
  EXPECT_EQ(bitmap.Width, 0);
  EXPECT_EQ(bitmap.Height, 0);
  EXPECT_TRUE(bitmap.Empty);
  EXPECT_EQ(static_cast<HBITMAP>(bitmap.Handle), nullptr);
  // The pointer is kept to show that resizing and emptying never replace the canvas, so callers
  // may hold on to it while the bitmap lives.
  TCanvas* canvas = bitmap.Canvas;
  bitmap.SetSize(10, 5);
  EXPECT_FALSE(bitmap.Empty);
  EXPECT_EQ(static_cast<TCanvas*>(bitmap.Canvas), canvas);
  // One zero dimension is enough to make the bitmap empty, and the other keeps its value.
  bitmap.Width = 0;
  EXPECT_TRUE(bitmap.Empty);
  EXPECT_EQ(bitmap.Height, 5);
  EXPECT_EQ(static_cast<TCanvas*>(bitmap.Canvas), canvas);
  // Negative sizes are taken as 0 instead of failing.
  bitmap.SetSize(-4, -1);
  EXPECT_EQ(bitmap.Width, 0);
  EXPECT_EQ(bitmap.Height, 0);
}

TEST(BitmapTest, ResizeKeepsTheTopLeftAndPaintsNewAreaWhite) {
  auto bitmap = FilledBitmap(4, 4, clRed);
  bitmap->Canvas->Pixels[0][0] = clBlue;
  // Wider and shorter in one call: columns 4 and 5 are new and row 3 is lost.
  bitmap->SetSize(6, 3);
  EXPECT_EQ(PixelAt(*bitmap, 0, 0), clBlue);
  EXPECT_EQ(PixelAt(*bitmap, 3, 2), clRed);
  EXPECT_EQ(PixelAt(*bitmap, 4, 0), clWhite);
  EXPECT_EQ(PixelAt(*bitmap, 5, 2), clWhite);
  // Row 3 now lies outside the bitmap, which reads as -1.
  EXPECT_EQ(PixelAt(*bitmap, 0, 3), TColor(-1));
  // Growing again gives fresh white rows; the red that was cut off does not return.
  bitmap->Height = 5;
  EXPECT_EQ(PixelAt(*bitmap, 2, 2), clRed);
  EXPECT_EQ(PixelAt(*bitmap, 2, 4), clWhite);
}

TEST(BitmapTest, ResizeNotifiesAndDrawingNotifies) {
  TBitmap bitmap;
  int changes = 0;
  bitmap.OnChange = [&](TObject* sender) {
    EXPECT_EQ(sender, &bitmap);
    ++changes;
  };
  bitmap.SetSize(3, 3);
  EXPECT_EQ(changes, 1);
  bitmap.Canvas->FillRect(TRect(0, 0, 1, 1));
  EXPECT_EQ(changes, 2);
  // Setting the size it already has is no change, so the handler is not called.
  bitmap.SetSize(3, 3);
  EXPECT_EQ(changes, 2);
}

TEST(BitmapTest, AssignSharesTheImageUntilEitherSideDrawsOnIt) {
  // Both directions are tried, since a write to the source must leave the copy alone just as a
  // write to the copy must leave the source alone.
  for (bool draw_on_copy : {true, false}) {
    auto source = FilledBitmap(5, 5, clRed);
    int before = LiveGdiObjects();
    TBitmap copy;
    copy.Assign(source.get());
    // An upper bound rather than equality: the count may fall during the assignment, but a new
    // image would raise it.
    EXPECT_LE(LiveGdiObjects(), before) << "the copy holds no image of its own yet";
    EXPECT_EQ(copy.Width, 5);
    EXPECT_EQ(copy.Height, 5);
    TBitmap& drawn = draw_on_copy ? copy : *source;
    TBitmap& other = draw_on_copy ? *source : copy;
    // The first write while the image is shared: the drawn side must get its own image before the
    // pixel changes.
    drawn.Canvas->Pixels[2][2] = clBlue;
    EXPECT_EQ(PixelAt(drawn, 2, 2), clBlue);
    EXPECT_EQ(PixelAt(other, 2, 2), clRed) << (draw_on_copy ? "copy drawn" : "source drawn");
    EXPECT_EQ(PixelAt(other, 4, 4), clRed);
    EXPECT_EQ(PixelAt(drawn, 4, 4), clRed);
  }
}

TEST(BitmapTest, ResizingASharedImageLeavesTheOtherBitmapAlone) {
  auto source = FilledBitmap(4, 4, clRed);
  TBitmap copy;
  copy.Assign(source.get());
  // Grows one way and shrinks the other, so a resize done in place on the shared image would show
  // in the source's size or pixels.
  copy.SetSize(8, 2);
  EXPECT_EQ(source->Width, 4);
  EXPECT_EQ(source->Height, 4);
  EXPECT_EQ(PixelAt(*source, 3, 3), clRed);
  EXPECT_EQ(PixelAt(copy, 3, 1), clRed);
  EXPECT_EQ(PixelAt(copy, 5, 1), clWhite);
}

TEST(BitmapTest, AssignNullEmptiesAndOtherClassesAreRefused) {
  auto bitmap = FilledBitmap(3, 3, clRed);
  // Assigning a bitmap to itself must keep the image, so the old one can't be dropped before the
  // new one is taken.
  bitmap->Assign(bitmap.get());
  EXPECT_EQ(PixelAt(*bitmap, 1, 1), clRed);
  TFont font;
  EXPECT_THROW(bitmap->Assign(&font), EConvertError);
  bitmap->Assign(nullptr);
  EXPECT_TRUE(bitmap->Empty);
}

TEST(BitmapTest, HandleIsTheBitmapsOwnDibSection) {
  auto source = FilledBitmap(3, 2, clRed);
  TBitmap copy;
  copy.Assign(source.get());
  // Asking for the handle ends the sharing, because the caller can draw through it without the
  // bitmap knowing.
  HBITMAP handle = copy.Handle;
  ASSERT_NE(handle, nullptr);
  EXPECT_NE(handle, static_cast<HBITMAP>(source->Handle));
  DIBSECTION ds{};
  // GetObjectW fills a whole DIBSECTION only for a DIB section; for other bitmaps it returns the
  // smaller size of a BITMAP.
  ASSERT_EQ(GetObjectW(handle, sizeof(ds), &ds), static_cast<int>(sizeof(ds)));
  EXPECT_EQ(ds.dsBm.bmWidth, 3);
  EXPECT_EQ(ds.dsBm.bmHeight, 2);
  EXPECT_EQ(ds.dsBm.bmBitsPixel, 32);
  // The canvas still draws after the handle was handed out.
  copy.Canvas->Pixels[0][0] = clBlue;
  EXPECT_EQ(PixelAt(copy, 0, 0), clBlue);
}

TEST(BitmapTest, StoredAsDataLengthThenBmpFile) {
  auto bitmap = FilledBitmap(3, 2, clTeal);
  // The index order is column, then row: this is x 2, y 1, the last pixel of the 3 x 2 image.
  bitmap->Canvas->Pixels[2][1] = clYellow;
  TCapturingFiler filer;
  bitmap->DefineProperties(&filer);
  EXPECT_EQ(filer.Name, "Data");
  EXPECT_TRUE(filer.HasData);
  TMemoryStream data;
  filer.Write(data);
  const std::vector<uint8_t>& bytes = data.Bytes();
  // Four bytes of length and 54 of BMP headers. The assert also guards the fixed positions read
  // below.
  ASSERT_GT(bytes.size(), 4u + 54u);
  // The length counts the BMP file that follows and not its own four bytes.
  EXPECT_EQ(LE32At(bytes, 0), bytes.size() - 4);
  EXPECT_EQ(bytes[4], 'B');
  EXPECT_EQ(bytes[5], 'M');

  TBitmap loaded;
  TCapturingFiler reader;
  // An empty bitmap has nothing to write but still registers its reader, which the load below
  // relies on.
  loaded.DefineProperties(&reader);
  EXPECT_FALSE(reader.HasData) << "an empty bitmap stores nothing";
  // Writing left the stream at its end, so it is rewound before reading.
  data.Position = 0;
  reader.Read(data);
  EXPECT_EQ(loaded.Width, 3);
  EXPECT_EQ(loaded.Height, 2);
  EXPECT_EQ(PixelAt(loaded, 0, 0), clTeal);
  EXPECT_EQ(PixelAt(loaded, 2, 1), clYellow);
  // The reader takes exactly its own bytes, so whatever follows in a form's data would be read
  // from the right place.
  EXPECT_EQ(data.Position, static_cast<int64_t>(bytes.size()));
}

TEST(BitmapTest, StoredDataWithAWrongLengthIsRefused) {
  auto bitmap = FilledBitmap(2, 2, clRed);
  TCapturingFiler filer;
  bitmap->DefineProperties(&filer);
  TMemoryStream data;
  filer.Write(data);
  std::vector<uint8_t> bytes = data.Bytes();
  // The first length counts its own four bytes too and so asks for four more than follow; the
  // second, 10, is too short for the 54 bytes of headers.
  for (uint32_t length : {uint32_t(bytes.size()), 10u}) {
    std::vector<uint8_t> bad = bytes;
    // Overwrites the prefix lowest byte first, the order in which LE32At reads it.
    for (int i = 0; i < 4; ++i) bad[i] = static_cast<uint8_t>(length >> (8 * i));
    TMemoryStream stream(bad);
    TBitmap loaded;
    // The filer that wrote the data is used again; defining the properties anew points its reader
    // at `loaded`.
    loaded.DefineProperties(&filer);
    EXPECT_THROW(filer.Read(stream), EInvalidGraphic) << length;
  }
}
