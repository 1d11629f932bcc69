// Speed of the drawing primitives on a button-sized (90x40) and a screen-sized (1920x1080)
// 32-bit bitmap.
#include <benchmark/benchmark.h>

#include "win32/gdi.h"

namespace {

class Target {
 public:
  Target(int w, int h) : width(w), height(h) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = w;
    info.bmiHeader.biHeight = -h;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits;
    dc = CreateCompatibleDC(nullptr);
    bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    old = SelectObject(dc, bitmap);
  }
  ~Target() {
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
  }
  int width, height;
  HDC dc;
  HBITMAP bitmap;
  HGDIOBJ old;
};

int size_w(const benchmark::State& s) { return s.range(0) ? 1920 : 90; }
int size_h(const benchmark::State& s) { return s.range(0) ? 1080 : 40; }

void pixels_processed(benchmark::State& state, int64_t per_iteration) {
  state.SetItemsProcessed(state.iterations() * per_iteration);
}

void BM_FillRect(benchmark::State& state) {
  Target t(size_w(state), size_h(state));
  HBRUSH brush = CreateSolidBrush(RGB(240, 240, 240));
  RECT r{0, 0, t.width, t.height};
  for (auto _ : state) FillRect(t.dc, &r, brush);
  pixels_processed(state, int64_t{t.width} * t.height);
  DeleteObject(brush);
}

// A frame of four lines around the bitmap plus its diagonal, as a button face draws them, in
// the widths a face uses: one pixel, two (its outer frame's right and bottom) and a wide one.
void BM_LineTo(benchmark::State& state) {
  Target t(size_w(state), size_h(state));
  HPEN pen = CreatePen(PS_SOLID, static_cast<int>(state.range(1)), RGB(0, 0, 0));
  HGDIOBJ old = SelectObject(t.dc, pen);
  int r = t.width - 1, b = t.height - 1;
  for (auto _ : state) {
    MoveToEx(t.dc, 0, 0, nullptr);
    LineTo(t.dc, r, 0);
    LineTo(t.dc, r, b);
    LineTo(t.dc, 0, b);
    LineTo(t.dc, 0, 0);
    LineTo(t.dc, r, b);
  }
  state.SetItemsProcessed(state.iterations() * 5);
  SelectObject(t.dc, old);
  DeleteObject(pen);
}

// Fills the whole bitmap inside a one-pixel frame, alternating two colours so every run
// really fills.
void BM_ExtFloodFill(benchmark::State& state) {
  Target t(size_w(state), size_h(state));
  HBRUSH a = CreateSolidBrush(RGB(255, 0, 0)), b = CreateSolidBrush(RGB(0, 0, 255));
  RECT all{0, 0, t.width, t.height};
  FillRect(t.dc, &all, b);
  MoveToEx(t.dc, 0, 0, nullptr);
  LineTo(t.dc, t.width - 1, t.height - 1);  // a diagonal the fill has to go round
  bool flip = false;
  for (auto _ : state) {
    SelectObject(t.dc, flip ? b : a);
    ExtFloodFill(t.dc, t.width - 1, 0, flip ? RGB(255, 0, 0) : RGB(0, 0, 255), FLOODFILLSURFACE);
    flip = !flip;
  }
  pixels_processed(state, int64_t{t.width} * t.height / 2);
  SelectObject(t.dc, GetStockObject(WHITE_BRUSH));
  DeleteObject(a);
  DeleteObject(b);
}

// The four bands of the default 90 x 40 button face: thin areas between two frames and the
// corner lines, each filled from its seed, as the button's paint does it.
void BM_BandFills(benchmark::State& state) {
  Target t(90, 40);
  HBRUSH face = CreateSolidBrush(RGB(240, 240, 240));
  RECT all{0, 0, t.width, t.height};
  FillRect(t.dc, &all, face);
  const POINT outer[] = {{0, 0}, {89, 0}, {89, 39}, {0, 39}, {0, 0}};
  const POINT inner[] = {{6, 6}, {83, 6}, {83, 33}, {6, 33}, {6, 6}};
  Polyline(t.dc, outer, 5);
  Polyline(t.dc, inner, 5);
  for (int corner = 0; corner < 4; ++corner) {
    MoveToEx(t.dc, outer[corner].x, outer[corner].y, nullptr);
    LineTo(t.dc, inner[corner].x, inner[corner].y);
  }
  const POINT seeds[] = {{45, 3}, {3, 20}, {45, 37}, {87, 20}};
  const COLORREF colors[2] = {RGB(192, 192, 192), RGB(128, 128, 128)};
  HBRUSH a = CreateSolidBrush(colors[0]), b = CreateSolidBrush(colors[1]);
  SelectObject(t.dc, a);
  for (const POINT& seed : seeds) ExtFloodFill(t.dc, seed.x, seed.y, RGB(240, 240, 240), FLOODFILLSURFACE);
  // The bands go from one colour to the other and back, so that every pass fills them all.
  bool flip = false;
  for (auto _ : state) {
    SelectObject(t.dc, flip ? a : b);
    for (const POINT& seed : seeds)
      ExtFloodFill(t.dc, seed.x, seed.y, colors[flip ? 1 : 0], FLOODFILLSURFACE);
    flip = !flip;
  }
  SelectObject(t.dc, GetStockObject(WHITE_BRUSH));
  DeleteObject(a);
  DeleteObject(b);
  DeleteObject(face);
}

void BM_BitBlt(benchmark::State& state) {
  Target src(size_w(state), size_h(state)), dst(size_w(state), size_h(state));
  for (auto _ : state) BitBlt(dst.dc, 0, 0, dst.width, dst.height, src.dc, 0, 0, static_cast<DWORD>(state.range(1)));
  pixels_processed(state, int64_t{dst.width} * dst.height);
}

// A picture of a third of the size stretched over the whole bitmap.
void BM_StretchBlt(benchmark::State& state) {
  Target dst(size_w(state), size_h(state)), src(size_w(state) / 3, size_h(state) / 3);
  SetStretchBltMode(dst.dc, COLORONCOLOR);
  for (auto _ : state)
    StretchBlt(dst.dc, 0, 0, dst.width, dst.height, src.dc, 0, 0, src.width, src.height, SRCCOPY);
  pixels_processed(state, int64_t{dst.width} * dst.height);
}

}  // namespace

BENCHMARK(BM_FillRect)->ArgName("screen")->Arg(0)->Arg(1);
BENCHMARK(BM_LineTo)->ArgNames({"screen", "width"})->ArgsProduct({{0, 1}, {1, 2, 5}});
BENCHMARK(BM_ExtFloodFill)->ArgName("screen")->Arg(0)->Arg(1);
BENCHMARK(BM_BandFills);
BENCHMARK(BM_BitBlt)->ArgNames({"screen", "rop"})->ArgsProduct({{0, 1}, {SRCCOPY, SRCAND, 0x00BA0B09}});
BENCHMARK(BM_StretchBlt)->ArgName("screen")->Arg(0)->Arg(1);
