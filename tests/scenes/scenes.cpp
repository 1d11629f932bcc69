// Scenes drawn with GDI calls only, each on a 32-bit top-down DIB section in a memory DC.
// This one source is built twice: against our Win32 subset, and with MinGW-w64 against the
// real gdi32, which runs under wine64. Both write the same dump (scene_dump.h describes it)
// and scene_compare holds them against each other, so every scene here is a statement of
// what GDI draws that our subset must draw too.
//
// usage: gdi_scenes DUMP-FILE
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Notes = std::vector<long long>;

constexpr uint32_t kWhite = 0x00FFFFFF;

// A 32-bit top-down DIB section selected into a memory DC of its own. Drawing on a DIB
// section has finished when the GDI call returns, in gdi32 under Wine as in our subset, so
// the bits are read and written directly.
class Canvas {
 public:
  Canvas(int width, int height, uint32_t fill = kWhite) : width_(width), height_(height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    bitmap_ = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    bits_ = static_cast<uint32_t*>(bits);
    if (!bits_) {
      std::fprintf(stderr, "gdi_scenes: no %dx%d DIB section\n", width, height);
      std::exit(1);
    }
    dc_ = CreateCompatibleDC(nullptr);
    previous_ = SelectObject(dc_, bitmap_);
    for (int i = 0; i < width * height; ++i) bits_[i] = fill;
  }
  ~Canvas() {
    SelectObject(dc_, previous_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  HDC dc() const { return dc_; }
  int width() const { return width_; }
  int height() const { return height_; }
  // Pixels as 0x00RRGGBB; the byte GDI leaves unused is masked off.
  uint32_t pixel(int x, int y) const { return bits_[y * width_ + x] & 0x00FFFFFF; }
  void set_pixel(int x, int y, uint32_t rgb) { bits_[y * width_ + x] = rgb; }

 private:
  int width_;
  int height_;
  HBITMAP bitmap_ = nullptr;
  uint32_t* bits_ = nullptr;
  HDC dc_ = nullptr;
  HGDIOBJ previous_ = nullptr;
};

// A pen or brush selected into a DC for one scope, then deselected and deleted.
class Selected {
 public:
  Selected(HDC dc, HGDIOBJ object) : dc_(dc), object_(object), previous_(SelectObject(dc, object)) {}
  ~Selected() {
    SelectObject(dc_, previous_);
    DeleteObject(object_);
  }
  Selected(const Selected&) = delete;
  Selected& operator=(const Selected&) = delete;

 private:
  HDC dc_;
  HGDIOBJ object_;
  HGDIOBJ previous_;
};

// A distinct, never white colour for the i-th item of a scene.
COLORREF item_color(int i) {
  return RGB((i * 53 + 20) % 200, (i * 97 + 40) % 220, (i * 151 + 80) % 240);
}

// A busy 0x00RRGGBB pattern: neighbouring pixels differ in every channel and in many bits,
// so that sampling and raster operation mistakes show.
uint32_t pattern_pixel(int x, int y, int seed) {
  const uint32_t r = (x * 37 + y * 11 + seed * 71) & 0xFF;
  const uint32_t g = (x * 13 + y * 59 + seed * 29 + 0x55) & 0xFF;
  const uint32_t b = ((x ^ y) * 23 + seed * 101 + 0xAA) & 0xFF;
  return (r << 16) | (g << 8) | b;
}

void fill_pattern(Canvas& canvas, int seed) {
  for (int y = 0; y < canvas.height(); ++y)
    for (int x = 0; x < canvas.width(); ++x) canvas.set_pixel(x, y, pattern_pixel(x, y, seed));
}

void line(HDC dc, POINT from, POINT to) {
  MoveToEx(dc, from.x, from.y, nullptr);
  LineTo(dc, to.x, to.y);
}

void fill_rect(HDC dc, RECT rect, COLORREF color) {
  HBRUSH brush = CreateSolidBrush(color);
  FillRect(dc, &rect, brush);
  DeleteObject(brush);
}

std::vector<WCHAR> wide(const char* ascii) {
  std::vector<WCHAR> text;
  for (const char* c = ascii; *c; ++c) text.push_back(static_cast<WCHAR>(*c));
  return text;
}

// ---- lines --------------------------------------------------------------------------------

// Two slopes per octant, one of them with the midpoint ties of slope 1/2, plus the axes and
// diagonals. Each line starts a third of the way out from the centre, so none overlaps another.
std::vector<POINT> line_directions() {
  std::vector<POINT> dirs;
  const POINT base[] = {{24, 7}, {24, 12}, {12, 24}, {7, 24}, {24, 0}, {0, 24}, {24, 24}};
  for (POINT d : base)
    for (int sx : {1, -1})
      for (int sy : {1, -1}) {
        if ((d.x == 0 && sx < 0) || (d.y == 0 && sy < 0)) continue;
        dirs.push_back({d.x * sx, d.y * sy});
      }
  for (POINT d : {POINT{-24, 0}, POINT{0, -24}}) dirs.push_back(d);
  return dirs;
}

void draw_fan(Canvas& canvas, bool outwards) {
  const POINT c{canvas.width() / 2, canvas.height() / 2};
  int i = 0;
  for (POINT d : line_directions()) {
    Selected pen(canvas.dc(), CreatePen(PS_SOLID, 1, item_color(i++)));
    const POINT inner{c.x + d.x / 3, c.y + d.y / 3};
    const POINT outer{c.x + d.x + d.x / 3, c.y + d.y + d.y / 3};
    if (outwards)
      line(canvas.dc(), inner, outer);
    else
      line(canvas.dc(), outer, inner);
  }
}

void lines_outwards(Canvas& canvas, Notes&) { draw_fan(canvas, true); }
void lines_inwards(Canvas& canvas, Notes&) { draw_fan(canvas, false); }

// Lines of length 0, 1 and 2 in the eight directions: the end point is never drawn, so
// length 0 draws nothing and length 1 draws its start only.
void lines_short(Canvas& canvas, Notes& notes) {
  const POINT dirs[] = {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};
  Selected pen(canvas.dc(), CreatePen(PS_SOLID, 1, RGB(0, 0, 0)));
  for (int length = 0; length < 3; ++length)
    for (int i = 0; i < 8; ++i) {
      const POINT p{4 + 8 * i, 4 + 8 * length};
      line(canvas.dc(), p, {p.x + dirs[i].x * length, p.y + dirs[i].y * length});
      POINT at{};
      GetCurrentPositionEx(canvas.dc(), &at);
      notes.push_back(at.x);
      notes.push_back(at.y);
    }
}

// Wide pens are geometric pens with round caps; each width is drawn in both directions.
void wide_lines(Canvas& canvas, POINT step, POINT from, POINT to) {
  for (int i = 0; i < 4; ++i) {
    Selected pen(canvas.dc(), CreatePen(PS_SOLID, 2 + i, item_color(i)));
    const POINT shift{step.x * 2 * i, step.y * 2 * i};
    line(canvas.dc(), {from.x + shift.x, from.y + shift.y}, {to.x + shift.x, to.y + shift.y});
    line(canvas.dc(), {to.x + shift.x + step.x, to.y + shift.y + step.y},
         {from.x + shift.x + step.x, from.y + shift.y + step.y});
  }
}

void wide_pens_horizontal(Canvas& canvas, Notes&) { wide_lines(canvas, {0, 9}, {8, 6}, {56, 6}); }
void wide_pens_vertical(Canvas& canvas, Notes&) { wide_lines(canvas, {9, 0}, {6, 8}, {6, 56}); }
void wide_pens_diagonal(Canvas& canvas, Notes&) { wide_lines(canvas, {12, 0}, {6, 6}, {30, 30}); }
void wide_pens_steep(Canvas& canvas, Notes&) { wide_lines(canvas, {10, 0}, {6, 6}, {16, 30}); }

// Widths 2 to 7 over slopes between the axes and the diagonals, both ways round, one line
// per cell: where the edges of a wide line fall depends on width and slope together.
void wide_pens_slopes(Canvas& canvas, Notes&) {
  const POINT dirs[] = {{24, 24}, {24, 12}, {12, 24}, {24, 8}, {24, 18}, {-24, 10}, {10, -24}, {-20, -20}};
  for (int row = 0; row < 6; ++row)
    for (int col = 0; col < 8; ++col) {
      Selected pen(canvas.dc(), CreatePen(PS_SOLID, 2 + row, item_color(col)));
      const POINT c{18 + 36 * col, 18 + 36 * row};
      const POINT d = dirs[col];
      line(canvas.dc(), {c.x - d.x / 2, c.y - d.y / 2}, {c.x + d.x / 2, c.y + d.y / 2});
    }
}

// Wide pens on lines of length 0, 1 and 2.
void wide_pens_short(Canvas& canvas, Notes&) {
  for (int i = 0; i < 4; ++i) {
    Selected pen(canvas.dc(), CreatePen(PS_SOLID, 2 + i, item_color(i)));
    for (int length = 0; length < 3; ++length) {
      const POINT p{8 + 12 * length, 8 + 12 * i};
      line(canvas.dc(), p, {p.x + length, p.y});
    }
  }
}

// Width 0 is a one-pixel pen; a negative width is taken as given to CreatePen.
void pens_zero_and_negative(Canvas& canvas, Notes&) {
  const int widths[] = {0, -1, -3};
  for (int i = 0; i < 3; ++i) {
    Selected pen(canvas.dc(), CreatePen(PS_SOLID, widths[i], item_color(i)));
    const int x = 6 + 20 * i;
    line(canvas.dc(), {x, 6}, {x + 14, 6});
    line(canvas.dc(), {x, 12}, {x, 30});
    line(canvas.dc(), {x + 4, 12}, {x + 14, 30});
  }
}

// ---- rectangles ---------------------------------------------------------------------------

// Normal, inside-out (left > right, top > bottom, both), empty and partly outside rectangles.
void fill_rects(Canvas& canvas, Notes& notes) {
  const RECT rects[] = {{4, 4, 20, 12},   {40, 4, 24, 12},   {4, 30, 20, 18},  {40, 30, 24, 18},
                        {30, 40, 30, 50}, {10, 44, 20, 44},  {-4, 50, 6, 60}, {58, 56, 70, 70}};
  int i = 0;
  for (const RECT& r : rects) {
    HBRUSH brush = CreateSolidBrush(item_color(i++));
    notes.push_back(FillRect(canvas.dc(), &r, brush));
    DeleteObject(brush);
  }
}

// ---- flood fills --------------------------------------------------------------------------

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kBlue = RGB(40, 60, 200);
constexpr COLORREF kGreen = RGB(30, 160, 60);
constexpr COLORREF kRed = RGB(210, 40, 40);

// A closed frame of one-pixel lines, a diagonal line that cuts off one corner of it, and a
// red block inside.
void draw_fill_fixture(Canvas& canvas) {
  HDC dc = canvas.dc();
  Selected pen(dc, CreatePen(PS_SOLID, 1, kBlack));
  line(dc, {8, 6}, {56, 6});
  line(dc, {56, 6}, {56, 40});
  line(dc, {56, 40}, {8, 40});
  line(dc, {8, 40}, {8, 6});
  line(dc, {40, 6}, {56, 22});
  fill_rect(dc, {20, 16, 30, 26}, kRed);
}

void flood(Canvas& canvas, Notes& notes, POINT seed, COLORREF color, UINT type, COLORREF brush) {
  Selected selected(canvas.dc(), CreateSolidBrush(brush));
  notes.push_back(ExtFloodFill(canvas.dc(), seed.x, seed.y, color, type));
}

// The surface fill stops at every other colour: the frame, the diagonal and the red block.
void flood_surface(Canvas& canvas, Notes& notes) {
  draw_fill_fixture(canvas);
  const COLORREF seed_color = GetPixel(canvas.dc(), 14, 30);
  notes.push_back(static_cast<long long>(seed_color));
  flood(canvas, notes, {14, 30}, seed_color, FLOODFILLSURFACE, kBlue);
}

// The border fill stops at black only, so it covers the red block too.
void flood_border(Canvas& canvas, Notes& notes) {
  draw_fill_fixture(canvas);
  flood(canvas, notes, {14, 30}, kBlack, FLOODFILLBORDER, kBlue);
}

// Seeded on a line, the surface fill recolours the line and all black connected to it; a
// border fill seeded on its own border colour fills nothing.
void flood_seed_on_line(Canvas& canvas, Notes& notes) {
  draw_fill_fixture(canvas);
  {
    Selected pen(canvas.dc(), CreatePen(PS_SOLID, 1, kBlack));
    line(canvas.dc(), {2, 44}, {60, 44});
  }
  flood(canvas, notes, {30, 6}, kBlack, FLOODFILLSURFACE, kGreen);
  flood(canvas, notes, {30, 44}, kBlack, FLOODFILLBORDER, kBlue);
}

// Seeds outside the bitmap read no colour and fill nothing.
void flood_seed_outside(Canvas& canvas, Notes& notes) {
  draw_fill_fixture(canvas);
  const POINT seeds[] = {{-1, 10}, {64, 10}, {10, -1}, {10, 48}, {-20, -20}};
  for (POINT seed : seeds) {
    const COLORREF color = GetPixel(canvas.dc(), seed.x, seed.y);
    notes.push_back(static_cast<long long>(color));
    flood(canvas, notes, seed, color, FLOODFILLSURFACE, kBlue);
    flood(canvas, notes, seed, kBlack, FLOODFILLBORDER, kGreen);
  }
}

// Fills are 4-connected: two wall segments that touch only at a corner hold the fill, a wall
// with a one-pixel hole lets it through.
void flood_diagonal_gap(Canvas& canvas, Notes& notes) {
  HDC dc = canvas.dc();
  {
    Selected pen(dc, CreatePen(PS_SOLID, 1, kBlack));
    line(dc, {20, 0}, {20, 24});
    line(dc, {21, 24}, {21, 48});
    line(dc, {42, 0}, {42, 30});
    line(dc, {42, 31}, {42, 48});
  }
  flood(canvas, notes, {30, 10}, GetPixel(dc, 30, 10), FLOODFILLSURFACE, kBlue);
  flood(canvas, notes, {5, 5}, kBlack, FLOODFILLBORDER, kGreen);
}

// A one-pixel diagonal line is a wall for a 4-connected fill, on either side of it.
void flood_diagonal_wall(Canvas& canvas, Notes& notes) {
  HDC dc = canvas.dc();
  {
    Selected pen(dc, CreatePen(PS_SOLID, 1, kBlack));
    line(dc, {0, 0}, {48, 48});
    line(dc, {63, 0}, {40, 23});
  }
  flood(canvas, notes, {30, 10}, kWhite, FLOODFILLSURFACE, kBlue);
  flood(canvas, notes, {10, 30}, kBlack, FLOODFILLBORDER, kGreen);
}

// ---- stretching ---------------------------------------------------------------------------

// StretchBlt in COLORONCOLOR mode: every destination pixel takes one source pixel. A
// negative extent mirrors; the rectangle then runs from its origin backwards.
void stretch(Canvas& canvas, const Canvas& source, RECT dst, RECT src, Notes& notes) {
  SetStretchBltMode(canvas.dc(), COLORONCOLOR);
  notes.push_back(StretchBlt(canvas.dc(), dst.left, dst.top, dst.right, dst.bottom, source.dc(),
                             src.left, src.top, src.right, src.bottom, SRCCOPY));
}

// Rectangles below are (x, y, width, height).
void stretch_up(Canvas& canvas, Notes& notes) {
  Canvas source(7, 5);
  fill_pattern(source, 1);
  stretch(canvas, source, {2, 2, 23, 17}, {0, 0, 7, 5}, notes);
  stretch(canvas, source, {30, 2, 21, 15}, {0, 0, 7, 5}, notes);
  stretch(canvas, source, {2, 24, 50, 6}, {1, 1, 5, 3}, notes);
}

void stretch_down(Canvas& canvas, Notes& notes) {
  Canvas source(23, 17);
  fill_pattern(source, 2);
  stretch(canvas, source, {2, 2, 7, 5}, {0, 0, 23, 17}, notes);
  stretch(canvas, source, {12, 2, 10, 6}, {0, 0, 23, 17}, notes);
  stretch(canvas, source, {26, 2, 11, 16}, {0, 0, 23, 17}, notes);
  stretch(canvas, source, {2, 20, 30, 4}, {0, 0, 23, 17}, notes);
}

void stretch_mirrored(Canvas& canvas, Notes& notes) {
  Canvas source(7, 5);
  fill_pattern(source, 3);
  stretch(canvas, source, {2 + 15, 2, -15, 11}, {0, 0, 7, 5}, notes);
  stretch(canvas, source, {20, 2 + 11, 15, -11}, {0, 0, 7, 5}, notes);
  stretch(canvas, source, {38 + 15, 2 + 11, -15, -11}, {0, 0, 7, 5}, notes);
  stretch(canvas, source, {2, 18, 15, 11}, {6, 0, -7, 5}, notes);
  stretch(canvas, source, {20, 18, 5, 3}, {0, 4, 7, -5}, notes);
}

// ---- block transfers ----------------------------------------------------------------------

// One raster operation: a patterned source onto a patterned destination under a solid brush.
void blit_with(Canvas& canvas, Notes& notes, DWORD rop) {
  fill_pattern(canvas, 5);
  Canvas source(24, 16);
  fill_pattern(source, 6);
  Selected brush(canvas.dc(), CreateSolidBrush(RGB(0x3C, 0x9A, 0x5F)));
  notes.push_back(BitBlt(canvas.dc(), 4, 4, 24, 16, source.dc(), 0, 0, rop));
}

void blt_srccopy(Canvas& c, Notes& n) { blit_with(c, n, SRCCOPY); }
void blt_srcand(Canvas& c, Notes& n) { blit_with(c, n, SRCAND); }
void blt_srcpaint(Canvas& c, Notes& n) { blit_with(c, n, SRCPAINT); }
void blt_srcinvert(Canvas& c, Notes& n) { blit_with(c, n, SRCINVERT); }
void blt_srcerase(Canvas& c, Notes& n) { blit_with(c, n, SRCERASE); }
void blt_notsrccopy(Canvas& c, Notes& n) { blit_with(c, n, NOTSRCCOPY); }
void blt_mergepaint(Canvas& c, Notes& n) { blit_with(c, n, MERGEPAINT); }
void blt_patcopy(Canvas& c, Notes& n) { blit_with(c, n, PATCOPY); }
void blt_dstinvert(Canvas& c, Notes& n) { blit_with(c, n, DSTINVERT); }

// Copies that reach past either bitmap are clipped to both.
void blt_clipped(Canvas& canvas, Notes& notes) {
  Canvas source(24, 16);
  fill_pattern(source, 7);
  HDC dc = canvas.dc();
  notes.push_back(BitBlt(dc, -5, -3, 24, 16, source.dc(), 0, 0, SRCCOPY));
  notes.push_back(BitBlt(dc, 22, 2, 30, 20, source.dc(), 4, 2, SRCCOPY));
  notes.push_back(BitBlt(dc, 2, 18, 12, 10, source.dc(), -6, -4, SRCCOPY));
}

// Colour to monochrome: pixels of the source's background colour become 1, all others 0.
// Back to colour: 0 takes the destination's text colour, 1 its background colour.
void blt_mono_round_trip(Canvas& canvas, Notes& notes) {
  Canvas source(24, 16);
  fill_pattern(source, 8);
  const uint32_t key = 0x00FF00FF;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 24; ++x)
      if ((x + y) % 3 == 0 || (x > 14 && y > 8)) source.set_pixel(x, y, key);
  HDC mask_dc = CreateCompatibleDC(nullptr);
  HBITMAP mask = CreateBitmap(24, 16, 1, 1, nullptr);
  HGDIOBJ previous = SelectObject(mask_dc, mask);
  SetBkColor(source.dc(), RGB(0xFF, 0x00, 0xFF));
  notes.push_back(BitBlt(mask_dc, 0, 0, 24, 16, source.dc(), 0, 0, SRCCOPY));
  SetTextColor(canvas.dc(), RGB(200, 30, 30));
  SetBkColor(canvas.dc(), RGB(20, 40, 220));
  notes.push_back(BitBlt(canvas.dc(), 4, 4, 24, 16, mask_dc, 0, 0, SRCCOPY));
  SelectObject(mask_dc, previous);
  DeleteObject(mask);
  DeleteDC(mask_dc);
}

// A transparent copy: every source pixel of one colour is replaced by the destination's
// brush. The mask is made with SetBkColor and a copy to a monochrome bitmap; then the
// brush goes where the mask is 1 and the source where it is 0.
void brush_copy(Canvas& canvas, Notes& notes) {
  const int w = 24, h = 16;
  Canvas source(w, h);
  fill_pattern(source, 9);
  const uint32_t key = 0x00FF00FF;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (x % 5 == 0 || y % 4 == 1 || (x > 15 && y > 9)) source.set_pixel(x, y, key);
  fill_pattern(canvas, 10);
  HDC dc = canvas.dc();

  HDC mask_dc = CreateCompatibleDC(nullptr);
  HBITMAP mask = CreateBitmap(w, h, 1, 1, nullptr);
  HGDIOBJ previous = SelectObject(mask_dc, mask);
  SetBkColor(source.dc(), RGB(0xFF, 0x00, 0xFF));
  notes.push_back(BitBlt(mask_dc, 0, 0, w, h, source.dc(), 0, 0, SRCCOPY));

  // The brush where the mask is 1, black elsewhere.
  Canvas brush_layer(w, h);
  {
    Selected brush(brush_layer.dc(), CreateSolidBrush(RGB(0xF0, 0xF0, 0xF0)));
    notes.push_back(PatBlt(brush_layer.dc(), 0, 0, w, h, PATCOPY));
  }
  SetTextColor(brush_layer.dc(), RGB(0, 0, 0));
  SetBkColor(brush_layer.dc(), RGB(255, 255, 255));
  notes.push_back(BitBlt(brush_layer.dc(), 0, 0, w, h, mask_dc, 0, 0, SRCAND));

  // The source where the mask is 0, black elsewhere, then the brush layer on top.
  notes.push_back(BitBlt(dc, 4, 4, w, h, source.dc(), 0, 0, SRCCOPY));
  SetTextColor(dc, RGB(255, 255, 255));
  SetBkColor(dc, RGB(0, 0, 0));
  notes.push_back(BitBlt(dc, 4, 4, w, h, mask_dc, 0, 0, SRCAND));
  notes.push_back(BitBlt(dc, 4, 4, w, h, brush_layer.dc(), 0, 0, SRCPAINT));

  SelectObject(mask_dc, previous);
  DeleteObject(mask);
  DeleteDC(mask_dc);
}

// ---- system colours -----------------------------------------------------------------------

// One column per system colour: the Wine prefix must carry the same colours as our subset.
void system_colors(Canvas& canvas, Notes& notes) {
  for (int index = COLOR_SCROLLBAR; index <= COLOR_MENUBAR; ++index) {
    if (index == COLOR_INFOBK + 1) continue;  // index 25 names no colour
    notes.push_back(static_cast<long long>(GetSysColor(index)));
    const RECT column{index * 2, 0, index * 2 + 2, canvas.height()};
    FillRect(canvas.dc(), &column, GetSysColorBrush(index));
  }
}

// ---- the bevelled button face -------------------------------------------------------------

struct Face {
  int width = 90;
  int height = 40;
  int outer_width = 1;
  int inner_width = 1;
  int gap_h = 5;
  int gap_v = 5;
  int corner_width = 1;
};

constexpr COLORREF kFrame = RGB(0, 0, 0);
constexpr COLORREF kCorner = RGB(0x80, 0x80, 0x80);
constexpr COLORREF kBandLight = RGB(0xC0, 0xC0, 0xC0);
constexpr COLORREF kBandDark = RGB(0x80, 0x80, 0x80);
constexpr COLORREF kFaceBackground = RGB(0xF0, 0xF0, 0xF0);

struct Corners {
  POINT top_left, top_right, bottom_right, bottom_left;
};

Corners corners_of(const RECT& r) {
  return {{r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}};
}

// One line with a fresh solid pen, as the class library's canvas draws after a change of
// its pen's width or colour.
void pen_line(HDC dc, int width, COLORREF color, POINT from, POINT to) {
  Selected pen(dc, CreatePen(PS_SOLID, width, color));
  line(dc, from, to);
}

// Top, right, bottom, left; the outer frame draws its right and bottom sides one wider.
void color_frame(HDC dc, const Corners& c, int width, bool outer) {
  const int wide = outer ? width + 1 : width;
  pen_line(dc, width, kFrame, c.top_left, c.top_right);
  pen_line(dc, wide, kFrame, c.top_right, c.bottom_right);
  pen_line(dc, wide, kFrame, c.bottom_right, c.bottom_left);
  pen_line(dc, width, kFrame, c.bottom_left, c.top_left);
}

// The button's face in the order it is rendered: background, both frames, corner lines,
// one surface fill per band seeded halfway across it, both frames again.
void draw_face(Canvas& canvas, Notes& notes, const Face& f) {
  HDC dc = canvas.dc();
  const RECT o{0, 0, f.width, f.height};
  const RECT i{f.outer_width + f.gap_h, f.outer_width + f.gap_v, f.width - f.outer_width - f.gap_h,
               f.height - f.outer_width - f.gap_v};
  const Corners outer = corners_of(o);
  const Corners inner = corners_of(i);
  const POINT seeds[] = {{(o.left + o.right) / 2, (o.top + i.top) / 2},
                         {(o.left + i.left) / 2, (o.top + o.bottom) / 2},
                         {(o.left + o.right) / 2, (o.bottom + i.bottom) / 2},
                         {(o.right + i.right) / 2, (o.top + o.bottom) / 2}};
  const COLORREF bands[] = {kBandLight, kBandLight, kBandDark, kBandDark};

  fill_rect(dc, o, kFaceBackground);
  auto frames = [&] {
    if (f.outer_width != 0) color_frame(dc, outer, f.outer_width, true);
    if (f.inner_width != 0) color_frame(dc, inner, f.inner_width, false);
  };
  frames();
  if (f.corner_width > 0 && f.inner_width > 0) {
    pen_line(dc, f.corner_width, kCorner, outer.top_right, inner.top_right);
    pen_line(dc, f.corner_width, kCorner, outer.bottom_left, inner.bottom_left);
    pen_line(dc, f.corner_width, kCorner, outer.top_left, inner.top_left);
    pen_line(dc, f.corner_width, kCorner, outer.bottom_right, inner.bottom_right);
    for (int k = 0; k < 4; ++k) {
      const COLORREF seed_color = GetPixel(dc, seeds[k].x, seeds[k].y);
      notes.push_back(static_cast<long long>(seed_color));
      Selected brush(dc, CreateSolidBrush(bands[k]));
      notes.push_back(ExtFloodFill(dc, seeds[k].x, seeds[k].y, seed_color, FLOODFILLSURFACE));
    }
  }
  frames();
}

void face_default(Canvas& canvas, Notes& notes) { draw_face(canvas, notes, Face{}); }

void face_wide(Canvas& canvas, Notes& notes) {
  Face f;
  f.outer_width = 3;
  f.inner_width = 2;
  f.corner_width = 2;
  draw_face(canvas, notes, f);
}

void face_odd(Canvas& canvas, Notes& notes) {
  Face f;
  f.width = 91;
  f.height = 41;
  f.outer_width = 2;
  f.gap_h = 3;
  f.gap_v = 3;
  draw_face(canvas, notes, f);
}

// No vertical gap: the top and bottom seeds fall on the outer frame's lines, whose fills
// recolour them until the second pass draws them again.
void face_seed_on_line(Canvas& canvas, Notes& notes) {
  Face f;
  f.gap_v = 0;
  draw_face(canvas, notes, f);
}

// Negative gaps turn the inner rectangle inside out and put the side seeds outside the bitmap.
void face_inside_out(Canvas& canvas, Notes& notes) {
  Face f;
  f.gap_h = -10;
  f.gap_v = -3;
  draw_face(canvas, notes, f);
}

// ---- text ---------------------------------------------------------------------------------

// One TextOutW: a font, where and how it is drawn. Both builds draw with the same font files
// (Wine's Tahoma, DejaVu Sans), so text is compared pixel for pixel like everything else.
struct TextRun {
  const char* face;
  int height;
  int escapement = 0;
  POINT at{};
  const char* text = "FmBtn Wg";
  COLORREF color = RGB(0, 0, 0);
  int quality = DEFAULT_QUALITY;
  int weight = FW_NORMAL;
  UINT align = TA_TOP | TA_LEFT;
  int bk_mode = TRANSPARENT;
  COLORREF background = RGB(255, 255, 255);
};

// Draws each run and notes its extent and ascent, and the length of the face name gdi32
// reports, so that measuring and matching are compared along with the pixels.
void draw_runs(Canvas& canvas, Notes& notes, const std::vector<TextRun>& runs) {
  HDC dc = canvas.dc();
  for (const TextRun& run : runs) {
    LOGFONTW lf{};
    lf.lfHeight = run.height;
    lf.lfEscapement = run.escapement;
    lf.lfOrientation = run.escapement;
    lf.lfWeight = run.weight;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfQuality = static_cast<BYTE>(run.quality);
    const std::vector<WCHAR> face = wide(run.face);
    for (size_t k = 0; k < face.size() && k < LF_FACESIZE - 1; ++k) lf.lfFaceName[k] = face[k];
    Selected font(dc, CreateFontIndirectW(&lf));
    SetTextColor(dc, run.color);
    SetBkColor(dc, run.background);
    SetBkMode(dc, run.bk_mode);
    SetTextAlign(dc, run.align);
    const std::vector<WCHAR> text = wide(run.text);
    const int length = static_cast<int>(text.size());
    SIZE extent{};
    GetTextExtentPoint32W(dc, text.data(), length, &extent);
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);
    WCHAR name[LF_FACESIZE] = {};
    const int named = GetTextFaceW(dc, LF_FACESIZE, name);
    for (long long note : {extent.cx, extent.cy, tm.tmAscent, static_cast<LONG>(named)})
      notes.push_back(note);
    TextOutW(dc, run.at.x, run.at.y, text.data(), length);
  }
  SetTextAlign(dc, TA_TOP | TA_LEFT);
}

