// The canvas: a device context with the pen, brush and font selected on demand.
#include <algorithm>
#include <climits>
#include <cstdint>
#if defined(_WIN32) && defined(__i386__)
#include <float.h>
#endif

#include "GdiSupport.h"
#include "Graphics.h"
#include "System.h"

namespace {

// SetROP2 mixes of TPenMode, in its order.
constexpr int kPenMixes[] = {
    R2_BLACK,       R2_WHITE,      R2_NOP,         R2_NOT,         R2_COPYPEN,    R2_NOTCOPYPEN,
    R2_MERGEPENNOT, R2_MASKPENNOT, R2_MERGENOTPEN, R2_MASKNOTPEN,  R2_MERGEPEN,   R2_NOTMERGEPEN,
    R2_MASKPEN,     R2_NOTMASKPEN, R2_XORPEN,      R2_NOTXORPEN,
};

// Destination AND NOT source, the ternary ROP "DSna".
constexpr DWORD kRopDestAndNotSource = 0x00220326;
// The pattern where the source is white, the destination elsewhere: "DSPDxax".
constexpr DWORD kRopPatternUnderSource = 0x00E20746;

RECT ToRECT(const TRect& r) { return {r.Left, r.Top, r.Right, r.Bottom}; }

// While it lives, x87 arithmetic rounds to double precision, the precision Windows starts a
// 32-bit program with; our 32-bit programs run in extended precision, which the class library's
// Extended values need. Wine's 32-bit gdi32 places turned text with x87 arithmetic in the
// caller's precision: in extended precision a start such as 50 + 16 sin 30 degrees
// (50 + 7.9999999999999991) truncates to 57, where 64-bit Wine and Linux, in double, get 58.
// Elsewhere floating point is SSE's or the host's, and there is nothing to set.
class DoublePrecisionScope {
 public:
#if defined(_WIN32) && defined(__i386__)
  DoublePrecisionScope() : saved_(_controlfp(0, 0) & _MCW_PC) { _controlfp(_PC_53, _MCW_PC); }
  ~DoublePrecisionScope() { _controlfp(saved_, _MCW_PC); }

 private:
  unsigned int saved_;
#endif
};

}  // namespace

// A colour image and a monochrome mask of at least the size last asked for, each selected
// into a DC of its own. A larger request grows them by half again at least, so that a canvas
// copying the same or a slowly growing size makes no new bitmaps.
class TBrushCopyScratch {
 public:
  void Reserve(int width, int height) {
    if (image_ && width <= width_ && height <= height_) return;
    image_.reset();
    mask_.reset();
    const int grown_width = std::max(width, Grown(width_)), grown_height = std::max(height, Grown(height_));
    // Growing is a convenience: when GDI refuses the larger size, the exact one will do.
    if (!Make(grown_width, grown_height) && !Make(width, height)) throw EOutOfResources("Out of system resources");
  }
  HDC Image() const { return image_->Handle(); }
  HDC Mask() const { return mask_->Handle(); }

 private:
  static int Grown(int size) { return size > INT_MAX / 3 * 2 ? INT_MAX : size + size / 2; }
  bool Make(int width, int height) {
    try {
      image_ = std::make_unique<TScratchBitmap>(width, height, TScratchBitmap::Color);
      mask_ = std::make_unique<TScratchBitmap>(width, height, TScratchBitmap::Monochrome);
    } catch (const EOutOfResources&) {
      image_.reset();
      return false;
    }
    width_ = width;
    height_ = height;
    return true;
  }

  std::unique_ptr<TScratchBitmap> image_, mask_;
  int width_ = 0, height_ = 0;
};

const TClassInfo& TCanvas::StaticClassInfo() {
  static const TClassInfo info{"TCanvas", &TPersistent::StaticClassInfo()};
  return info;
}

TCanvas::TCanvas()
    : pen_(std::make_unique<TPen>()), brush_(std::make_unique<TBrush>()), font_(std::make_unique<TFont>()) {
  pen_->OnChange = TNotifyEvent(this, &TCanvas::PenChanged);
  brush_->OnChange = TNotifyEvent(this, &TCanvas::BrushChanged);
  font_->OnChange = TNotifyEvent(this, &TCanvas::FontChanged);
}

TCanvas::~TCanvas() { SetHandle(nullptr); }

void TCanvas::CreateHandle() {}

HDC TCanvas::MakeHandle() {
  CreateHandle();
  if (!dc_) throw EInvalidOperation("Canvas does not allow drawing");
  return dc_;
}

