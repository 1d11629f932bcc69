#pragma once
// GDI objects and the handle table. A handle names a slot and the slot's generation, so a
// stale or made-up handle is recognised and refused instead of being followed.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "base/surface.h"
#include "gdi/target_dc.h"
#include "win32/gdi.h"

namespace w32::text {
struct Font;
}

namespace w32::gdi {

enum class Kind : uint8_t { dc, pen, brush, font, bitmap, region };

struct Object {
  explicit Object(Kind k) : kind(k) {}
  virtual ~Object() = default;
  // Freed objects are kept for the next one of their size: a paint makes and deletes pens,
  // brushes and fonts many times over.
  static void* operator new(std::size_t size);
  static void operator delete(void* block, std::size_t size) noexcept;
  Kind kind;
  bool stock = false;
  int selections = 0;           // DCs holding it selected
  bool delete_pending = false;  // DeleteObject came while it was selected
};

struct Pen : Object {
  Pen() : Object(Kind::pen) {}
  UINT style = PS_SOLID;
  int width = 0;
  COLORREF color = 0;
};

struct Brush : Object {
  Brush() : Object(Kind::brush) {}
  UINT style = BS_SOLID;
  COLORREF color = 0;
};

struct FontObject : Object {
  FontObject() : Object(Kind::font) {}
  LOGFONTW logfont{};
  std::shared_ptr<const text::Font> font;  // matched on first use
};

struct Region : Object {
  Region() : Object(Kind::region) {}
  RECT rect{};  // normalized
};

// Pixel buffers of deleted bitmaps, kept for the next bitmap that fits, so that a bitmap
// made again one pixel larger or smaller costs no new memory.
std::vector<uint32_t> take_pixel_buffer(size_t pixels);
void recycle_pixel_buffer(std::vector<uint32_t>&& buffer);

struct Bitmap : Object {
  Bitmap() : Object(Kind::bitmap) {}
  ~Bitmap() override { recycle_pixel_buffer(std::move(bits)); }
  int width = 0;
  int height = 0;
  int bits_per_pixel = 32;  // 1 for monochrome; stored as 32-bit black and white pixels
  bool dib = false;         // a DIB section: callers reach the bits directly
  bool bottom_up = false;
  std::vector<uint32_t> bits;  // rows in memory order, `width` pixels each
  HGDIOBJ selected_in = nullptr;