// Tahoma, the form's typeface: monochrome from its own bitmaps up to 16 pixels (where its
// table asks for crisp glyphs), smoothed above. The first run is the default caption.
void text_tahoma_sizes(Canvas& c, Notes& n) {
  draw_runs(c, n, {{"Tahoma", -11, 0, {2, 2}, "FmBtn"},
                   {"Tahoma", -8, 0, {60, 2}},
                   {"Tahoma", -13, 0, {2, 18}},
                   {"Tahoma", -14, 0, {90, 18}},
                   {"Tahoma", -16, 0, {2, 36}},
                   {"Tahoma", -17, 0, {100, 36}},
                   {"Tahoma", -20, 0, {2, 58}},
                   {"Tahoma", -30, 0, {2, 84}},
                   {"Tahoma", 13, 0, {120, 84}},
                   {"Tahoma", 24, 0, {120, 100}},
                   {"Tahoma", -11, 0, {2, 124}, "Bold caption", RGB(0, 0, 0), DEFAULT_QUALITY, FW_BOLD},
                   {"Tahoma", -20, 0, {90, 124}, "Bold", RGB(0, 0, 0), DEFAULT_QUALITY, FW_BOLD}});
}

// DejaVu Sans has hinting of its own and asks for smoothing from 9 pixels up.
void text_dejavu_sizes(Canvas& c, Notes& n) {
  draw_runs(c, n, {{"DejaVu Sans", -8, 0, {2, 2}},
                   {"DejaVu Sans", -11, 0, {2, 14}},
                   {"DejaVu Sans", -13, 0, {2, 30}},
                   {"DejaVu Sans", -16, 0, {2, 48}},
                   {"DejaVu Sans", 20, 0, {2, 70}},
                   {"DejaVu Sans", -24, 0, {2, 94}}});
}

