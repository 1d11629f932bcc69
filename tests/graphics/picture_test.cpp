// Pictures: the bitmap made on demand, copies, change notification, files and stored data.
#include <gtest/gtest.h>

#include <filesystem>

#include "Filer.h"
#include "Graphics.h"
#include "Streams.h"
#include "graphics_fixtures.h"

// Checks that a picture owns its graphic and passes on that graphic's changes, files and stored
// data. Reading Bitmap on an empty picture creates the bitmap, and later reads return the same
// one. Graphics written to a picture are copied, so drawing on the source or on another picture
// must not show through. For stored data, DefineProperties hands the filer a pair of callbacks,
// which the test then runs on a memory stream.
TEST(PictureTest, BitmapIsMadeEmptyOnFirstReadAndKept) {
  TPicture picture;
  EXPECT_EQ(static_cast<TGraphic*>(picture.Graphic), nullptr);
  TBitmap* bitmap = picture.Bitmap;
  ASSERT_NE(bitmap, nullptr);
  EXPECT_TRUE(bitmap->Empty);
  EXPECT_EQ(static_cast<TBitmap*>(picture.Bitmap), bitmap);
  EXPECT_EQ(static_cast<TGraphic*>(picture.Graphic), bitmap);
  bitmap->SetSize(7, 3);
  EXPECT_EQ(picture.Width, 7);
  EXPECT_EQ(picture.Height, 3);
}

TEST(PictureTest, DrawingOnTheBitmapNotifiesThePicture) {
  TPicture picture;
  int changes = 0;
  picture.OnChange = [&](TObject* sender) {
    // The sender is the picture, not the bitmap that was drawn on.
    EXPECT_EQ(sender, &picture);
    ++changes;
  };
  TBitmap* bitmap = picture.Bitmap;
  bitmap->SetSize(4, 4);
  bitmap->Canvas->FillRect(TRect(0, 0, 4, 4));
  // One for SetSize and one for FillRect.
  EXPECT_EQ(changes, 2);
}

TEST(PictureTest, AssignCopiesTheGraphic) {
  auto red = FilledBitmap(3, 3, clRed);
  TPicture first;
  first.Graphic = red.get();
  red->Canvas->Pixels[0][0] = clBlue;  // the picture holds a copy
  EXPECT_EQ(PixelAt(*first.Bitmap, 0, 0), clRed);

  TPicture second;
  second.Assign(&first);
  second.Bitmap->Canvas->Pixels[1][1] = clLime;
  EXPECT_EQ(PixelAt(*first.Bitmap, 1, 1), clRed);
  EXPECT_EQ(PixelAt(*second.Bitmap, 1, 1), clLime);

  second.Assign(red.get());
  EXPECT_EQ(PixelAt(*second.Bitmap, 0, 0), clBlue);
  // Assigning null empties the picture instead of raising an error.
  second.Assign(nullptr);
  EXPECT_EQ(static_cast<TGraphic*>(second.Graphic), nullptr);
  TFont font;
  EXPECT_THROW(second.Assign(&font), EConvertError);
}

TEST(PictureTest, LoadsBmpFilesAndRefusesOtherExtensions) {
  auto bitmap = FilledBitmap(4, 2, clTeal);
  std::filesystem::path dir = testing::TempDir();
  // The upper-case extension shows that matching ignores case.
  std::string file = (dir / "graphics_picture.BMP").string();
  bitmap->SaveToFile(file);
  TPicture picture;
  picture.LoadFromFile(file);
  std::filesystem::remove(file);
  EXPECT_EQ(picture.Width, 4);
  EXPECT_EQ(PixelAt(*picture.Bitmap, 3, 1), clTeal);

  EXPECT_THROW(picture.LoadFromFile((dir / "picture.png").string()), EInvalidGraphic);
  // The dot belongs to the directory, so this file has no extension.
  EXPECT_THROW(picture.LoadFromFile((dir / "bmp.d" / "picture").string()), EInvalidGraphic);
  // The extension is accepted here, so the failure comes from opening the file.
  EXPECT_THROW(picture.LoadFromFile((dir / "missing.bmp").string()), EFOpenError);
  // Failed loads leave the earlier picture in place.
  EXPECT_EQ(picture.Width, 4);
}

TEST(PictureTest, StoredAsClassNameThenGraphicData) {
  TPicture picture;
  TCapturingFiler filer;
  picture.DefineProperties(&filer);
  EXPECT_EQ(filer.Name, "Data");
  EXPECT_FALSE(filer.HasData);

  picture.Bitmap->Assign(FilledBitmap(2, 3, clMaroon).get());
  picture.DefineProperties(&filer);
  EXPECT_TRUE(filer.HasData);
  TMemoryStream data;
  filer.Write(data);
  const std::vector<uint8_t>& bytes = data.Bytes();
  ASSERT_GT(bytes.size(), 8u);
  // The length byte 7 and the seven letters of TBitmap make the 8 bytes compared.
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 8), "\x07TBitmap");

  TPicture loaded;
  // Replaces the filer's callbacks, so Read below fills this picture and not the first one.
  loaded.DefineProperties(&filer);
  data.Position = 0;
  filer.Read(data);
  EXPECT_EQ(loaded.Width, 2);
  EXPECT_EQ(loaded.Height, 3);
  EXPECT_EQ(PixelAt(*loaded.Bitmap, 1, 2), clMaroon);

  // A well-formed length and name, but of a class that the picture does not know.
  std::vector<uint8_t> unknown = {5, 'T', 'I', 'c', 'o', 'n', 0, 0, 0, 0};
  TMemoryStream stream(unknown);
  EXPECT_THROW(filer.Read(stream), EInvalidGraphic);
}
