// System colours with the defaults of a current Windows, and their stock brushes.
#include "objects.h"

using namespace w32::gdi;

namespace {

constexpr int kColors = COLOR_MENUBAR + 1;

constexpr COLORREF rgb(int r, int g, int b) {
  return static_cast<COLORREF>(r | (g << 8) | (b << 16));
}

// One element per COLOR_ index, from 0 up (system_colors.reg, by way of the build).
constexpr COLORREF kSysColors[] = {
#include "system_colors.inc"
};
static_assert(sizeof kSysColors / sizeof kSysColors[0] == kColors,
              "system_colors.reg lists one value per COLOR_ index up to COLOR_MENUBAR");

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
