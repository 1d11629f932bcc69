// The canvas: a device context with the pen, brush and font selected on demand.
#include "GdiSupport.h"
#include "Graphics.h"

namespace {

// SetROP2 mixes of TPenMode, in its order.
constexpr int kPenMixes[] = {
    R2_BLACK,       R2_WHITE,      R2_NOP,         R2_NOT,         R2_COPYPEN,    R2_NOTCOPYPEN,
    R2_MERGEPENNOT, R2_MASKPENNOT, R2_MERGENOTPEN, R2_MASKNOTPEN,  R2_MERGEPEN,   R2_NOTMERGEPEN,
    R2_MASKPEN,     R2_NOTMASKPEN, R2_XORPEN,      R2_NOTXORPEN,
};

// Destination AND NOT source, the ternary ROP "DSna".
constexpr DWORD kRopDestAndNotSource = 0x00220326;

RECT ToRECT(const TRect& r) { return {r.Left, r.Top, r.Right, r.Bottom}; }

}  // namespace

const TClassInfo& TCanvas::StaticClassInfo() {
  static const TClassInfo info{"TCanvas", &TPersistent::StaticClassInfo()};
  return info;
}

TCanvas::TCanvas()
    : pen_(std::make_unique<TPen>()), brush_(std::make_unique<TBrush>()), font_(std::make_unique<TFont>()) {
  // A change to a tool takes it out of the device context, and the next Require call selects it
  // again with its new settings. The handlers capture this, so the canvas has to stay at one
  // address.
  pen_->OnChange = [this](TObject*) { DeselectPen(); };
  brush_->OnChange = [this](TObject*) { DeselectBrush(); };
  font_->OnChange = [this](TObject*) { DeselectFont(); };
}

// Puts the original objects back into the device context before the pen, brush and font members
// are destroyed. The context itself is not deleted here.
TCanvas::~TCanvas() { SetHandle(nullptr); }

void TCanvas::CreateHandle() {}

// CreateHandle gets one chance to set dc_. The version here leaves it null, so a canvas with
// nothing more to offer ends in the exception.
HDC TCanvas::RequireHandle() {
  if (!dc_) CreateHandle();
  if (!dc_) throw EInvalidOperation("Canvas does not allow drawing");
  return dc_;
}

void TCanvas::RequirePen() {
  RequireHandle();
  // old_pen_ has two jobs: it is the object to put back later, and while it is set it means that
  // the current pen is already selected. The brush and font work the same way.
  if (old_pen_) return;
  old_pen_ = SelectObject(dc_, pen_->Handle);
  TPenMode mode = pen_->Mode;
  // A mode past the end of the table falls back to plain copying instead of indexing beyond it.
  SetROP2(dc_, mode <= pmNotXor ? kPenMixes[mode] : R2_COPYPEN);
}

// A solid brush also gives text its background; a clear one leaves the background alone.
void TCanvas::RequireBrush() {
  RequireHandle();
  if (old_brush_) return;
  old_brush_ = SelectObject(dc_, brush_->Handle);
  if (brush_->Style == bsSolid) {
    SetBkColor(dc_, ColorToRGB(brush_->Color));
    SetBkMode(dc_, OPAQUE);
  } else {
    SetBkMode(dc_, TRANSPARENT);
  }
}

void TCanvas::RequireFont() {
  RequireHandle();
  if (old_font_) return;
  old_font_ = SelectObject(dc_, font_->Handle);
  SetTextColor(dc_, ColorToRGB(font_->Color));
}

void TCanvas::DeselectPen() {
  if (old_pen_) SelectObject(dc_, old_pen_);
  old_pen_ = nullptr;
}

void TCanvas::DeselectBrush() {
  if (old_brush_) SelectObject(dc_, old_brush_);
  old_brush_ = nullptr;
}

void TCanvas::DeselectFont() {
  if (old_font_) SelectObject(dc_, old_font_);
  old_font_ = nullptr;
}

HDC TCanvas::GetHandle() {
  // The caller may draw with the returned context, so Changing runs first and all three tools are
  // selected. A tool changed afterwards is not in the context until it is required again.
  Changing();
  RequirePen();
  RequireBrush();
  RequireFont();
  return dc_;
}

void TCanvas::SetHandle(HDC dc) {
  if (dc == dc_) return;
  // The old objects belong to the old context, so they must go back before dc_ is replaced;
  // afterwards they would be selected into the wrong one.
  DeselectPen();
  DeselectBrush();
  DeselectFont();
  dc_ = dc;
}

TPoint TCanvas::GetPenPos() {
  // Zeroed first, so a failed call yields the origin.
  POINT p{};
  GetCurrentPositionEx(RequireHandle(), &p);
  return {p.x, p.y};
}

TRect TCanvas::GetClipRect() {
  RECT r{};
  if (GetClipBox(RequireHandle(), &r) == ERROR) return {};
  return {r.left, r.top, r.right, r.bottom};
}

// Only moves the current position and draws nothing, so there is no Changing or Changed.
void TCanvas::MoveTo(int x, int y) { MoveToEx(RequireHandle(), x, y, nullptr); }