  Surface surface() {
    Surface s;
    if (bits.empty()) return s;
    s.width = width;
    s.height = height;
    s.stride = bottom_up ? -static_cast<ptrdiff_t>(width) : width;
    s.pixels = bits.data() + (bottom_up ? static_cast<ptrdiff_t>(height - 1) * width : 0);
    return s;
  }
  bool monochrome() const { return bits_per_pixel == 1; }
};

struct Dc : Object {
  Dc() : Object(Kind::dc) {}
  DrawTarget* target = nullptr;  // window DCs; memory DCs draw on `bitmap`
  bool detached = false;
  bool parked = false;  // kept for reuse by the window layer (detached too)
  HGDIOBJ bitmap = nullptr;
  // The objects `pen` and `brush` name: a selected object stays alive, so drawing and the next
  // selection need not look them up.
  HGDIOBJ pen = nullptr;
  Pen* pen_object = nullptr;
  HGDIOBJ brush = nullptr;
  Brush* brush_object = nullptr;
  HGDIOBJ font = nullptr;
  POINT position{};
  COLORREF text_color = 0x000000;
  COLORREF bk_color = 0xFFFFFF;
  int bk_mode = OPAQUE;
  UINT text_align = TA_TOP | TA_LEFT;
  int rop2 = R2_COPYPEN;
  int stretch_mode = BLACKONWHITE;
  bool clipped = false;
  RECT clip{};  // in the DC's coordinates, when `clipped`
  // The selected bitmap's pixels as a memory DC last drew on them: a bitmap never changes its
  // size or moves its pixels, so they hold until another bitmap is selected.
  HGDIOBJ surface_of = nullptr;  // null: found again at the next drawing
  Surface surface;
  bool monochrome = false;
};

// Adds an object to the table and returns its new handle.
HGDIOBJ add_object(std::unique_ptr<Object> object);
// Frees a table entry; its handle becomes stale.
void remove_object(HGDIOBJ handle);

// The handle table. A handle value holds the slot's generation in the bits above the slot
// (the high half of a 64-bit handle, the top byte of a 32-bit one, as in WebAssembly) and the
// slot index + 1 above the low 4 bits, so no handle is NULL or HGDI_ERROR and a reused slot
// gives a different handle.
constexpr int generation_shift = sizeof(uintptr_t) >= 8 ? 32 : 24;
constexpr uintptr_t slot_bits = (uintptr_t{1} << generation_shift) - 1;
constexpr uint32_t generation_mask = static_cast<uint32_t>(~uintptr_t{0} >> generation_shift);
constexpr size_t max_slots = (slot_bits >> 4) - 1;
static_assert(max_slots < (size_t{1} << (sizeof(size_t) * 8 - 4)), "a handle with low bits set finds no slot");

struct HandleTable {
  struct Slot {
    uint32_t generation = 1;
    std::unique_ptr<Object> object;
  };
  std::vector<Slot> slots;
  std::vector<uint32_t> free;
  int live = 0;  // non-stock objects
};
// Constant-initialized where the C++ library's vector allows it (not Emscripten's), so no
// static constructor can find the table unmade.
#ifdef __EMSCRIPTEN__
#define W32_TABLE_CONSTINIT
#else
#define W32_TABLE_CONSTINIT constinit
#endif
extern W32_TABLE_CONSTINIT HandleTable handle_table;

// Every GDI call looks its handles up, so this stays inline.
[[gnu::always_inline]] inline Object* find_object(HGDIOBJ handle) {
  const auto v = reinterpret_cast<uintptr_t>(handle);
  // The slot bits less one slot, turned right by 4: slot number 0 becomes the largest index,
  // and any of the low 4 bits set lands in the top bits, so one comparison refuses both and
  // any slot past the table.
  const size_t index = std::rotr(static_cast<size_t>((v & slot_bits) - (uintptr_t{1} << 4)), 4);
  if (index >= handle_table.slots.size()) return nullptr;
  const HandleTable::Slot& s = handle_table.slots[index];
  return (s.generation & generation_mask) == static_cast<uint32_t>(v >> generation_shift) ? s.object.get()
                                                                                         : nullptr;
}

template <class T>
[[gnu::always_inline]] inline T* find(HGDIOBJ handle, Kind kind) {
  Object* o = find_object(handle);
  return o && o->kind == kind ? static_cast<T*>(o) : nullptr;
}
inline Dc* find_dc(HDC dc) { return find<Dc>(dc, Kind::dc); }
inline Pen* find_pen(HGDIOBJ h) { return find<Pen>(h, Kind::pen); }
inline Brush* find_brush(HGDIOBJ h) { return find<Brush>(h, Kind::brush); }
inline Bitmap* find_bitmap(HGDIOBJ h) { return find<Bitmap>(h, Kind::bitmap); }
inline FontObject* find_font(HGDIOBJ h) { return find<FontObject>(h, Kind::font); }
inline Region* find_region(HGDIOBJ h) { return find<Region>(h, Kind::region); }

// The 1x1 monochrome bitmap every new memory DC starts with.
HGDIOBJ default_bitmap();
// The stock objects a new DC starts with.
HGDIOBJ stock(int index);

// Drops one DC's hold on an object and frees it if DeleteObject was waiting for that.
void release_selection(HGDIOBJ handle);
// The same for `object`, which `handle` names; a selection changes at every pen or brush change.
inline void release_selection(Object& object, HGDIOBJ handle) {
  if (--object.selections == 0 && object.delete_pending) remove_object(handle);
}

}  // namespace w32::gdi