// Inline in its three callers: a paint changes pen and brush about ten times.
inline void TCanvas::Select(TSelection& selection, const TGraphicsObject::TSharedGdiObject& object) {
  if (selection.object == object) return;
  HGDIOBJ held = SelectObject(dc_, object->Handle());
  if (!selection.object) selection.original = held;
  selection.object = object;
}

void TCanvas::Restore(TSelection& selection) {
  if (selection.object) SelectObject(dc_, selection.original);
  selection = {};
}

void TCanvas::ApplyPen() {
  RequireHandle();
  if (pen_selection_.current) return;
  Select(pen_selection_, pen_->SharedHandleNeeded());
  TPenMode mode = pen_->Mode;
  SetROP2(dc_, mode <= pmNotXor ? kPenMixes[mode] : R2_COPYPEN);
  pen_selection_.current = true;
}

// A solid brush also gives text its background; a clear one leaves the background alone.
void TCanvas::ApplyBrush() {
  RequireHandle();
  if (brush_selection_.current) return;
  Select(brush_selection_, brush_->SharedHandleNeeded());
  if (brush_->Style == bsSolid) {
    SetBkColor(dc_, ColorToRGB(brush_->Color));
    SetBkMode(dc_, OPAQUE);
  } else {
    SetBkMode(dc_, TRANSPARENT);
  }
  brush_selection_.current = true;
}

void TCanvas::ApplyFont() {
  RequireHandle();
  if (font_selection_.current) return;
  Select(font_selection_, font_->SharedHandleNeeded());
  SetTextColor(dc_, ColorToRGB(font_->Color));
  font_selection_.current = true;
}

HDC TCanvas::GetHandle() {
  Changing();
  RequirePen();
  RequireBrush();
  RequireFont();
  return dc_;
}

void TCanvas::SetHandle(HDC dc) {
  if (dc == dc_) return;
  Restore(pen_selection_);
  Restore(brush_selection_);
  Restore(font_selection_);
  dc_ = dc;
}

TPoint TCanvas::GetPenPos() {
  POINT p{};
  GetCurrentPositionEx(RequireHandle(), &p);
  return {p.x, p.y};
}

TRect TCanvas::GetClipRect() {
  RECT r{};
  if (GetClipBox(RequireHandle(), &r) == ERROR) return {};
  return {r.left, r.top, r.right, r.bottom};
}

void TCanvas::MoveTo(int x, int y) { MoveToEx(RequireHandle(), x, y, nullptr); }

void TCanvas::LineTo(int x, int y) {
  Changing();
  RequirePen();
  RequireBrush();
  ::LineTo(dc_, x, y);
  Changed();
}

void TCanvas::FillRect(const TRect& rect) {
  Changing();
  RequireBrush();
  RECT r = ToRECT(rect);
  ::FillRect(dc_, &r, brush_->Handle);
  Changed();
}

void TCanvas::Rectangle(int left, int top, int right, int bottom) {
  Changing();
  RequirePen();
  RequireBrush();
  ::Rectangle(dc_, left, top, right, bottom);
  Changed();
}

void TCanvas::FloodFill(int x, int y, TColor color, TFillStyle style) {
  Changing();
  RequireBrush();
  ExtFloodFill(dc_, x, y, ColorToRGB(color), style == fsSurface ? FLOODFILLSURFACE : FLOODFILLBORDER);
  Changed();
}

TColor TCanvas::GetPixel(int x, int y) { return static_cast<TColor>(::GetPixel(RequireHandle(), x, y)); }

void TCanvas::SetPixel(int x, int y, TColor color) {
  Changing();
  ::SetPixel(RequireHandle(), x, y, ColorToRGB(color));
  Changed();
}

void TCanvas::Draw(int x, int y, TGraphic* graphic) {
  if (!graphic) return;
  StretchDraw(TRect(x, y, ClampToInt(int64_t{x} + graphic->Width), ClampToInt(int64_t{y} + graphic->Height)),
              graphic);
}

void TCanvas::StretchDraw(const TRect& rect, TGraphic* graphic) {
  if (!graphic || graphic->Empty) return;
  Changing();
  RequireHandle();
  graphic->Draw(this, rect);
  Changed();
}