// The same caption turned about one point by many angles, any tenth of a degree.
std::vector<TextRun> turned_runs(const char* face, int height) {
  std::vector<TextRun> runs;
  for (int tenths : {450, 900, 1800, 2700, -300, 123, 3599, 3600, 1, 2251})
    runs.push_back({face, height, tenths, {110, 110}, "FmBtn"});
  return runs;
}
void text_turned_mono(Canvas& c, Notes& n) { draw_runs(c, n, turned_runs("Tahoma", -11)); }
void text_turned_smooth(Canvas& c, Notes& n) { draw_runs(c, n, turned_runs("Tahoma", -20)); }
void text_turned_dejavu(Canvas& c, Notes& n) { draw_runs(c, n, turned_runs("DejaVu Sans", -13)); }

// Every quality, upright and turned; ClearType draws as smoothed gray on these systems.
void text_qualities(Canvas& c, Notes& n) {
  std::vector<TextRun> runs;
  const int qualities[] = {DEFAULT_QUALITY, NONANTIALIASED_QUALITY, ANTIALIASED_QUALITY,
                           CLEARTYPE_QUALITY};
  for (int i = 0; i < 4; ++i) {
    runs.push_back({"Tahoma", -11, 0, {2, 2 + 16 * i}, "Quality", RGB(0, 0, 0), qualities[i]});
    runs.push_back({"Tahoma", -20, 0, {60, 2 + 24 * i}, "Quality", RGB(0, 0, 0), qualities[i]});
    runs.push_back({"DejaVu Sans", -13, 0, {150, 2 + 18 * i}, "Quality", RGB(0, 0, 0), qualities[i]});
    runs.push_back({"Tahoma", -20, 450, {20 + 60 * i, 170}, "Turned", RGB(0, 0, 0), qualities[i]});
  }
  draw_runs(c, n, runs);
}

