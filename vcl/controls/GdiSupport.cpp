/*
 * Wraps a memory DC and a scratch bitmap so that each destructor undoes the selection and frees
 * its GDI objects.
 */
#include "GdiSupport.h"

#include "System.h"

HBITMAP CreateTopDownDib(int width, int height, void** bits) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  // A negative height puts the top row first in memory: 20 is passed as -20.
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  return CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, bits, nullptr, 0);
}

TMemoryDC::TMemoryDC(HBITMAP bitmap) : dc_(CreateCompatibleDC(nullptr)) {
  if (!dc_) throw EOutOfResources("Out of system resources");
  old_bitmap_ = SelectObject(dc_, bitmap);
}

TMemoryDC::~TMemoryDC() {
  // The caller still owns the bitmap and can delete it or select it elsewhere only once it is out.
  SelectObject(dc_, old_bitmap_);
  DeleteDC(dc_);
}

TScratchBitmap::TScratchBitmap(int width, int height, TKind kind) {
  void* bits = nullptr;
  bitmap_ = kind == Color ? CreateTopDownDib(width, height, &bits) : CreateBitmap(width, height, 1, 1, nullptr);
  if (!bitmap_) throw EOutOfResources("Out of system resources");
  try {
    dc_ = std::make_unique<TMemoryDC>(bitmap_);
  } catch (...) {
    // A constructor that throws gets no destructor call, so the bitmap is freed here.
    DeleteObject(bitmap_);
    throw;
  }
}

TScratchBitmap::~TScratchBitmap() {
  dc_.reset();  // the bitmap leaves the DC before it is deleted
  DeleteObject(bitmap_);
}
