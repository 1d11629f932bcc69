// Pens, brushes and fonts: settings, published tables, and the GDI objects made from them.
#include <algorithm>
#include <climits>
#include <cstring>
#include <new>
#include <string_view>
#include <utility>

#include "GdiObjectCache.h"
#include "GdiSupport.h"
#include "Graphics.h"

// ---- TGraphicsObject ------------------------------------------------------------------------

const TClassInfo& TGraphicsObject::StaticClassInfo() {
  static const TClassInfo info{"TGraphicsObject", &TPersistent::StaticClassInfo()};
  return info;
}

// GDI will not delete an object that is still selected into a device context. The canvas therefore
// holds a shared reference to what it has selected until it has selected something else.
TGraphicsObject::TGdiObject::~TGdiObject() { DeleteObject(handle_); }

// Takes ownership of a handle fresh from a GDI creation call. Those calls report failure as null,
// which becomes an exception here, so callers need no check of their own.
TGraphicsObject::TSharedGdiObject TGraphicsObject::Adopt(HGDIOBJ handle) {
  if (!handle) throw EOutOfResources("Out of system resources");
  TGdiObject* block;
  // Nothing owns the handle until the wrapper exists, so a failed allocation must delete it or it
  // would leak.
  try {
    block = TRecyclingAllocator<TGdiObject>().allocate(1);
  } catch (...) {
    DeleteObject(handle);
    throw;
  }
  return TSharedGdiObject(::new (static_cast<void*>(block)) TGdiObject(handle));
}

// Counterpart of the placement new in Adopt: the block came from the recycling allocator, so it is
// destroyed by hand and given back there instead of going through delete.
void TGraphicsObject::TSharedGdiObject::Delete(const TGdiObject* object) noexcept {
  object->~TGdiObject();
  TRecyclingAllocator<TGdiObject>().deallocate(const_cast<TGdiObject*>(object), 1);
}

// The GDI object is made on first need, so a run of setter calls costs one creation at most. The
// reference is to the member itself and shows a later ReplaceHandle.
const TGraphicsObject::TSharedGdiObject& TGraphicsObject::SharedHandleNeeded() {
  if (!gdi_) gdi_ = FindOrCreateHandle();
  return gdi_;
}

void TGraphicsObject::Changed() { on_change_(this); }

// The handle is replaced before the notification, so a listener that asks for it at once gets one
// that fits the new settings. Callers must therefore update their fields first. Null means "make
// it when next needed".
void TGraphicsObject::ReplaceHandle(TSharedGdiObject next) {
  gdi_ = std::move(next);
  Changed();
}

namespace {

// What each kind of object is made from: the fields of its creation call, colours resolved.
struct TPenKey {
  int style;
  int width;
  COLORREF color;
};
struct TBrushKey {
  UINT style;
  COLORREF color;
};

// One cache for each key type. Objects with equal settings share a GDI object through it.
template <class Key>
using TKept = TGdiObjectCache<Key, TGraphicsObject::TSharedGdiObject>;

// Inline: a paint looks its pens and brushes up a dozen times.
[[gnu::always_inline]] inline TKept<TPenKey>& KeptPens() {
  static TKept<TPenKey> kept;
  return kept;
}
[[gnu::always_inline]] inline TKept<TBrushKey>& KeptBrushes() {
  static TKept<TBrushKey> kept;
  return kept;
}
TKept<LOGFONTW>& KeptFonts() {
  static TKept<LOGFONTW> kept;
  return kept;
}

}  // namespace

// A further cache must be added here too, or its unused objects would stay.
void ReleaseKeptGraphicsObjects() {
  KeptPens().ReleaseUnused();
  KeptBrushes().ReleaseUnused();
  KeptFonts().ReleaseUnused();
}

// ---- TPen -----------------------------------------------------------------------------------