// Coloured text blended over a busy background, each channel on its own.
void text_colours(Canvas& c, Notes& n) {
  fill_pattern(c, 3);
  draw_runs(c, n, {{"Tahoma", -20, 0, {2, 2}, "Colours", RGB(200, 30, 30)},
                   {"Tahoma", -30, 0, {2, 26}, "Colours", RGB(255, 255, 255)},
                   {"DejaVu Sans", -13, 0, {2, 62}, "Colours", RGB(20, 180, 90)},
                   {"Tahoma", -11, 0, {100, 62}, "Colours", RGB(40, 60, 220)},
                   {"Tahoma", -20, -300, {100, 2}, "Colours", RGB(0, 0, 0)},
                   {"DejaVu Sans", -16, 450, {60, 150}, "Colours", RGB(250, 240, 10)}});
}

// Opaque text: the cell's background for upright text; for turned text an upright rectangle
// from the start of the baseline along x, which is nothing for text running up or left.
void text_opaque(Canvas& c, Notes& n) {
  fill_pattern(c, 5);
  const COLORREF ink = RGB(30, 30, 120), back = RGB(250, 230, 120);
  draw_runs(c, n, {{"Tahoma", -11, 0, {4, 4}, "Opaque", ink, DEFAULT_QUALITY, FW_NORMAL, TA_TOP, OPAQUE, back},
                   {"Tahoma", -20, 0, {80, 4}, "Opaque", ink, DEFAULT_QUALITY, FW_NORMAL, TA_TOP, OPAQUE, back},
                   {"DejaVu Sans", -13, 450, {20, 120}, "Opaque", ink, DEFAULT_QUALITY, FW_NORMAL, TA_TOP, OPAQUE, back},
                   {"Tahoma", -20, -300, {110, 60}, "Opaque", ink, DEFAULT_QUALITY, FW_NORMAL, TA_TOP, OPAQUE, back},
                   {"Tahoma", -16, 900, {190, 150}, "Opaque", ink, DEFAULT_QUALITY, FW_NORMAL, TA_TOP, OPAQUE, back},
                   {"Tahoma", -16, 1800, {180, 180}, "Opaque", ink, DEFAULT_QUALITY, FW_NORMAL, TA_TOP, OPAQUE, back}});
}