void TCanvas::LineTo(int x, int y) {
  Changing();
  RequirePen();
  // The gaps of a dashed or dotted pen are painted with the background colour and mode, which
  // RequireBrush sets.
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
  // fsSurface fills the connected area that has the given colour; otherwise filling spreads until
  // it meets that colour as a border.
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
  // The sums are made in 64 bits so that they cannot overflow: x = 2147483600 with a width of 100
  // is held at the largest int, 2147483647.
  StretchDraw(TRect(x, y, ClampToInt(int64_t{x} + graphic->Width), ClampToInt(int64_t{y} + graphic->Height)),
              graphic);
}

void TCanvas::StretchDraw(const TRect& rect, TGraphic* graphic) {
  // Nothing to draw means no change notification either.
  if (!graphic || graphic->Empty) return;
  Changing();
  RequireHandle();
  graphic->Draw(this, rect);
  Changed();
}

// The source is stretched into a scratch image; a mask marks its transparent pixels. The
// destination gets the brush, keeps it only under the mask, and takes the image elsewhere.
void TCanvas::BrushCopy(const TRect& dest, TBitmap* source, const TRect& source_rect, TColor transparent) {
  int width = ClampToInt(dest.Width());
  int height = ClampToInt(dest.Height());
  if (!source || source->Empty || width <= 0 || height <= 0) return;
  Changing();
  RequireBrush();
  // Reading Handle goes through the source canvas's GetHandle, which also runs its Changing and
  // selects its tools.
  HDC source_dc = source->Canvas->Handle;

  TScratchBitmap image(width, height, TScratchBitmap::Color);
  // This mode drops surplus pixels instead of blending them. Blended edges would no longer equal
  // the transparent colour and would escape the mask.
  SetStretchBltMode(image.Handle(), COLORONCOLOR);
  StretchBlt(image.Handle(), 0, 0, width, height, source_dc, source_rect.Left, source_rect.Top,
             ClampToInt(source_rect.Width()), ClampToInt(source_rect.Height()), SRCCOPY);

  // Colour to monochrome: pixels of the background colour become white (1), the rest black.
  TScratchBitmap mask(width, height, TScratchBitmap::Monochrome);
  SetBkColor(image.Handle(), ColorToRGB(transparent));
  BitBlt(mask.Handle(), 0, 0, width, height, image.Handle(), 0, 0, SRCCOPY);

  // Monochrome to colour: 0 becomes the text colour, 1 the background colour.
  SetTextColor(image.Handle(), RGB(0, 0, 0));
  SetBkColor(image.Handle(), RGB(255, 255, 255));
  // Clears the image to black where the mask is white, so that the later OR adds nothing there.
  // Elsewhere the mask is 0, its inverse is all ones and the image stays.
  BitBlt(image.Handle(), 0, 0, width, height, mask.Handle(), 0, 0, kRopDestAndNotSource);

  RECT r = ToRECT(dest);
  ::FillRect(dc_, &r, brush_->Handle);
  COLORREF old_text = SetTextColor(dc_, RGB(0, 0, 0));
  COLORREF old_back = SetBkColor(dc_, RGB(255, 255, 255));
  // With a brush of 0x00FF00, a transparent pixel is ANDed with white and ORed with 0 and stays
  // 0x00FF00. An opaque pixel is ANDed with black to 0, then takes the image's colour from the OR.
  BitBlt(dc_, dest.Left, dest.Top, width, height, mask.Handle(), 0, 0, SRCAND);
  BitBlt(dc_, dest.Left, dest.Top, width, height, image.Handle(), 0, 0, SRCPAINT);
  // RequireFont and RequireBrush set these colours only when they select a tool. Left black and
  // white, they would show in the next text drawn.
  SetTextColor(dc_, old_text);
  SetBkColor(dc_, old_back);
  Changed();
}

void TCanvas::CopyRect(const TRect& dest, TCanvas* source, const TRect& source_rect) {
  if (!source) return;
  Changing();
  // The copy mode may be a raster operation that mixes in the destination's brush, so it has to be
  // selected.
  RequireBrush();
  HDC source_dc = source->Handle;
  StretchBlt(dc_, dest.Left, dest.Top, ClampToInt(dest.Width()), ClampToInt(dest.Height()), source_dc,
             source_rect.Left, source_rect.Top, ClampToInt(source_rect.Width()), ClampToInt(source_rect.Height()),
             static_cast<DWORD>(copy_mode_));
  Changed();
}

TSize TCanvas::TextExtent(const UnicodeString& text) {
  // Measuring depends on the font alone and draws nothing, so the brush and the change
  // notifications are left out.
  RequireFont();
  SIZE size{};
  GetTextExtentPoint32W(dc_, reinterpret_cast<LPCWSTR>(text.c_str()), text.Length(), &size);
  return {size.cx, size.cy};
}

void TCanvas::TextOut(int x, int y, const UnicodeString& text) {
  Changing();
  RequireFont();
  // Supplies the background colour and mode behind the characters.
  RequireBrush();
  TextOutW(dc_, x, y, reinterpret_cast<LPCWSTR>(text.c_str()), text.Length());
  Changed();
}
