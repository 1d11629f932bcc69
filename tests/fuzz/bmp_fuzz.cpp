// BMP files loaded into a TBitmap: bad input raises EInvalidGraphic and nothing else; a loaded
// picture drawn, saved and loaded again has the same size and pixels, and its bitmaps leave no
// GDI object behind.
#include <string>
#include <vector>

#include "BmpCodec.h"
#include "Graphics.h"
#include "Streams.h"
#include "fuzz_promise.h"
#include "testing.h"

namespace {

std::vector<uint8_t> Save(TBitmap& bitmap) {
  TMemoryStream stream;
  bitmap.SaveToStream(stream);
  return stream.Bytes();
}

void CheckRoundTrip(const std::vector<uint8_t>& file) {
  TBitmap bitmap;
  try {
    TMemoryStream input(file);
    bitmap.LoadFromStream(input);
  } catch (const EInvalidGraphic&) {
    return;
  }
  TMemoryStream original(file);
  const TBmpPixels decoded = ReadBmp(original);

  // Drawn as the button draws its picture: stretched into a small bitmap.
  TBitmap target;
  target.SetSize(8, 8);
  target.Canvas->StretchDraw(TRect(0, 0, 8, 8), &bitmap);

  const std::vector<uint8_t> saved = Save(bitmap);
  TMemoryStream saved_stream(saved);
  const TBmpPixels reread = ReadBmp(saved_stream);
  if (reread.width != decoded.width || reread.height != decoded.height || reread.pixels != decoded.pixels)
    BrokenPromise("a saved picture reads back with other pixels");
  TBitmap again;
  TMemoryStream again_stream(saved);
  again.LoadFromStream(again_stream);
  if (again.Width != bitmap.Width || again.Height != bitmap.Height || Save(again) != saved)
    BrokenPromise("a saved picture loads into another bitmap");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) { return 0; }

// Pens, brushes and fonts kept for reuse are not counted as left behind.
int GdiObjectsInUse() {
  ReleaseKeptGraphicsObjects();
  return w32::testing::live_gdi_objects();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const int before = GdiObjectsInUse();
  try {
    CheckRoundTrip(std::vector<uint8_t>(data, data + size));
  } catch (const std::exception& e) {
    BrokenPromise(std::string("a picture raised an undocumented exception: ") + e.what());
  }
  if (GdiObjectsInUse() != before) BrokenPromise("the picture left GDI objects behind");
  return 0;
}
