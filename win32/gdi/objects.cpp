// The handle table, stock objects and the object calls that need no device context.
#include "objects.h"
#include "gdi/object_count.h"

#include <cstring>
#include <new>

namespace w32::gdi {
namespace {

// Inverse of the decoding in find_object. Slot 0 in generation 1 becomes 0x100000010 with 64-bit
// pointers; the + 1 keeps the low part nonzero. The generation is masked here because the slot's
// counter may outgrow the bits a handle has for it.
HGDIOBJ encode(uint32_t index, uint32_t generation) {
  return reinterpret_cast<HGDIOBJ>((static_cast<uintptr_t>(generation & generation_mask) << generation_shift) |
                                   (static_cast<uintptr_t>(index + 1) << 4));
}

HGDIOBJ add_stock(std::unique_ptr<Object> o) {
  // Must be set before add_object, which counts every object not marked stock as live.
  o->stock = true;
  return add_object(std::move(o));
}

HGDIOBJ stock_brush(UINT style, COLORREF color) {
  auto b = std::make_unique<Brush>();
  b->style = style;
  b->color = color;
  return add_stock(std::move(b));
}

HGDIOBJ stock_pen(UINT style, COLORREF color) {
  auto p = std::make_unique<Pen>();
  p->style = style;
  p->color = color;
  return add_stock(std::move(p));
}

HGDIOBJ stock_font(const char* face, LONG height, LONG width, LONG weight, BYTE charset) {
  auto f = std::make_unique<FontObject>();
  f->logfont.lfHeight = height;
  f->logfont.lfWidth = width;
  f->logfont.lfWeight = weight;
  f->logfont.lfCharSet = charset;
  // Stops one short of the array's end, so the zeroed logfont always supplies the terminator.
  for (int i = 0; face[i] != 0 && i < LF_FACESIZE - 1; ++i) f->logfont.lfFaceName[i] = face[i];
  return add_stock(std::move(f));
}

struct Stock {
  // Indices the constructor leaves unset stay null, and stock() returns null for them.
  HGDIOBJ objects[DEFAULT_GUI_FONT + 1] = {};
  HGDIOBJ bitmap = nullptr;
  Stock() {
    objects[WHITE_BRUSH] = stock_brush(BS_SOLID, 0xFFFFFF);
    objects[LTGRAY_BRUSH] = stock_brush(BS_SOLID, 0xC0C0C0);
    objects[GRAY_BRUSH] = stock_brush(BS_SOLID, 0x808080);
    objects[DKGRAY_BRUSH] = stock_brush(BS_SOLID, 0x404040);
    objects[BLACK_BRUSH] = stock_brush(BS_SOLID, 0x000000);
    objects[NULL_BRUSH] = stock_brush(BS_NULL, 0);
    objects[WHITE_PEN] = stock_pen(PS_SOLID, 0xFFFFFF);
    objects[BLACK_PEN] = stock_pen(PS_SOLID, 0x000000);
    objects[NULL_PEN] = stock_pen(PS_NULL, 0);
    objects[SYSTEM_FONT] = stock_font("System", 16, 7, FW_BOLD, ANSI_CHARSET);
    objects[DEFAULT_GUI_FONT] = stock_font("MS Shell Dlg", -11, 0, FW_NORMAL, DEFAULT_CHARSET);
    auto b = std::make_unique<Bitmap>();
    b->width = b->height = 1;
    b->bits_per_pixel = 1;
    // One 32-bit element holds the single pixel, as monochrome bitmaps are also stored a full word
    // per pixel.
    b->bits.assign(1, 0);
    bitmap = add_stock(std::move(b));
  }
};

const Stock& stock_objects() {
  // Built at the first request, so the stock objects take their table slots then and not at
  // program start.
  static const Stock s;
  return s;
}

// Freed object memory, one list per size class; the largest objects go back to the heap.
struct FreeBlock {
  // The link lives inside the freed block itself, so the lists need no memory of their own.
  FreeBlock* next;
};
constexpr std::size_t kGrain = alignof(std::max_align_t);
constexpr std::size_t kSizeClasses = 16;
FreeBlock* free_blocks[kSizeClasses] = {};

// Rounds up to whole grains and counts from 0. With a 16-byte grain, 40 bytes need 3 grains and
// give class 2, whose blocks are 48 bytes; sizes above 256 fall outside the 16 classes.
std::size_t size_class(std::size_t size) { return (size + kGrain - 1) / kGrain - 1; }

}  // namespace

void* Object::operator new(std::size_t size) {
  const std::size_t c = size_class(size);
  if (c >= kSizeClasses) return ::operator new(size);
  if (FreeBlock* block = free_blocks[c]) {
    free_blocks[c] = block->next;
    return block;
  }
  // Allocates the full class size, not just the requested size, so that the block can later serve
  // any object of the same class.
  return ::operator new((c + 1) * kGrain);
}

// The size passed in is that of the object's real type, because Object's destructor is virtual. It
// therefore yields the same class that operator new chose.
void Object::operator delete(void* block, std::size_t size) noexcept {
  const std::size_t c = size_class(size);
  if (c >= kSizeClasses) {
    ::operator delete(block);
    return;
  }
  free_blocks[c] = ::new (block) FreeBlock{free_blocks[c]};
}

W32_TABLE_CONSTINIT HandleTable handle_table;

HGDIOBJ add_object(std::unique_ptr<Object> object) {
  HandleTable& t = handle_table;
  uint32_t index;
  if (!t.free.empty()) {
    index = t.free.back();
    t.free.pop_back();
  } else {
    // When the table is full the object is destroyed with the unique_ptr and the caller gets null.
    if (t.slots.size() >= max_slots) return nullptr;
    index = static_cast<uint32_t>(t.slots.size());
    t.slots.emplace_back();
  }
  if (!object->stock) ++t.live;
  t.slots[index].object = std::move(object);
  // A reused slot already had its generation raised by remove_object, so the new handle differs
  // from the one just retired.
  return encode(index, t.slots[index].generation);
}

void remove_object(HGDIOBJ handle) {
  if (!find_object(handle)) return;
  // Undoes encode: drop the generation, shift out the low 4 bits, subtract the 1. The index needs
  // no range check because find_object has accepted the handle.
  const uint32_t index = static_cast<uint32_t>((reinterpret_cast<uintptr_t>(handle) & slot_bits) >> 4) - 1;
  HandleTable& t = handle_table;
  HandleTable::Slot& s = t.slots[index];
  if (!s.object->stock) --t.live;
  s.object.reset();
  // From here the old handle no longer matches the slot, so copies of it still held elsewhere are
  // refused.
  ++s.generation;
  t.free.push_back(index);
}

HGDIOBJ default_bitmap() { return stock_objects().bitmap; }

HGDIOBJ stock(int index) {
  if (index < 0 || index > DEFAULT_GUI_FONT) return nullptr;
  return stock_objects().objects[index];
}

void release_selection(HGDIOBJ handle) {
  // A null or stale handle is ignored, so callers need not check what they had selected.
  if (Object* o = find_object(handle)) release_selection(*o, handle);
}

}  // namespace w32::gdi