// Every alignment, upright and turned: the reference point moves back by the text's run and
// along the turned cell's height.
void text_aligned(Canvas& c, Notes& n) {
  std::vector<TextRun> runs;
  const UINT aligns[] = {TA_LEFT | TA_TOP, TA_RIGHT | TA_TOP, TA_CENTER | TA_TOP,
                         TA_LEFT | TA_BOTTOM, TA_RIGHT | TA_BASELINE, TA_CENTER | TA_BOTTOM};
  for (int i = 0; i < 6; ++i) {
    runs.push_back({"Tahoma", -11, 0, {100, 12 + 20 * i}, "Aligned", RGB(0, 0, 0), DEFAULT_QUALITY,
                    FW_NORMAL, aligns[i]});
    runs.push_back({"Tahoma", -16, -300, {120 + 14 * i, 150 + 10 * i}, "Aligned", item_color(i),
                    DEFAULT_QUALITY, FW_NORMAL, aligns[i]});
  }
  draw_runs(c, n, runs);
}

// Text cut by the DC's clip region, upright and turned, opaque and transparent.
void text_clipped(Canvas& c, Notes& n) {
  HRGN clip = CreateRectRgn(20, 14, 130, 90);
  SelectClipRgn(c.dc(), clip);
  const COLORREF ink = RGB(0, 0, 0), back = RGB(180, 220, 250);
  draw_runs(c, n, {{"Tahoma", -20, 0, {4, 4}, "Clipped text", ink, DEFAULT_QUALITY, FW_NORMAL, TA_TOP, OPAQUE, back},
                   {"Tahoma", -11, 0, {60, 80}, "Clipped text"},
                   {"DejaVu Sans", -16, 300, {10, 80}, "Clipped text", RGB(160, 0, 0)},
                   {"Tahoma", -20, 900, {110, 120}, "Clipped"}});
  SelectClipRgn(c.dc(), nullptr);
  DeleteObject(clip);
}

