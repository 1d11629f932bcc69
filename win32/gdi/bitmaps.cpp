// Bitmap creation: DIB sections, compatible bitmaps and monochrome masks.
#include <cstring>
#include <new>

#include "objects.h"

using namespace w32::gdi;

namespace {

// The largest bitmap this GDI makes; a larger request fails (NULL), as a failed creation does
// on Windows. Under Wine, bitmaps fail from 2^27 pixels on a side, device-dependent ones from
// 2 GiB and DIB sections from 4 GiB of pixels; ours are stricter on size because every pixel
// is stored at 32 bits and committed when the bitmap is made, so a stored form cannot make a
// program allocate gigabytes: 2^26 pixels (256 MiB, 8192 x 8192) at most.
constexpr int64_t kMaxSide = (int64_t{1} << 27) - 1;
constexpr int64_t kMaxPixels = int64_t{1} << 26;

HBITMAP make_bitmap(int width, int height, int bits_per_pixel, bool dib, bool bottom_up) {
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide || int64_t{width} * height > kMaxPixels)
    return nullptr;
  auto b = std::make_unique<Bitmap>();
  b->width = width;
  b->height = height;
  b->bits_per_pixel = bits_per_pixel;
  b->dib = dib;
  b->bottom_up = bottom_up;
  try {
    // New bitmaps are black, as GDI's are.
    b->bits = take_pixel_buffer(static_cast<size_t>(width) * height);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  return static_cast<HBITMAP>(add_object(std::move(b)));
}

// A few freed buffers, at most kPoolPixels in all. A new buffer gets an eighth more room
// than asked for, so that the next size up fits in it too.
constexpr size_t kPoolBuffers = 4;
constexpr size_t kPoolPixels = size_t{1} << 24;
std::vector<uint32_t> pool[kPoolBuffers];

}  // namespace

namespace w32::gdi {

std::vector<uint32_t> take_pixel_buffer(size_t pixels) {
  // The smallest kept buffer that holds `pixels` without wasting more than half of itself.
  std::vector<uint32_t>* best = nullptr;
  for (auto& kept : pool)
    if (kept.capacity() >= pixels && kept.capacity() / 2 <= pixels && (!best || kept.capacity() < best->capacity()))
      best = &kept;
  std::vector<uint32_t> buffer;
  if (best)
    buffer.swap(*best);
  else
    buffer.reserve(pixels + pixels / 8);
  buffer.assign(pixels, 0);
  return buffer;
}

void recycle_pixel_buffer(std::vector<uint32_t>&& buffer) {
  if (buffer.capacity() == 0) return;
  size_t kept_pixels = buffer.capacity();
  std::vector<uint32_t>* slot = nullptr;
  for (auto& kept : pool) {
    kept_pixels += kept.capacity();
    if (kept.capacity() == 0 && !slot) slot = &kept;
  }
  if (slot && kept_pixels <= kPoolPixels) {
    buffer.clear();
    slot->swap(buffer);
  }
  std::vector<uint32_t>().swap(buffer);
}

}  // namespace w32::gdi

HBITMAP CreateDIBSection(HDC, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section,
                         DWORD) {
  if (bits) *bits = nullptr;
  if (!info || usage != DIB_RGB_COLORS || section) return nullptr;
  const BITMAPINFOHEADER& h = info->bmiHeader;
  if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biBitCount != 32 || h.biCompression != BI_RGB ||
      h.biPlanes != 1 || h.biHeight == INT32_MIN)
    return nullptr;
  HBITMAP handle = make_bitmap(h.biWidth, h.biHeight < 0 ? -h.biHeight : h.biHeight, 32, true,
                               h.biHeight > 0);
  if (handle && bits) *bits = find_bitmap(handle)->bits.data();
  return handle;
}

// A bitmap compatible with the DC: monochrome when the DC is a memory DC that still holds a
// monochrome bitmap, as with GDI; a zero size gives the stock 1x1 monochrome bitmap.
HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height) {
  Dc* d = find_dc(dc);
  if (!d || width < 0 || height < 0) return nullptr;
  if (width == 0 || height == 0) return static_cast<HBITMAP>(default_bitmap());
  Bitmap* current = d->target ? nullptr : find_bitmap(d->bitmap);
  int bpp = current && current->monochrome() ? 1 : 32;
  return make_bitmap(width, height, bpp, false, false);
}

// Monochrome rows are word aligned with the leftmost pixel in the high bit, 1 = white;
// 32-bit rows are 0x00RRGGBB pixels.
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bits_per_pixel, const void* bits) {
  if (planes != 1 || (bits_per_pixel != 1 && bits_per_pixel != 32)) return nullptr;
  HBITMAP handle = make_bitmap(width, height, static_cast<int>(bits_per_pixel), false, false);
  if (!handle || !bits) return handle;
  Bitmap& b = *find_bitmap(handle);
  if (bits_per_pixel == 32) {
    std::memcpy(b.bits.data(), bits, b.bits.size() * sizeof(uint32_t));
    for (uint32_t& p : b.bits) p &= 0xFFFFFF;
    return handle;
  }
  const auto* src = static_cast<const uint8_t*>(bits);
  size_t row_bytes = static_cast<size_t>((width + 15) / 16 * 2);
  for (int y = 0; y < height; ++y) {
    const uint8_t* row = src + y * row_bytes;
    uint32_t* out = b.bits.data() + static_cast<size_t>(y) * width;
    for (int x = 0; x < width; ++x)
      out[x] = (row[x >> 3] & (0x80 >> (x & 7))) ? 0xFFFFFF : 0;
  }
  return handle;
}