namespace w32::gdi {
int live_objects() { return handle_table.live; }
}  // namespace w32::gdi

using namespace w32::gdi;

HGDIOBJ GetStockObject(int index) { return stock(index); }

// Pens, brushes and fonts still selected into a DC are freed when the last DC lets go of
// them, as GDI does; a selected bitmap or a DC handle cannot be deleted here.
BOOL DeleteObject(HGDIOBJ handle) {
  Object* o = find_object(handle);
  if (!o || o->kind == Kind::dc) return FALSE;
  // Stock objects report success but stay alive.
  if (o->stock) return TRUE;
  if (o->selections > 0) {
    if (o->kind == Kind::bitmap) return FALSE;
    // The handle stays valid until release_selection brings the count to 0, and the object is
    // removed there.
    o->delete_pending = true;
    return TRUE;
  }
  remove_object(handle);
  return TRUE;
}

DWORD GetObjectType(HGDIOBJ handle) {
  Object* o = find_object(handle);
  if (!o) return 0;
  switch (o->kind) {
    case Kind::dc: return static_cast<Dc*>(o)->target ? OBJ_DC : OBJ_MEMDC;
    case Kind::pen: return OBJ_PEN;
    case Kind::brush: return OBJ_BRUSH;
    case Kind::font: return OBJ_FONT;
    case Kind::bitmap: return OBJ_BITMAP;
    case Kind::region: return OBJ_REGION;
  }
  return 0;
}