// ---- the scene table and the dump ---------------------------------------------------------

struct Scene {
  const char* name;
  int width;
  int height;
  void (*draw)(Canvas&, Notes&);
};

const Scene kScenes[] = {
    {"lines_outwards", 80, 80, lines_outwards},
    {"lines_inwards", 80, 80, lines_inwards},
    {"lines_short", 66, 26, lines_short},
    {"wide_pens_horizontal", 64, 72, wide_pens_horizontal},
    {"wide_pens_vertical", 72, 64, wide_pens_vertical},
    {"wide_pens_diagonal", 120, 36, wide_pens_diagonal},
    {"wide_pens_steep", 92, 36, wide_pens_steep},
    {"wide_pens_slopes", 288, 216, wide_pens_slopes},
    {"wide_pens_short", 40, 56, wide_pens_short},
    {"pens_zero_and_negative", 68, 36, pens_zero_and_negative},
    {"fill_rects", 64, 64, fill_rects},
    {"flood_surface", 64, 48, flood_surface},
    {"flood_border", 64, 48, flood_border},
    {"flood_seed_on_line", 64, 48, flood_seed_on_line},
    {"flood_seed_outside", 64, 48, flood_seed_outside},
    {"flood_diagonal_gap", 64, 48, flood_diagonal_gap},
    {"flood_diagonal_wall", 64, 48, flood_diagonal_wall},
    {"stretch_up", 56, 32, stretch_up},
    {"stretch_down", 40, 28, stretch_down},
    {"stretch_mirrored", 56, 32, stretch_mirrored},
    {"blt_srccopy", 32, 24, blt_srccopy},
    {"blt_srcand", 32, 24, blt_srcand},
    {"blt_srcpaint", 32, 24, blt_srcpaint},
    {"blt_srcinvert", 32, 24, blt_srcinvert},
    {"blt_srcerase", 32, 24, blt_srcerase},
    {"blt_notsrccopy", 32, 24, blt_notsrccopy},
    {"blt_mergepaint", 32, 24, blt_mergepaint},
    {"blt_patcopy", 32, 24, blt_patcopy},
    {"blt_dstinvert", 32, 24, blt_dstinvert},
    {"blt_clipped", 48, 32, blt_clipped},
    {"blt_mono_round_trip", 32, 24, blt_mono_round_trip},
    {"brush_copy", 32, 24, brush_copy},
    {"system_colors", 62, 4, system_colors},
    {"face_default", 90, 40, face_default},
    {"face_wide", 90, 40, face_wide},
    {"face_odd", 91, 41, face_odd},
    {"face_seed_on_line", 90, 40, face_seed_on_line},
    {"face_inside_out", 90, 40, face_inside_out},
    {"text_tahoma_sizes", 200, 150, text_tahoma_sizes},
    {"text_dejavu_sizes", 160, 126, text_dejavu_sizes},
    {"text_turned_mono", 220, 220, text_turned_mono},
    {"text_turned_smooth", 220, 220, text_turned_smooth},
    {"text_turned_dejavu", 220, 220, text_turned_dejavu},
    {"text_qualities", 240, 200, text_qualities},
    {"text_colours", 200, 200, text_colours},
    {"text_opaque", 200, 200, text_opaque},
    {"text_aligned", 220, 240, text_aligned},
    {"text_clipped", 150, 150, text_clipped},
};

