#pragma once
// Helpers of the graphics tests: bitmaps filled with a colour, the live GDI object count, and
// a filer that catches what an object defines for a stored form.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "Filer.h"
#include "Graphics.h"

#ifdef _WIN32
inline int LiveGdiObjectsOfProcess() { return static_cast<int>(GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS)); }
#else
#include "testing.h"
inline int LiveGdiObjectsOfProcess() { return w32::testing::live_gdi_objects(); }
#endif
// The GDI objects in use: the pens, brushes and fonts kept for reuse are given back first.
inline int LiveGdiObjects() {
  ReleaseKeptGraphicsObjects();
  return LiveGdiObjectsOfProcess();
}

inline std::unique_ptr<TBitmap> FilledBitmap(int width, int height, TColor color) {
  auto bitmap = std::make_unique<TBitmap>();
  bitmap->SetSize(width, height);
  bitmap->Canvas->Brush->Color = color;
  bitmap->Canvas->FillRect(TRect(0, 0, width, height));
  return bitmap;
}

inline TColor PixelAt(TBitmap& bitmap, int x, int y) { return bitmap.Canvas->Pixels[x][y]; }

// Graphics store binary data only.
class TCapturingFiler : public TFiler {
 public:
  void DefineProperty(const char*, std::function<void(TReader&)>, std::function<void(TWriter&)>, bool) override {
    ADD_FAILURE() << "graphics store binary data only";
  }
  void DefineBinaryProperty(const char* name, std::function<void(TStream&)> read, std::function<void(TStream&)> write,
                            bool hasData) override {
    Name = name;
    Read = std::move(read);
    Write = std::move(write);
    HasData = hasData;
  }
  std::string Name;
  std::function<void(TStream&)> Read;
  std::function<void(TStream&)> Write;
  bool HasData = false;
};