const TClassInfo& TPen::StaticClassInfo() {
  // The second argument is the property's default value, which should agree with what a new pen
  // starts with.
  static const TPropInfo props[] = {
      Published<&TPen::Color>("Color", clBlack),
      Published<&TPen::Mode>("Mode", pmCopy),
      Published<&TPen::Style>("Style", psSolid),
      Published<&TPen::Width>("Width", 1),
  };
  static const TClassInfo info{"TPen", &TGraphicsObject::StaticClassInfo(), props};
  return info;
}

void TPen::Assign(TPersistent* source) {
  auto* pen = dynamic_cast<TPen*>(source);
  // A null source also fails the cast and is left to the base class.
  if (!pen) {
    TGraphicsObject::Assign(source);
    return;
  }
  if (pen == this) return;
  color_ = pen->color_;
  width_ = pen->width_;
  style_ = pen->style_;
  mode_ = pen->mode_;
  // Copying the fields directly gives one notification instead of one per setter. The source's GDI
  // object is shared; if it has none yet, this pen makes its own on demand.
  ReplaceHandle(pen->SharedHandle());
}

void TPen::SetColor(TColor color) {
  // Setting the same value again keeps the GDI object and sends no notification.
  if (color == color_) return;
  color_ = color;
  ReplaceHandle(nullptr);
}

void TPen::SetWidth(int width) {
  // A negative width is ignored without an error. Zero is accepted, and GDI draws it one pixel
  // wide.
  if (width < 0 || width == width_) return;
  width_ = width;
  ReplaceHandle(nullptr);
}

void TPen::SetStyle(TPenStyle style) {
  if (style == style_) return;
  style_ = style;
  ReplaceHandle(nullptr);
}

// The mode is applied by the canvas when it selects the pen; the GDI object stays.
void TPen::SetMode(TPenMode mode) {
  if (mode == mode_) return;
  mode_ = mode;
  Changed();
}

TGraphicsObject::TSharedGdiObject TPen::FindOrCreateHandle() const {
  // The style goes to CreatePen as its number, so the order of TPenStyle must follow the PS_
  // codes. The mode is left out: pens that differ only in mode share one object.
  const TPenKey key{static_cast<int>(style_), width_, ColorToRGB(color_)};
  return KeptPens().FindOrMake(key, [&] { return Adopt(CreatePen(key.style, key.width, key.color)); });
}

// ---- TBrush ---------------------------------------------------------------------------------

const TClassInfo& TBrush::StaticClassInfo() {
  static const TPropInfo props[] = {
      Published<&TBrush::Color>("Color", clWhite),
      Published<&TBrush::Style>("Style", bsSolid),
  };
  static const TClassInfo info{"TBrush", &TGraphicsObject::StaticClassInfo(), props};
  return info;
}

void TBrush::Assign(TPersistent* source) {
  auto* brush = dynamic_cast<TBrush*>(source);
  if (!brush) {
    TGraphicsObject::Assign(source);
    return;
  }
  if (brush == this) return;
  color_ = brush->color_;
  style_ = brush->style_;
  // As with pens, the source's object is shared and listeners hear of the change once.
  ReplaceHandle(brush->SharedHandle());
}

void TBrush::SetColor(TColor color) {
  if (color == color_) return;
  color_ = color;
  ReplaceHandle(nullptr);
}

void TBrush::SetStyle(TBrushStyle style) {
  if (style == style_) return;
  style_ = style;
  ReplaceHandle(nullptr);
}

TGraphicsObject::TSharedGdiObject TBrush::FindOrCreateHandle() const {
  // The colour stays in the key for a clear brush too, though GDI ignores it, so a clear red and a
  // clear blue brush have separate entries.
  const TBrushKey key{static_cast<UINT>(style_ == bsClear ? BS_NULL : BS_SOLID), ColorToRGB(color_)};
  return KeptBrushes().FindOrMake(key, [&] {
    const LOGBRUSH lb{key.style, key.color, 0};
    return Adopt(CreateBrushIndirect(&lb));
  });
}

// ---- TFont ----------------------------------------------------------------------------------