// The source is stretched into a scratch image; a mask marks its transparent pixels. The
// destination takes the image, then the brush under the mask; with a clear brush it keeps
// its own pixels under the mask instead.
// Only the part of `dest` inside the clip is worked on: the scratch covers that part alone,
// and the stretch is placed so that each of its pixels maps as it would over all of `dest`.
void TCanvas::BrushCopy(const TRect& dest, TBitmap* source, const TRect& source_rect, TColor transparent) {
  int width = ClampToInt(dest.Width());
  int height = ClampToInt(dest.Height());
  if (!source || source->Empty || width <= 0 || height <= 0) return;
  Changing();
  RequireBrush();
  HDC source_dc = source->Canvas->Handle;
  RECT clip{};
  if (GetClipBox(dc_, &clip) == ERROR) clip = {};
  const int64_t left = std::max<int64_t>(dest.Left, clip.left), top = std::max<int64_t>(dest.Top, clip.top);
  const int64_t right = std::min<int64_t>(int64_t{dest.Left} + width, clip.right);
  const int64_t bottom = std::min<int64_t>(int64_t{dest.Top} + height, clip.bottom);
  if (left >= right || top >= bottom) {
    Changed();
    return;
  }
  const int part_width = static_cast<int>(right - left), part_height = static_cast<int>(bottom - top);
  if (!brush_copy_scratch_) brush_copy_scratch_ = std::make_unique<TBrushCopyScratch>();
  TBrushCopyScratch& scratch = *brush_copy_scratch_;
  scratch.Reserve(part_width, part_height);
  HDC image = scratch.Image(), mask = scratch.Mask();

  // Where the source rectangle reaches outside the source bitmap, the stretch leaves pixels
  // alone; they are black, as in a new bitmap.
  const TRect source_area(0, 0, source->Width, source->Height);
  const bool covered = source_rect.Left >= 0 && source_rect.Top >= 0 && source_rect.Right <= source_area.Right &&
                       source_rect.Bottom <= source_area.Bottom && source_rect.Left < source_rect.Right &&
                       source_rect.Top < source_rect.Bottom;
  if (!covered) PatBlt(image, 0, 0, part_width, part_height, BLACKNESS);
  SetStretchBltMode(image, COLORONCOLOR);
  StretchBlt(image, ClampToInt(dest.Left - left), ClampToInt(dest.Top - top), width, height, source_dc,
             source_rect.Left, source_rect.Top, ClampToInt(source_rect.Width()), ClampToInt(source_rect.Height()),
             SRCCOPY);

  // Colour to monochrome: pixels of the background colour become white (1), the rest black.
  SetBkColor(image, ColorToRGB(transparent));
  BitBlt(mask, 0, 0, part_width, part_height, image, 0, 0, SRCCOPY);

  // Monochrome to colour: 0 becomes the text colour, 1 the background colour.
  const int x = static_cast<int>(left), y = static_cast<int>(top);
  COLORREF old_text = SetTextColor(dc_, RGB(0, 0, 0));
  COLORREF old_back = SetBkColor(dc_, RGB(255, 255, 255));
  if (brush_->Style == bsClear) {
    SetTextColor(image, RGB(0, 0, 0));
    SetBkColor(image, RGB(255, 255, 255));
    BitBlt(image, 0, 0, part_width, part_height, mask, 0, 0, kRopDestAndNotSource);
    BitBlt(dc_, x, y, part_width, part_height, mask, 0, 0, SRCAND);
    BitBlt(dc_, x, y, part_width, part_height, image, 0, 0, SRCPAINT);
  } else {
    BitBlt(dc_, x, y, part_width, part_height, image, 0, 0, SRCCOPY);
    BitBlt(dc_, x, y, part_width, part_height, mask, 0, 0, kRopPatternUnderSource);
  }
  SetTextColor(dc_, old_text);
  SetBkColor(dc_, old_back);
  Changed();
}

void TCanvas::CopyRect(const TRect& dest, TCanvas* source, const TRect& source_rect) {
  if (!source) return;
  Changing();
  RequireBrush();
  HDC source_dc = source->Handle;
  StretchBlt(dc_, dest.Left, dest.Top, ClampToInt(dest.Width()), ClampToInt(dest.Height()), source_dc,
             source_rect.Left, source_rect.Top, ClampToInt(source_rect.Width()), ClampToInt(source_rect.Height()),
             static_cast<DWORD>(copy_mode_));
  Changed();
}

TSize TCanvas::TextExtent(const UnicodeString& text) {
  RequireFont();
  SIZE size{};
  GetTextExtentPoint32W(dc_, reinterpret_cast<LPCWSTR>(text.c_str()), text.Length(), &size);
  return {size.cx, size.cy};
}

void TCanvas::TextOut(int x, int y, const UnicodeString& text) {
  Changing();
  RequireFont();
  RequireBrush();
  [[maybe_unused]] DoublePrecisionScope placement;
  TextOutW(dc_, x, y, reinterpret_cast<LPCWSTR>(text.c_str()), text.Length());
  Changed();
}
