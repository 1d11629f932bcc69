// System colours with the defaults of a current Windows, and their stock brushes.
#include "objects.h"

using namespace w32::gdi;

namespace {

constexpr int kColors = COLOR_MENUBAR + 1;

constexpr COLORREF rgb(int r, int g, int b) {
  return static_cast<COLORREF>(r | (g << 8) | (b << 16));
}

constexpr COLORREF kSysColors[kColors] = {
#define SYSTEM_COLOR(index, name, r, g, b) rgb(r, g, b),
#include "system_colors.def"
#undef SYSTEM_COLOR
};

// The table lists every index once, in order, so its lines can stand in an array.
constexpr bool listed_in_order() {
  constexpr int listed[] = {
#define SYSTEM_COLOR(index, name, r, g, b) index,
#include "system_colors.def"
#undef SYSTEM_COLOR
  };
  for (int i = 0; i < kColors; ++i)
    if (listed[i] != i) return false;
  return sizeof listed / sizeof listed[0] == kColors;
}
static_assert(listed_in_order());

constexpr int kNoColor = 25;

bool valid(int index) { return index >= 0 && index < kColors && index != kNoColor; }

}  // namespace

DWORD GetSysColor(int index) { return valid(index) ? kSysColors[index] : 0; }

// One stock brush per colour, made on first use; deleting it does nothing.
HBRUSH GetSysColorBrush(int index) {
  static HGDIOBJ brushes[kColors] = {};
  if (!valid(index)) return nullptr;
  if (!brushes[index]) {
    auto b = std::make_unique<Brush>();
    b->color = kSysColors[index];
    b->stock = true;
    brushes[index] = add_object(std::move(b));
  }
  return static_cast<HBRUSH>(brushes[index]);
}