namespace {

// LOGFONTW pitch bits of TFontPitch: DEFAULT_PITCH, VARIABLE_PITCH, FIXED_PITCH.
constexpr BYTE kPitchBits[] = {0, 2, 1};

// value * num / den rounded half away from zero, clamped to int.
int ScaleRounded(int value, int num, int den) {
  // The 64-bit product cannot overflow, and the half is added away from zero because division
  // truncates. For -11 * 72 / 96: the product is -792, less 48 is -840, and -840 / 96 gives -8.
  int64_t product = int64_t{value} * num;
  int64_t half = den / 2;
  int64_t q = product >= 0 ? (product + half) / den : (product - half) / den;
  return static_cast<int>(std::clamp<int64_t>(q, INT_MIN, INT_MAX));
}

// INT_MIN has no positive counterpart, and negating it would overflow.
int Negated(int value) { return value == INT_MIN ? INT_MAX : -value; }

}  // namespace

const TClassInfo& TFont::StaticClassInfo() {
  // Charset, Color, Height, Name and Style are always stored, as forms expect to find them;
  // Size is Height in other units and not stored.
  static const TPropInfo props[] = {
      Published<&TFont::Charset>("Charset"),
      Published<&TFont::Color>("Color"),
      Published<&TFont::Height>("Height"),
      Published<&TFont::Name>("Name"),
      Published<&TFont::Orientation>("Orientation", 0),
      Published<&TFont::Pitch>("Pitch", fpDefault),
      Published<&TFont::Style>("Style"),
      Published<&TFont::Quality>("Quality", fqDefault),
  };
  static const TClassInfo info{"TFont", &TGraphicsObject::StaticClassInfo(), props};
  return info;
}

void TFont::Assign(TPersistent* source) {
  auto* font = dynamic_cast<TFont*>(source);
  if (!font) {
    TGraphicsObject::Assign(source);
    return;
  }
  if (font == this) return;
  name_ = font->name_;
  height_ = font->height_;
  charset_ = font->charset_;
  color_ = font->color_;
  style_ = font->style_;
  orientation_ = font->orientation_;
  pitch_ = font->pitch_;
  quality_ = font->quality_;
  ReplaceHandle(font->SharedHandle());
}

void TFont::SetName(UnicodeString name) {
  if (name == name_) return;
  name_ = name;
  ReplaceHandle(nullptr);
}

void TFont::SetHeight(int height) {
  if (height == height_) return;
  height_ = height;
  ReplaceHandle(nullptr);
}

// A negative height is a character height and reads as a positive size: at 96 pixels per inch, -11
// gives 8. A positive height, which GDI takes as cell height, reads as a negative size.
int TFont::GetSize() const { return Negated(ScaleRounded(height_, 72, PixelsPerInch)); }

// At 96 pixels per inch, size 8 gives (768 + 36) / 72 = 11, hence height -11. Rounding loses some
// heights: -14 reads as size 11, which sets -15.
void TFont::SetSize(int size) { SetHeight(Negated(ScaleRounded(size, PixelsPerInch, 72))); }

void TFont::SetCharset(TFontCharset charset) {
  if (charset == charset_) return;
  charset_ = charset;
  ReplaceHandle(nullptr);
}

// The colour goes to the device context as the text colour; the font object stays.
void TFont::SetColor(TColor color) {
  if (color == color_) return;
  color_ = color;
  Changed();
}

void TFont::SetStyle(TFontStyles style) {
  if (style == style_) return;
  style_ = style;
  ReplaceHandle(nullptr);
}

void TFont::SetOrientation(int orientation) {
  if (orientation == orientation_) return;
  orientation_ = orientation;
  ReplaceHandle(nullptr);
}

void TFont::SetPitch(TFontPitch pitch) {
  if (pitch == pitch_) return;
  pitch_ = pitch;
  ReplaceHandle(nullptr);
}

void TFont::SetQuality(TFontQuality quality) {
  if (quality == quality_) return;
  quality_ = quality;
  ReplaceHandle(nullptr);
}