bool write_scene(FILE* out, const Scene& scene) {
  Canvas canvas(scene.width, scene.height);
  Notes notes;
  scene.draw(canvas, notes);
  std::string header = std::string("scene ") + scene.name + " pixels " +
                       std::to_string(scene.width) + " " + std::to_string(scene.height) + " " +
                       std::to_string(notes.size());
  for (long long note : notes) header += " " + std::to_string(note);
  header += "\n";
  if (std::fputs(header.c_str(), out) < 0) return false;
  std::vector<unsigned char> bytes;
  bytes.reserve(static_cast<size_t>(scene.width) * scene.height * 4);
  for (int y = 0; y < scene.height; ++y)
    for (int x = 0; x < scene.width; ++x) {
      const uint32_t p = canvas.pixel(x, y);
      for (int shift : {0, 8, 16, 24}) bytes.push_back(static_cast<unsigned char>(p >> shift));
    }
  return std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: gdi_scenes DUMP-FILE\n");
    return 2;
  }
  FILE* out = std::fopen(argv[1], "wb");
  if (!out) {
    std::fprintf(stderr, "gdi_scenes: cannot write %s\n", argv[1]);
    return 1;
  }
  bool ok = std::fputs("gdi-scenes 1\n", out) >= 0;
  for (const Scene& scene : kScenes) ok = ok && write_scene(out, scene);
  ok = (std::fclose(out) == 0) && ok;
  if (!ok) std::fprintf(stderr, "gdi_scenes: writing %s failed\n", argv[1]);
  return ok ? 0 : 1;
}
