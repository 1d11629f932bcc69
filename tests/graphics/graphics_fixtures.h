#pragma once
// Helpers of the graphics tests: bitmaps filled with a colour, and the live GDI object count.
#include <memory>

#include "Graphics.h"

#ifdef _WIN32
inline int LiveGdiObjects() { return static_cast<int>(GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS)); }
#else
#include "target_dc.h"
inline int LiveGdiObjects() { return w32::live_gdi_objects(); }
#endif

inline std::unique_ptr<TBitmap> FilledBitmap(int width, int height, TColor color) {
  auto bitmap = std::make_unique<TBitmap>();
  bitmap->SetSize(width, height);
  bitmap->Canvas->Brush->Color = color;
  bitmap->Canvas->FillRect(TRect(0, 0, width, height));
  return bitmap;
}

inline TColor PixelAt(TBitmap& bitmap, int x, int y) { return bitmap.Canvas->Pixels[x][y]; }