void TFont::SetHandle(HFONT font) {
  // Null drops only the GDI object; the settings stay, and the next use makes a font from them.
  if (!font) {
    ReplaceHandle(nullptr);
    return;
  }
  // The font already owns this handle. Adopting it again would give it two owners and delete it
  // twice.
  if (SharedHandle() && SharedHandle()->Handle() == font) return;
  LOGFONTW lf{};
  // Checked before any field is touched, so a rejected handle leaves the font unchanged and still
  // belongs to the caller.
  if (GetObjectType(font) != OBJ_FONT || GetObjectW(font, sizeof(lf), &lf) != sizeof(lf))
    throw EInvalidGraphic("Invalid font handle");
  // The bound matters when the face name fills the array without a terminating NUL.
  size_t name_length = 0;
  while (name_length < LF_FACESIZE && lf.lfFaceName[name_length]) ++name_length;
  // The same face keeps its string: the caption font is remade at every paint.
  const std::u16string_view face(reinterpret_cast<const char16_t*>(lf.lfFaceName), name_length);
  if (name_.View() != face) name_ = UnicodeString(face);
  height_ = lf.lfHeight;
  charset_ = TFontCharset(lf.lfCharSet);
  style_ = {};
  // Weights are reduced to two: 600 reads as normal, 900 as bold.
  if (lf.lfWeight >= FW_BOLD) style_ << fsBold;
  if (lf.lfItalic) style_ << fsItalic;
  if (lf.lfUnderline) style_ << fsUnderline;
  if (lf.lfStrikeOut) style_ << fsStrikeOut;
  orientation_ = lf.lfEscapement;
  // The low two bits hold the pitch and the rest the family: 0x31 & 3 is 1, fixed.
  pitch_ = (lf.lfPitchAndFamily & 3) == kPitchBits[fpFixed]      ? fpFixed
           : (lf.lfPitchAndFamily & 3) == kPitchBits[fpVariable] ? fpVariable
                                                                  : fpDefault;
  quality_ = lf.lfQuality <= fqClearTypeNatural ? TFontQuality(lf.lfQuality) : fqDefault;
  // The given handle itself is used, not a cached one, so details the fields cannot hold, such as
  // a weight of 600, last until a setter drops it.
  ReplaceHandle(Adopt(font));
}

TGraphicsObject::TSharedGdiObject TFont::FindOrCreateHandle() const {
  // The record is also the cache key, so zeroing it gives the unused tail of the face name the
  // same content each time.
  LOGFONTW lf{};
  lf.lfHeight = height_;
  lf.lfWidth = 0;
  // Both angles are in tenths of a degree and are kept equal, as GDI's compatible graphics mode
  // expects.
  lf.lfEscapement = orientation_;
  lf.lfOrientation = orientation_;
  lf.lfWeight = style_.Contains(fsBold) ? FW_BOLD : FW_NORMAL;
  lf.lfItalic = style_.Contains(fsItalic);
  lf.lfUnderline = style_.Contains(fsUnderline);
  lf.lfStrikeOut = style_.Contains(fsStrikeOut);
  lf.lfCharSet = charset_;
  lf.lfOutPrecision = OUT_DEFAULT_PRECIS;
  lf.lfClipPrecision = CLIP_DEFAULT_PRECIS;
  lf.lfQuality = static_cast<BYTE>(quality_);
  // A pitch beyond the table falls back to the default instead of reading past its end.
  lf.lfPitchAndFamily = pitch_ <= fpFixed ? kPitchBits[pitch_] : kPitchBits[fpDefault];
  // Longer names are cut to what the record holds, keeping the terminating NUL.
  size_t n = std::min<size_t>(static_cast<size_t>(name_.Length()), LF_FACESIZE - 1);
  std::memcpy(lf.lfFaceName, name_.c_str(), n * sizeof(WCHAR));
  // Colour is not part of the record, so fonts that differ only in colour share one object.
  return KeptFonts().FindOrMake(lf, [&] { return Adopt(CreateFontIndirectW(&lf)); });
}
