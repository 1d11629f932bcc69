// System colours with the defaults of a current Windows, and their stock brushes.
#include "objects.h"

using namespace w32::gdi;

namespace {

constexpr int kColors = COLOR_MENUBAR + 1;

constexpr COLORREF rgb(int r, int g, int b) {
  return static_cast<COLORREF>(r | (g << 8) | (b << 16));
}

constexpr COLORREF kSysColors[kColors] = {
    rgb(200, 200, 200),  // COLOR_SCROLLBAR
    rgb(0, 0, 0),        // COLOR_BACKGROUND
    rgb(153, 180, 209),  // COLOR_ACTIVECAPTION
    rgb(191, 205, 219),  // COLOR_INACTIVECAPTION
    rgb(240, 240, 240),  // COLOR_MENU
    rgb(255, 255, 255),  // COLOR_WINDOW
    rgb(100, 100, 100),  // COLOR_WINDOWFRAME
    rgb(0, 0, 0),        // COLOR_MENUTEXT
    rgb(0, 0, 0),        // COLOR_WINDOWTEXT
    rgb(0, 0, 0),        // COLOR_CAPTIONTEXT
    rgb(180, 180, 180),  // COLOR_ACTIVEBORDER
    rgb(244, 247, 252),  // COLOR_INACTIVEBORDER
    rgb(171, 171, 171),  // COLOR_APPWORKSPACE
    rgb(0, 120, 215),    // COLOR_HIGHLIGHT
    rgb(255, 255, 255),  // COLOR_HIGHLIGHTTEXT
    rgb(240, 240, 240),  // COLOR_BTNFACE
    rgb(160, 160, 160),  // COLOR_BTNSHADOW
    rgb(109, 109, 109),  // COLOR_GRAYTEXT
    rgb(0, 0, 0),        // COLOR_BTNTEXT
    rgb(0, 0, 0),        // COLOR_INACTIVECAPTIONTEXT
    rgb(255, 255, 255),  // COLOR_BTNHIGHLIGHT
    rgb(105, 105, 105),  // COLOR_3DDKSHADOW
    rgb(227, 227, 227),  // COLOR_3DLIGHT
    rgb(0, 0, 0),        // COLOR_INFOTEXT
    rgb(255, 255, 225),  // COLOR_INFOBK
    rgb(0, 0, 0),        // index 25 has no colour
    rgb(0, 102, 204),    // COLOR_HOTLIGHT
    rgb(185, 209, 234),  // COLOR_GRADIENTACTIVECAPTION
    rgb(215, 228, 242),  // COLOR_GRADIENTINACTIVECAPTION
    rgb(0, 120, 215),    // COLOR_MENUHILIGHT
    rgb(240, 240, 240),  // COLOR_MENUBAR
};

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