namespace {

// Follows GetObject's convention: without a buffer it returns the size needed, and with one that
// is too small it returns 0 and writes nothing.
template <class T>
int copy_out(const T& value, int size, LPVOID buffer) {
  if (!buffer) return sizeof(T);
  if (size < static_cast<int>(sizeof(T))) return 0;
  std::memcpy(buffer, &value, sizeof(T));
  return sizeof(T);
}

BITMAP describe(Bitmap& b) {
  BITMAP bm{};
  bm.bmWidth = b.width;
  bm.bmHeight = b.height;
  bm.bmPlanes = 1;
  bm.bmBitsPixel = static_cast<WORD>(b.bits_per_pixel);
  // Monochrome rows are reported as packed bits padded to 16-bit words, although the pixels are
  // stored as 32-bit values. A width of 17 gives (17 + 15) / 16 * 2 = 4 bytes, against 68 for a
  // colour bitmap.
  bm.bmWidthBytes = b.monochrome() ? (b.width + 15) / 16 * 2 : b.width * 4;
  // Only DIB sections expose their pixels; for other bitmaps the pointer is null.
  bm.bmBits = b.dib ? b.bits.data() : nullptr;
  return bm;
}

}  // namespace

int GetObjectW(HANDLE handle, int size, LPVOID buffer) {
  Object* o = find_object(handle);
  if (!o || size < 0) return 0;
  switch (o->kind) {
    case Kind::pen: {
      auto* p = static_cast<Pen*>(o);
      LOGPEN lp{p->style, {p->width, 0}, p->color};
      return copy_out(lp, size, buffer);
    }
    case Kind::brush: {
      auto* b = static_cast<Brush*>(o);
      LOGBRUSH lb{b->style, b->color, 0};
      return copy_out(lb, size, buffer);
    }
    case Kind::font: return copy_out(static_cast<FontObject*>(o)->logfont, size, buffer);
    case Kind::bitmap: {
      auto* b = static_cast<Bitmap*>(o);
      // A DIB section answers with the larger DIBSECTION for a size query or when the buffer can
      // hold it. A smaller buffer falls through to the plain BITMAP below.
      if (b->dib && (!buffer || size >= static_cast<int>(sizeof(DIBSECTION)))) {
        DIBSECTION ds{};
        ds.dsBm = describe(*b);
        ds.dsBmih.biSize = sizeof(BITMAPINFOHEADER);
        ds.dsBmih.biWidth = b->width;
        // In a bitmap header a positive height means bottom-up rows and a negative one top-down.
        ds.dsBmih.biHeight = b->bottom_up ? b->height : -b->height;
        ds.dsBmih.biPlanes = 1;
        ds.dsBmih.biBitCount = 32;
        ds.dsBmih.biCompression = BI_RGB;
        ds.dsBmih.biSizeImage = static_cast<DWORD>(b->width) * b->height * 4;
        return copy_out(ds, size, buffer);
      }
      return copy_out(describe(*b), size, buffer);
    }
    case Kind::dc:
    case Kind::region: return 0;
  }
  return 0;
}
