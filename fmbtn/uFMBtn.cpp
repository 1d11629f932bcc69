// TFMBtn: the framed push button. Read from the top: the object and its defaults, the frames
// and bands, the caption, the render, the window procedure, then the property accessors.
#include "uFMBtn.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <numbers>

#include "FaceGeometry.h"

namespace {

// Coordinates are 32-bit and wrap as the platform's rectangle arithmetic does; sums are
// formed in 64 bits first so that no signed overflow can happen on the way.
int32_t Wrap32(int64_t value) { return static_cast<int32_t>(value); }

// Truncation toward zero into 32 bits; values beyond the range saturate and NaN gives 0.
int32_t TruncTo32(double value) {
  if (std::isnan(value)) return 0;
  if (value >= 2147483647.0) return std::numeric_limits<int32_t>::max();
  if (value <= -2147483648.0) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

int32_t Midpoint(int32_t a, int32_t b) { return static_cast<int32_t>((int64_t{a} + b) / 2); }

void InflateRect(TRect& rc, int dx, int dy) {
  RECT r{rc.Left, rc.Top, rc.Right, rc.Bottom};
  ::InflateRect(&r, dx, dy);
  rc = TRect(r.left, r.top, r.right, r.bottom);
}

// An index past the last side or frame means the last one; a negative index the first.
int Clamped(int index, int last) { return index > last ? last : (index < 0 ? 0 : index); }
int SideIndex(eBtnBev side) { return Clamped(side, bbv_right); }
int FramIndex(eBtnFram fram) { return Clamped(fram, bfr_inner); }

// One coordinate of the caption centre: the anchor's column (or row) puts the text box at the
// near edge, the middle or the far edge of an extent.
int64_t AnchorOffset(int64_t extent, int64_t text, int place) {
  switch (place) {
    case 0: return text / 2;
    case 1: return extent / 2;
    default: return extent - text / 2;
  }
}

}  // namespace

double DegToRad(double degrees) { return degrees * std::numbers::pi * (1.0 / 180.0); }

double PointDistance(int x1, int y1, int x2, int y2) {
  const double dx = double(x2) - double(x1);
  const double dy = double(y2) - double(y1);
  return std::sqrt(dx * dx + dy * dy);
}

namespace fmbtn::internal {

TFrameCorners FrameCorners(const TRect& rc) {
  return {{rc.Left, rc.Top}, {rc.Right, rc.Top}, {rc.Right, rc.Bottom}, {rc.Left, rc.Bottom}};
}

std::array<TPoint, 4> BandSeeds(const TRect& o, const TRect& i) {
  std::array<TPoint, 4> seed;
  seed[bbv_top] = {Midpoint(o.Left, o.Right), Midpoint(o.Top, i.Top)};
  seed[bbv_left] = {Midpoint(o.Left, i.Left), Midpoint(o.Top, o.Bottom)};
  seed[bbv_bottom] = {Midpoint(o.Left, o.Right), Midpoint(o.Bottom, i.Bottom)};
  seed[bbv_right] = {Midpoint(o.Right, i.Right), Midpoint(o.Top, o.Bottom)};
  return seed;
}

// The glyphs turn about the top-left corner of their cell, so the corner is moved round the
// turning point by the radius R and base angle theta0 from the corner to the turning point.
// The one-argument arctangent drops the quadrant: a pivot with x < 0 acts as (-x, -y). R and
// theta0 are kept as 32-bit floats; that rounding decides single pixels of where a caption
// lands.
TPoint TextCellOffset(TSize extent, float angle, const TPoint* pivot) {
  float R = 0;
  float theta0 = 0;
  if (!pivot) {
    R = float(0.5 * PointDistance(0, 0, extent.cx, extent.cy));
    // A text 0 pixels wide takes the limit of the angle as the width shrinks to 0, so its
    // cell still centres on the turning point.
    theta0 = extent.cx != 0 ? float(std::atan(-double(extent.cy) / extent.cx)) : float(-std::numbers::pi / 2);
  } else if (pivot->x != 0) {
    R = float(PointDistance(0, 0, pivot->x, pivot->y));
    theta0 = float(std::atan(-double(pivot->y) / pivot->x));
  }
  const double phi = DegToRad(angle) + theta0;
  return TPoint(TruncTo32(-R * std::cos(phi)), TruncTo32(R * std::sin(phi)));
}

}  // namespace fmbtn::internal

using fmbtn::internal::BandSeeds;
using fmbtn::internal::FrameCorners;
using fmbtn::internal::TextCellOffset;
using fmbtn::internal::TFrameCorners;

// ---- The object ---------------------------------------------------------------------------

TFMBtn::TFMBtn(TComponent* AOwner) : TButtonControl(AOwner) {
  // Every paint covers the whole client area, so an invalidation asks for no erase first.
  ControlStyle << csOpaque;
  try {
    cvWnd = new TCanvas;
    bmPicture = new TBitmap;
    bmStretch = new TBitmap;
    imgBuf = new TImage(nullptr);
    bmBuf = imgBuf->Picture->Bitmap;
    cvBuf = bmBuf->Canvas;
    // The caption font starts as the control's own font; later only its name follows Font.
    ftText = new TFont;
    ftText->Assign(Font);
    GetObjectW(ftText->Handle, sizeof(LOGFONTW), &lfText);
    fnDefaultSetting();
  } catch (...) {
    fnFreeOwnedObjects();
    throw;
  }
}

TFMBtn::~TFMBtn() {
  // The window procedure CreateWnd installed is this class's; the bases' destructors run
  // with the standard one.
  TControl::WindowProc = TWndMethod(static_cast<TControl*>(this), &TControl::WndProc);
  fnFreeOwnedObjects();
  // Only now that no canvas draws on it may the window's device context go back.
  if (hWndDC) ReleaseDC(handle_, hWndDC);
}

void TFMBtn::fnFreeOwnedObjects() {
  delete ftText;
  delete bmPicture;
  delete bmStretch;
  delete imgBuf;  // takes bmBuf and its canvas cvBuf with it
  delete cvWnd;
}

// The fields are written directly: no setter runs and nothing is invalidated.
void TFMBtn::fnDefaultSetting() {
  Width = 90;
  Height = 40;
  nGapH = 5;
  nGapV = 5;
  fnGetFm();
  for (TColor& c : clOuter) c = clBlack;
  for (TColor& c : clInner) c = clBlack;
  nCornerWidth = 1;
  nFmWidth[bfr_outer] = 1;
  nFmWidth[bfr_inner] = 1;
  clCorner = clGray;
  clEdge[bbv_left] = clSilver;
  clEdge[bbv_top] = clSilver;
  clEdge[bbv_right] = clGray;
  clEdge[bbv_bottom] = clGray;
  nTextOfxX = 0;
  nTextOfxY = 0;
  ptTextRat = TPoint(0, 0);
  clText = clBlack;
  sCaption = u"FmBtn";
  eTextPos = btp_mm;
  clBkTransparent = clBlack;
  bTextRatCnt = true;
  clBk = clBtnFace;
  eStatus = bst_up;
  bLatch = false;
  clBkUp = clBtnFace;
  clBkDwn = clBtnShadow;
}

// Sizes the buffers to the client area and derives the inner rectangle from it. Only the
// outer frame's width enters, never the inner one's; nothing is clamped, so a large width or
// gap turns the inner rectangle inside out.
void TFMBtn::fnGetFm() {
  if (!HasParent()) return;
  TRect rc = ClientRect;
  // Both sides at once: a resize makes each buffer anew once, not twice.
  bmBuf->SetSize(rc.Right - rc.Left, rc.Bottom - rc.Top);
  bmStretch->SetSize(rc.Right - rc.Left, rc.Bottom - rc.Top);
  rcOuter = rc;
  InflateRect(rc, Wrap32(-(int64_t{nFmWidth[bfr_outer]} + nGapH)), Wrap32(-(int64_t{nFmWidth[bfr_outer]} + nGapV)));
  rcInner = rc;
}

void TFMBtn::fnSetGapV(int value) {
  nGapV = value;
  fnGetFm();
  Invalidate();
}

void TFMBtn::fnSetGapH(int value) {
  nGapH = value;
  fnGetFm();
  Invalidate();
}

void TFMBtn::CreateParams(TCreateParams& Params) {
  TButtonControl::CreateParams(Params);
  Params.Style |= BS_OWNERDRAW;
}

void TFMBtn::CreateWnd() {
  if (!HasParent()) return;
  TButtonControl::CreateWnd();
  // A re-created window gets a new device context; the previous window's one goes back first.
  if (hWndDC) {
    cvWnd->Handle = nullptr;
    ReleaseDC(Handle, hWndDC);
  }
  hWndDC = GetWindowDC(Handle);
  cvWnd->Handle = hWndDC;
  TControl::WindowProc = TWndMethod(this, &TFMBtn::WindowProc);
}

// ---- Frames and bands ---------------------------------------------------------------------

void TFMBtn::fnLineTo(TPoint from, TPoint to) {
  if (!HasParent()) return;
  cvBuf->PenPos = from;
  cvBuf->LineTo(to.x, to.y);
}

// A closed frame just inside `rc`, inset by the width of the pen in force.
void TFMBtn::fnDrawFram(TRect& rc) {
  const int64_t w = cvBuf->Pen->Width;
  const TPoint q1(Wrap32(rc.Left + w), Wrap32(rc.Top + w));
  const TPoint q2(Wrap32(rc.Right - w), Wrap32(rc.Top + w));
  const TPoint q3(Wrap32(rc.Right - w), Wrap32(rc.Bottom - w));
  const TPoint q4(Wrap32(rc.Left + w), Wrap32(rc.Bottom - w));
  fnLineTo(q1, q2);
  fnLineTo(q2, q3);
  fnLineTo(q3, q4);
  fnLineTo(q4, q1);
}

// Top, right, bottom and left side, each in its own colour. The outer frame's right and
// bottom sides are one pixel wider than its top and left; the inner frame's are all alike.
void TFMBtn::fnColorFrame(eBtnFram fram, TPoint p1, TPoint p2, TPoint p3, TPoint p4) {
  const int f = FramIndex(fram);
  const TColor* cl = f == bfr_outer ? clOuter : clInner;
  const int w = nFmWidth[f];
  const int wFar = f == bfr_outer ? Wrap32(int64_t{w} + 1) : w;
  TPen* pen = cvBuf->Pen;

  pen->Width = w;
  pen->Color = cl[bbv_top];
  fnLineTo(p1, p2);
  pen->Width = wFar;
  pen->Color = cl[bbv_right];
  fnLineTo(p2, p3);
  pen->Width = wFar;
  pen->Color = cl[bbv_bottom];
  fnLineTo(p3, p4);
  pen->Width = w;
  pen->Color = cl[bbv_left];
  fnLineTo(p4, p1);
}

// The corner lines cut the ring between the frames into four bands; each band is flooded from
// its seed with its own colour, bounded by the frames, the corner lines and the buffer's edge.
void TFMBtn::fnDrawEdgeBands() {
  if (nCornerWidth <= 0 || nFmWidth[bfr_inner] <= 0) return;
  const TFrameCorners corners[2] = {FrameCorners(rcOuter), FrameCorners(rcInner)};
  const std::array<TPoint, 4> seeds = BandSeeds(rcOuter, rcInner);
  cvBuf->Pen->Width = nCornerWidth;
  cvBuf->Pen->Color = clCorner;
  fnLineTo(corners[bfr_outer].TopRight, corners[bfr_inner].TopRight);
  fnLineTo(corners[bfr_outer].BottomLeft, corners[bfr_inner].BottomLeft);
  fnLineTo(corners[bfr_outer].TopLeft, corners[bfr_inner].TopLeft);
  fnLineTo(corners[bfr_outer].BottomRight, corners[bfr_inner].BottomRight);

  for (eBtnBev band : {bbv_top, bbv_left, bbv_bottom, bbv_right}) {
    const TPoint seed = seeds[band];
    cvBuf->Brush->Color = clEdge[band];
    const TColor surface = cvBuf->Pixels[seed.x][seed.y];
    cvBuf->FloodFill(seed.x, seed.y, surface, fsSurface);
  }
}

// ---- Caption ------------------------------------------------------------------------------

// Makes `lf` the caption font, with the control font's current face name. A new handle is
// made at every call; ftText owns it and frees the one it held before.
void TFMBtn::fnSetFmLogFont(LOGFONTW lf) {
  if (!HasParent()) return;
  lfText = lf;
  const UnicodeString face = Font->Name;
  if (!face.IsEmpty()) {
    const int n = face.Length() < LF_FACESIZE - 1 ? face.Length() : LF_FACESIZE - 1;
    const char16_t* name = face.c_str();
    for (int k = 0; k < n; ++k) lfText.lfFaceName[k] = WCHAR(name[k]);
    std::fill(lfText.lfFaceName + n, std::end(lfText.lfFaceName), WCHAR(0));
  }
  ftText->Handle = CreateFontIndirectW(&lfText);
  ftText->Color = clText;
  cvBuf->Font->Assign(ftText);
}

// The centre of a text box of the caption's size placed at `pos` inside `rc`, deflated by
// half the frame's line width (rounded up). An anchor outside the grid counts as btp_mm.
TPoint TFMBtn::fnGetTextPos(UnicodeString text, TRect rc, int nFramWidth, eBtnTextPos pos) {
  const int d = Wrap32((int64_t{nFramWidth} + 1) / 2);
  InflateRect(rc, -d, -d);
  const TSize extent = cvBuf->TextExtent(text);
  if (pos < btp_tl || pos > btp_br) pos = btp_mm;
  const int column = pos % 3;
  const int row = pos / 3;
  const int64_t x = AnchorOffset(rc.Width(), extent.cx, column);
  const int64_t y = AnchorOffset(rc.Height(), extent.cy, row);
  return TPoint(Wrap32(rc.Left + x), Wrap32(rc.Top + y));
}

// Draws `text` turned by `angle` degrees about `pt`, in the caption font.
void TFMBtn::fnDrewTextEx(UnicodeString text, TPoint pt, float angle, TPoint* pivot) {
  fnSetFmLogFont(lfText);
  const TPoint offset = TextCellOffset(cvBuf->TextExtent(text), angle, pivot);
  SetBkMode(cvBuf->Handle, TRANSPARENT);
  cvBuf->TextOut(Wrap32(int64_t{pt.x} + offset.x), Wrap32(int64_t{pt.y} + offset.y), text);
}

void TFMBtn::fnSetFmTextRatPos(TPoint pivot) {
  bTextRatCnt = false;
  ptTextRat = pivot;
  Invalidate();
}

// ---- Render -------------------------------------------------------------------------------

void TFMBtn::fnRender() {
  // 1. Geometry of this render.
  fnGetFm();
  const TFrameCorners corners[2] = {FrameCorners(rcOuter), FrameCorners(rcInner)};
  auto drawFrame = [&](eBtnFram f) {
    if (nFmWidth[f] != 0)
      fnColorFrame(f, corners[f].TopLeft, corners[f].TopRight, corners[f].BottomRight, corners[f].BottomLeft);
  };

  // 2. Background over the whole buffer: nothing of the previous face survives.
  cvBuf->Brush->Color = clBk;
  cvBuf->FillRect(rcOuter);

  // 3. Picture, stretched to the inner rectangle; its transparent colour shows the background
  //    brush that step 2 left in force.
  if (!bmPicture->Empty) {
    bmStretch->Canvas->CopyMode = cmSrcCopy;
    bmStretch->Canvas->StretchDraw(rcInner, bmPicture);
    cvBuf->BrushCopy(rcInner, bmStretch, rcInner, clBkTransparent);
  }

  // 4.-8. Frames, bands, and the frames again on top of whatever the fills recoloured.
  drawFrame(bfr_outer);
  drawFrame(bfr_inner);
  fnDrawEdgeBands();
  drawFrame(bfr_outer);
  drawFrame(bfr_inner);

  // 9. Caption, placed inside the inner frame, or inside the outer one when there is none.
  TPoint ptCaption = nFmWidth[bfr_inner] != 0 ? fnGetTextPos(sCaption, rcInner, nFmWidth[bfr_inner], eTextPos)
                                              : fnGetTextPos(sCaption, rcOuter, nFmWidth[bfr_outer], eTextPos);
  TPoint ptPivot = ptTextRat;
  ptCaption.x = Wrap32(int64_t{ptCaption.x} + nTextOfxX);
  ptCaption.y = Wrap32(int64_t{ptCaption.y} + nTextOfxY);
  if (!sCaption.IsEmpty())
    fnDrewTextEx(sCaption, ptCaption, fnGetFmTextRatAng_Deg(), bTextRatCnt ? nullptr : &ptPivot);

  // 10. The finished face goes to the window in one copy.
  cvWnd->CopyRect(rcOuter, cvBuf, rcOuter);
}

// ---- Window procedure and press status ----------------------------------------------------

void TFMBtn::WindowProc(TMessage& Message) {
  const bool preProcess = bPreProcess;
  if (preProcess) TButtonControl::WndProc(Message);
  switch (Message.Msg) {
    case WM_PAINT:
      // A background erase still owed to the window is done now, beneath the face. Left to
      // the platform's paint handling that follows, it would cover the whole face.
      GetUpdateRect(handle_, nullptr, TRUE);
      fnRender();
      break;
    case WM_LBUTTONDOWN: fnBtnStatusCl(bst_down); break;
    case WM_LBUTTONUP: fnBtnStatusCl(bst_up); break;
    case WM_LBUTTONDBLCLK: fnBtnStatusCl(bst_down); break;
    default: break;
  }
  if (!preProcess) TButtonControl::WndProc(Message);
}

// A momentary button takes the requested status; a latching one ignores up requests and
// toggles on every down request. Every request repaints, changed or not.
void TFMBtn::fnBtnStatusCl(eBtnStatus request) {
  if (!bLatch)
    eStatus = request;
  else if (request == bst_down)
    eStatus = eStatus == bst_up ? bst_down : bst_up;
  clBk = eStatus == bst_up ? clBkUp : clBkDwn;
  Invalidate();
}

void TFMBtn::fnSetLatch(bool value) {
  bLatch = value;
  if (!value) fnBtnStatusCl(bst_up);
}

void TFMBtn::fnSetFmBKUpColor(TColor value) {
  clBkUp = value;
  fnBtnStatusCl(bst_up);
}

void TFMBtn::fnSetFmBKDwnColor(TColor value) {
  clBkDwn = value;
  fnBtnStatusCl(bst_down);
}

// ---- Caption properties -------------------------------------------------------------------

void TFMBtn::fnSetFmText(UnicodeString value) {
  sCaption = value;
  Invalidate();
}

void TFMBtn::fnSetFmTextPos(eBtnTextPos value) {
  eTextPos = value;
  Invalidate();
}

void TFMBtn::fnSetFmTextOfxX(int value) {
  nTextOfxX = value;
  Invalidate();
}

void TFMBtn::fnSetFmTextOfxY(int value) {
  nTextOfxY = value;
  Invalidate();
}

// The buffer canvas takes the colour at once; ftText at its next rebuild.
void TFMBtn::fnSetFmTextColor(TColor value) {
  clText = value;
  cvBuf->Font->Color = value;
  Invalidate();
}

// The pivot moves to the centre of the buffer as last sized (0, 0 before the first sizing).
void TFMBtn::fnSetFmTextRatCnt(bool value) {
  bTextRatCnt = value;
  const TRect clip = cvBuf->ClipRect;
  ptTextRat = TPoint(Midpoint(clip.Left, clip.Right), Midpoint(clip.Top, clip.Bottom));
  Invalidate();
}

float TFMBtn::fnGetFmTextRatAng_Deg() { return float(lfText.lfEscapement * 0.1); }

// Tenths of a degree, truncated; a float times 10 is exact in double. Angles beyond the
// escapement's range saturate, NaN gives 0.
void TFMBtn::fnSetFmTextRatAng_Deg(float value) {
  lfText.lfEscapement = TruncTo32(double(value) * 10.0);
  fnSetFmLogFont(lfText);
  Invalidate();
}

LONG TFMBtn::fnGetFmlfWidth() {
  fnSetFmLogFont(lfText);
  return lfText.lfWidth;
}

void TFMBtn::fnSetFmlfWidth(LONG value) {
  lfText.lfWidth = value;
  fnSetFmLogFont(lfText);
  Invalidate();
}

LONG TFMBtn::fnGetFmlfHeight() { return lfText.lfHeight; }

void TFMBtn::fnSetFmlfHeight(LONG value) {
  lfText.lfHeight = value;
  fnSetFmLogFont(lfText);
  Invalidate();
}

// ---- Picture, frame and band properties ---------------------------------------------------

// bmPicture gets its own copy of the image; later changes to `bitmap` don't reach it.
void TFMBtn::fnLoadImg(TBitmap* bitmap) {
  bmPicture->Assign(bitmap);
  Invalidate();
}

void TFMBtn::fnSetBkBmp(TBitmap* bitmap) {
  fnLoadImg(bitmap);
  Invalidate();
}

void TFMBtn::fnSetFmBkTransparentColor(TColor value) {
  clBkTransparent = value;
  Invalidate();
}

void TFMBtn::fnSetFmOuterColor(eBtnBev side, TColor value) {
  clOuter[SideIndex(side)] = value;
  Invalidate();
}

TColor TFMBtn::fnGetFmOuterColor(eBtnBev side) { return clOuter[SideIndex(side)]; }

void TFMBtn::fnSetFmInnerColor(eBtnBev side, TColor value) {
  clInner[SideIndex(side)] = value;
  Invalidate();
}

TColor TFMBtn::fnGetFmInnerColor(eBtnBev side) { return clInner[SideIndex(side)]; }

void TFMBtn::fnSetEdgeColor(eBtnBev side, TColor value) {
  clEdge[SideIndex(side)] = value;
  Invalidate();
}

TColor TFMBtn::fnGetEdgeColor(eBtnBev side) { return clEdge[SideIndex(side)]; }

// Takes effect on the inner rectangle at the next paint, which recomputes the geometry.
void TFMBtn::fnSetFmWidth(eBtnFram fram, int value) {
  nFmWidth[FramIndex(fram)] = value;
  Invalidate();
}

int TFMBtn::fnGetFmWidth(eBtnFram fram) { return nFmWidth[FramIndex(fram)]; }

void TFMBtn::fnSetCornerWidth(int value) {
  nCornerWidth = value;
  Invalidate();
}

void TFMBtn::fnSetCornerColor(TColor value) {
  clCorner = value;
  Invalidate();
}

// ---- Class information and registration ---------------------------------------------------

const TClassInfo& TFMBtn::StaticClassInfo() {
  static const TPropInfo props[] = {
      // Published again from the platform's controls, in this order.
      ControlProp("Action"),
      ControlProp("Align"),
      ControlProp("Anchors"),
      ControlProp("BiDiMode"),
      ControlProp("Constraints"),
      ControlProp("DoubleBuffered"),
      ControlProp("DragCursor"),
      ControlProp("DragKind"),
      ControlProp("DragMode"),
      ControlProp("Enabled"),
      ControlProp("Font"),
      ControlProp("ParentBiDiMode"),
      ControlProp("ParentDoubleBuffered"),
      ControlProp("ParentFont"),
      ControlProp("ParentShowHint"),
      ControlProp("PopupMenu"),
      ControlProp("TabOrder"),
      ControlProp("TabStop"),
      ControlProp("Visible"),
      ControlProp("OnClick"),
      ControlProp("OnContextPopup"),
      ControlProp("OnDragDrop"),
      ControlProp("OnDragOver"),
      ControlProp("OnEndDock"),
      ControlProp("OnEndDrag"),
      ControlProp("OnEnter"),
      ControlProp("OnExit"),
      ControlProp("OnKeyDown"),
      ControlProp("OnKeyPress"),
      ControlProp("OnKeyUp"),
      ControlProp("OnMouseActivate"),
      ControlProp("OnMouseDown"),
      ControlProp("OnMouseEnter"),
      ControlProp("OnMouseLeave"),
      ControlProp("OnMouseMove"),
      ControlProp("OnMouseUp"),
      ControlProp("OnStartDock"),
      ControlProp("OnStartDrag"),
      // The button's own, with the defaults declared for storage.
      Published<&TFMBtn::FmPicture>("FmPicture"),
      Published<&TFMBtn::FmTextRatCnt>("FmTextRatCnt", 0),
      Published<&TFMBtn::FmPreProcess>("FmPreProcess", 0),
      Published<&TFMBtn::FmWidthOuter>("FmWidthOuter", 0),
      Published<&TFMBtn::FmWidthInner>("FmWidthInner", 0),
      Published<&TFMBtn::FmEdgeColorTop>("FmEdgeColorTop", 0),
      Published<&TFMBtn::FmEdgeColorLeft>("FmEdgeColorLeft", 0),
      Published<&TFMBtn::FmEdgeColorBottom>("FmEdgeColorBottom", 0),
      Published<&TFMBtn::FmEdgeColorRight>("FmEdgeColorRight", 0),
      Published<&TFMBtn::FmOuterColorTop>("FmOuterColorTop", 0),
      Published<&TFMBtn::FmOuterColorLeft>("FmOuterColorLeft", 0),
      Published<&TFMBtn::FmOuterColorBottom>("FmOuterColorBottom", 0),
      Published<&TFMBtn::FmOuterColorRight>("FmOuterColorRight", 0),
      Published<&TFMBtn::FmInnerColorTop>("FmInnerColorTop", 0),
      Published<&TFMBtn::FmInnerColorLeft>("FmInnerColorLeft", 0),
      Published<&TFMBtn::FmInnerColorBottom>("FmInnerColorBottom", 0),
      Published<&TFMBtn::FmInnerColorRight>("FmInnerColorRight", 0),
      Published<&TFMBtn::FmGapV>("FmGapV", 4),
      Published<&TFMBtn::FmGapH>("FmGapH", 4),
      Published<&TFMBtn::FmCornerWidth>("FmCornerWidth", 0),
      Published<&TFMBtn::FmCornerColor>("FmCornerColor", 0),
      Published<&TFMBtn::Caption>("Caption"),
      Published<&TFMBtn::FmTextPos>("FmTextPos", btp_mm),
      Published<&TFMBtn::FmTextRatAng_Deg>("FmTextRatAng_Deg"),
      Published<&TFMBtn::FmTextWidth>("FmTextWidth", 0),
      Published<&TFMBtn::FmTextHeight>("FmTextHeight", 0),
      Published<&TFMBtn::FmTextOfxX>("FmTextOfxX", 0),
      Published<&TFMBtn::FmTextOfxY>("FmTextOfxY", 0),
      Published<&TFMBtn::FmTextColor>("FmTextColor", 0),
      Published<&TFMBtn::FmLatch>("FmLatch", 0),
      Published<&TFMBtn::FmBKDwnColor>("FmBKDwnColor", 0),
      Published<&TFMBtn::FmBKUpColor>("FmBKUpColor", 0),
      Published<&TFMBtn::FmBkTransparentColor>("FmBkTransparentColor", 0),
  };
  static const TClassInfo info{"TFMBtn", &TButtonControl::StaticClassInfo(), props, {},
                               &CreateComponent<TFMBtn>};
  return info;
}

namespace Ufmbtn {

void Register() { RegisterComponents(u"Samples", {&TFMBtn::StaticClassInfo()}); }

}  // namespace Ufmbtn
