#pragma once
// Colours, pens, brushes and fonts; the canvas that draws with them on a device context;
// bitmaps and pictures. Everything here goes through Win32 GDI.
#include <windows.h>

#include <functional>
#include <memory>
#include <string_view>
#include <utility>

#include "Classes.h"
#include "TypInfo.h"
#include "Types.h"

class TStream;
class TFiler;

// ---- Colours ------------------------------------------------------------------------------

// A system colour is 0xFF000000 plus its COLOR_ index; it is looked up when drawing.
constexpr int32_t SystemColor(int index) { return static_cast<int32_t>(0xFF000000u | static_cast<uint32_t>(index)); }

// 0x00BBGGRR for a plain colour, SystemColor(i) for a system colour.
enum TColor : int32_t {
  clBlack = 0x000000,
  clMaroon = 0x000080,
  clGreen = 0x008000,
  clOlive = 0x008080,
  clNavy = 0x800000,
  clPurple = 0x800080,
  clTeal = 0x808000,
  clGray = 0x808080,
  clSilver = 0xC0C0C0,
  clRed = 0x0000FF,
  clLime = 0x00FF00,
  clYellow = 0x00FFFF,
  clBlue = 0xFF0000,
  clFuchsia = 0xFF00FF,
  clAqua = 0xFFFF00,
  clWhite = 0xFFFFFF,
  clLtGray = clSilver,
  clDkGray = clGray,
  clMoneyGreen = 0xC0DCC0,
  clSkyBlue = 0xF0CAA6,
  clCream = 0xF0FBFF,
  clMedGray = 0xA4A0A0,
  clScrollBar = SystemColor(COLOR_SCROLLBAR),
  clBackground = SystemColor(COLOR_BACKGROUND),
  clActiveCaption = SystemColor(COLOR_ACTIVECAPTION),
  clInactiveCaption = SystemColor(COLOR_INACTIVECAPTION),
  clMenu = SystemColor(COLOR_MENU),
  clWindow = SystemColor(COLOR_WINDOW),
  clWindowFrame = SystemColor(COLOR_WINDOWFRAME),
  clMenuText = SystemColor(COLOR_MENUTEXT),
  clWindowText = SystemColor(COLOR_WINDOWTEXT),
  clCaptionText = SystemColor(COLOR_CAPTIONTEXT),
  clActiveBorder = SystemColor(COLOR_ACTIVEBORDER),
  clInactiveBorder = SystemColor(COLOR_INACTIVEBORDER),
  clAppWorkSpace = SystemColor(COLOR_APPWORKSPACE),
  clHighlight = SystemColor(COLOR_HIGHLIGHT),
  clHighlightText = SystemColor(COLOR_HIGHLIGHTTEXT),
  clBtnFace = SystemColor(COLOR_BTNFACE),
  clBtnShadow = SystemColor(COLOR_BTNSHADOW),
  clGrayText = SystemColor(COLOR_GRAYTEXT),
  clBtnText = SystemColor(COLOR_BTNTEXT),
  clInactiveCaptionText = SystemColor(COLOR_INACTIVECAPTIONTEXT),
  clBtnHighlight = SystemColor(COLOR_BTNHIGHLIGHT),
  cl3DDkShadow = SystemColor(COLOR_3DDKSHADOW),
  cl3DLight = SystemColor(COLOR_3DLIGHT),
  clInfoText = SystemColor(COLOR_INFOTEXT),
  clInfoBk = SystemColor(COLOR_INFOBK),
  clHotLight = SystemColor(COLOR_HOTLIGHT),
  clGradientActiveCaption = SystemColor(COLOR_GRADIENTACTIVECAPTION),
  clGradientInactiveCaption = SystemColor(COLOR_GRADIENTINACTIVECAPTION),
  clMenuHighlight = SystemColor(COLOR_MENUHILIGHT),
  clMenuBar = SystemColor(COLOR_MENUBAR),
  clNone = 0x1FFFFFFF,
  clDefault = 0x20000000,
};

// The RGB value GDI draws with: system colours resolved through GetSysColor, plain colours as
// they are.
COLORREF ColorToRGB(TColor color);
// Identifiers of colours for stored forms ("clBtnFace"); false when the value or name has none.
bool ColorToIdent(int64_t color, std::string_view* ident);
bool IdentToColor(std::string_view ident, int64_t* color);
// Calls `proc` with every colour identifier, standard colours first, then system colours.
void GetColorValues(const std::function<void(std::string_view ident)>& proc);

template <>
struct TTypeInfoOf<TColor> {
  static const TTypeInfo* Get();
};

// ---- Font, pen and brush settings ----------------------------------------------------------

// A LOGFONTW character set; the Win32 *_CHARSET values, written TFontCharset(DEFAULT_CHARSET).
enum TFontCharset : uint8_t {};
bool CharsetToIdent(int64_t charset, std::string_view* ident);
bool IdentToCharset(std::string_view ident, int64_t* charset);

template <>
struct TTypeInfoOf<TFontCharset> {
  static const TTypeInfo* Get();
};

enum TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = TSet<TFontStyle>;
enum TFontPitch { fpDefault, fpVariable, fpFixed };
// Values are the LOGFONTW lfQuality codes.
enum TFontQuality { fqDefault, fqDraft, fqProof, fqNonAntialiased, fqAntialiased, fqClearType, fqClearTypeNatural };
// Values are the Win32 PS_* pen styles.
enum TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };
// How the pen mixes with the pixels beneath (SetROP2).
enum TPenMode {
  pmBlack, pmWhite, pmNop, pmNot, pmCopy, pmNotCopy, pmMergePenNot, pmMaskPenNot,
  pmMergeNotPen, pmMaskNotPen, pmMerge, pmNotMerge, pmMask, pmNotMask, pmXor, pmNotXor
};
enum TBrushStyle { bsSolid, bsClear };
// FloodFill: spread over the given colour (fsSurface) or up to it (fsBorder).
enum TFillStyle { fsSurface, fsBorder };

VCL_ENUM_TYPE(TFontStyle, "fsBold", "fsItalic", "fsUnderline", "fsStrikeOut");
VCL_ENUM_TYPE(TFontPitch, "fpDefault", "fpVariable", "fpFixed");
VCL_ENUM_TYPE(TFontQuality, "fqDefault", "fqDraft", "fqProof", "fqNonAntialiased", "fqAntialiased", "fqClearType",
              "fqClearTypeNatural");
VCL_ENUM_TYPE(TPenStyle, "psSolid", "psDash", "psDot", "psDashDot", "psDashDotDot", "psClear", "psInsideFrame");
VCL_ENUM_TYPE(TPenMode, "pmBlack", "pmWhite", "pmNop", "pmNot", "pmCopy", "pmNotCopy", "pmMergePenNot",
              "pmMaskPenNot", "pmMergeNotPen", "pmMaskNotPen", "pmMerge", "pmNotMerge", "pmMask", "pmNotMask",
              "pmXor", "pmNotXor");
VCL_ENUM_TYPE(TBrushStyle, "bsSolid", "bsClear");
VCL_ENUM_TYPE(TFillStyle, "fsSurface", "fsBorder");

// The raster operation of block transfers onto a canvas.
using TCopyMode = int32_t;
constexpr TCopyMode cmBlackness = BLACKNESS;
constexpr TCopyMode cmDstInvert = DSTINVERT;
constexpr TCopyMode cmMergeCopy = MERGECOPY;
constexpr TCopyMode cmMergePaint = MERGEPAINT;
constexpr TCopyMode cmNotSrcCopy = NOTSRCCOPY;
constexpr TCopyMode cmNotSrcErase = NOTSRCERASE;
constexpr TCopyMode cmPatCopy = PATCOPY;
constexpr TCopyMode cmPatInvert = PATINVERT;
constexpr TCopyMode cmPatPaint = PATPAINT;
constexpr TCopyMode cmSrcAnd = SRCAND;
constexpr TCopyMode cmSrcCopy = SRCCOPY;
constexpr TCopyMode cmSrcErase = SRCERASE;
constexpr TCopyMode cmSrcInvert = SRCINVERT;
constexpr TCopyMode cmSrcPaint = SRCPAINT;
constexpr TCopyMode cmWhiteness = WHITENESS;

// ---- Pens, brushes and fonts ----------------------------------------------------------------

// Settings that a GDI object is made from. The object is found on first use of Handle, among
// those kept from earlier use with the same settings or made anew, and dropped when a setting
// that it depends on changes; objects with the same settings, and objects that Assign each
// other, share it. OnChange fires after every change.
class TGraphicsObject : public TPersistent {
  VCL_CLASS_INFO
 public:
  class TSharedGdiObject;
  // Owns one GDI object and deletes it with itself.
  class TGdiObject {
   public:
    explicit TGdiObject(HGDIOBJ handle) : handle_(handle) {}
    TGdiObject(const TGdiObject&) = delete;
    TGdiObject& operator=(const TGdiObject&) = delete;
    ~TGdiObject();
    HGDIOBJ Handle() const { return handle_; }

   private:
    friend class TSharedGdiObject;
    HGDIOBJ handle_;
    mutable long holders_ = 0;
  };

  // A hold on a TGdiObject, which the last hold deletes: the graphics objects using it, the
  // canvases that selected it and the cache keeping it hold it. The count is a plain integer,
  // as the graphics classes live on the GUI thread: a change of pen takes and drops several
  // holds, which cost a few instructions each this way.
  class TSharedGdiObject {
   public:
    TSharedGdiObject() = default;
    TSharedGdiObject(std::nullptr_t) {}
    TSharedGdiObject(const TSharedGdiObject& other) : object_(other.object_) {
      if (object_) ++object_->holders_;
    }
    TSharedGdiObject(TSharedGdiObject&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    TSharedGdiObject& operator=(const TSharedGdiObject& other) {
      if (other.object_) ++other.object_->holders_;
      Drop(std::exchange(object_, other.object_));
      return *this;
    }
    TSharedGdiObject& operator=(TSharedGdiObject&& other) noexcept {
      if (this != &other) Drop(std::exchange(object_, std::exchange(other.object_, nullptr)));
      return *this;
    }
    ~TSharedGdiObject() { Drop(object_); }
    const TGdiObject* operator->() const { return object_; }
    explicit operator bool() const { return object_ != nullptr; }
    bool operator==(const TSharedGdiObject& other) const { return object_ == other.object_; }
    long use_count() const { return object_ ? object_->holders_ : 0; }

   private:
    friend class TGraphicsObject;
    // The first hold on a new object.
    explicit TSharedGdiObject(const TGdiObject* fresh) : object_(fresh) { ++object_->holders_; }
    static void Drop(const TGdiObject* object) {
      if (object && --object->holders_ == 0) Delete(object);
    }
    static void Delete(const TGdiObject* object) noexcept;
    const TGdiObject* object_ = nullptr;
  };

  // The GDI object for the current settings; EOutOfResources when GDI cannot make it.
  const TSharedGdiObject& SharedHandleNeeded();

 protected:
  // Shares out `handle`, which is deleted with the last owner; EOutOfResources for none (GDI
  // refused to make it), and the handle is deleted when no owner can be made.
  static TSharedGdiObject Adopt(HGDIOBJ handle);

  HGDIOBJ HandleNeeded() { return SharedHandleNeeded()->Handle(); }
  // The object kept for the current settings, else a new one (EOutOfResources when GDI refuses).
  virtual TSharedGdiObject FindOrCreateHandle() const = 0;
  const TSharedGdiObject& SharedHandle() const { return gdi_; }
  // A setting changed that the GDI object doesn't depend on.
  void Changed();
  // The GDI object changes to `next` (none: found again on next use).
  void ReplaceHandle(TSharedGdiObject next);

 private:
  TSharedGdiObject gdi_;
  TNotifyEvent on_change_;

 public:
  TProperty<TGraphicsObject, TNotifyEvent, &TGraphicsObject::on_change_, &TGraphicsObject::on_change_> OnChange{
      this};
};

// Gives back to GDI the pens, brushes and fonts kept for reuse (the 16 most recently used of
// each kind) that no graphics object or canvas holds now.
void ReleaseKeptGraphicsObjects();

class TPen : public TGraphicsObject {
  VCL_CLASS_INFO
 public:
  TPen() = default;
  void Assign(TPersistent* source) override;

 private:
  TColor color_ = clBlack;
  int width_ = 1;
  TPenStyle style_ = psSolid;
  TPenMode mode_ = pmCopy;
  void SetColor(TColor color);
  // A negative width is ignored; 0 draws one pixel wide, as GDI does.
  void SetWidth(int width);
  void SetStyle(TPenStyle style);
  void SetMode(TPenMode mode);
  HPEN GetHandle() { return static_cast<HPEN>(HandleNeeded()); }
  TSharedGdiObject FindOrCreateHandle() const override;

 public:
  TProperty<TPen, TColor, &TPen::color_, &TPen::SetColor> Color{this};
  TProperty<TPen, int, &TPen::width_, &TPen::SetWidth> Width{this};
  TProperty<TPen, TPenStyle, &TPen::style_, &TPen::SetStyle> Style{this};
  TProperty<TPen, TPenMode, &TPen::mode_, &TPen::SetMode> Mode{this};
  TProperty<TPen, HPEN, &TPen::GetHandle, nullptr> Handle{this};
};

class TBrush : public TGraphicsObject {
  VCL_CLASS_INFO
 public:
  TBrush() = default;
  void Assign(TPersistent* source) override;

 private:
  TColor color_ = clWhite;
  TBrushStyle style_ = bsSolid;
  void SetColor(TColor color);
  void SetStyle(TBrushStyle style);
  HBRUSH GetHandle() { return static_cast<HBRUSH>(HandleNeeded()); }
  TSharedGdiObject FindOrCreateHandle() const override;

 public:
  TProperty<TBrush, TColor, &TBrush::color_, &TBrush::SetColor> Color{this};
  TProperty<TBrush, TBrushStyle, &TBrush::style_, &TBrush::SetStyle> Style{this};
  TProperty<TBrush, HBRUSH, &TBrush::GetHandle, nullptr> Handle{this};
};

// A new font is the default font of a new control: Tahoma, height -11, DEFAULT_CHARSET,
// clWindowText, no style.
class TFont : public TGraphicsObject {
  VCL_CLASS_INFO
 public:
  TFont() = default;
  // Copies another font's description, handle and colour.
  void Assign(TPersistent* source) override;
  // Logical pixels per inch that Size converts with.
  static constexpr int PixelsPerInch = 96;

 private:
  UnicodeString name_ = u"Tahoma";
  int height_ = -11;
  TFontCharset charset_ = TFontCharset(DEFAULT_CHARSET);
  TColor color_ = clWindowText;
  TFontStyles style_;
  int orientation_ = 0;
  TFontPitch pitch_ = fpDefault;
  TFontQuality quality_ = fqDefault;
  void SetName(UnicodeString name);
  void SetHeight(int height);
  int GetSize() const;
  void SetSize(int size);
  void SetCharset(TFontCharset charset);
  void SetColor(TColor color);
  void SetStyle(TFontStyles style);
  void SetOrientation(int orientation);
  void SetPitch(TFontPitch pitch);
  void SetQuality(TFontQuality quality);
  HFONT GetHandle() { return static_cast<HFONT>(HandleNeeded()); }
  // Adopts `font` and deletes it when done with it; the description follows the font's.
  // A null handle drops the adopted font; EInvalidGraphic for a handle that is not a font.
  void SetHandle(HFONT font);
  // Height as set, width 0, escapement and orientation both from Orientation.
  TSharedGdiObject FindOrCreateHandle() const override;

 public:
  TProperty<TFont, UnicodeString, &TFont::name_, &TFont::SetName> Name{this};
  TProperty<TFont, int, &TFont::height_, &TFont::SetHeight> Height{this};
  // Points: -Height * 72 / PixelsPerInch, rounded.
  TProperty<TFont, int, &TFont::GetSize, &TFont::SetSize> Size{this};
  TProperty<TFont, TFontCharset, &TFont::charset_, &TFont::SetCharset> Charset{this};
  TProperty<TFont, TColor, &TFont::color_, &TFont::SetColor> Color{this};
  TProperty<TFont, TFontStyles, &TFont::style_, &TFont::SetStyle> Style{this};
  // Tenths of a degree, counterclockwise.
  TProperty<TFont, int, &TFont::orientation_, &TFont::SetOrientation> Orientation{this};
  TProperty<TFont, TFontPitch, &TFont::pitch_, &TFont::SetPitch> Pitch{this};
  TProperty<TFont, TFontQuality, &TFont::quality_, &TFont::SetQuality> Quality{this};
  TProperty<TFont, HFONT, &TFont::GetHandle, &TFont::SetHandle> Handle{this};
};

// ---- Canvas -------------------------------------------------------------------------------

class TGraphic;
class TBitmap;

// Draws on a device context with its own pen, brush and font, which it selects into the
// context before drawing when they changed, and takes out again (restoring what the context
// held) when the context changes or the canvas is freed. An object the canvas selected stays
// alive until it is taken out, so a change of pen, brush or font costs one selection, at the
// next drawing. The canvas never deletes or releases a context that it was given. Drawing
// without a context is an EInvalidOperation.
class TCanvas : public TPersistent {
  VCL_CLASS_INFO
 public:
  TCanvas();
  ~TCanvas() override;

  void MoveTo(int x, int y);
  // Up to but not including (x, y); the pen position moves there.
  void LineTo(int x, int y);
  void FillRect(const TRect& rect);
  void Rectangle(int left, int top, int right, int bottom);
  void Rectangle(const TRect& rect) { Rectangle(rect.Left, rect.Top, rect.Right, rect.Bottom); }
  // Fills with the brush from (x, y): the area of `color` (fsSurface) or the area bounded by
  // `color` (fsBorder). Nothing happens when the seed lies outside the drawing surface.
  void FloodFill(int x, int y, TColor color, TFillStyle style);
  void Draw(int x, int y, TGraphic* graphic);
  void StretchDraw(const TRect& rect, TGraphic* graphic);
  // Copies `source_rect` of `source` onto `dest`, scaled, and paints the canvas's brush over
  // every pixel that was `transparent` in the source.
  void BrushCopy(const TRect& dest, TBitmap* source, const TRect& source_rect, TColor transparent);
  // Copies `source_rect` of `source` onto `dest`, scaled, with this canvas's CopyMode.
  void CopyRect(const TRect& dest, TCanvas* source, const TRect& source_rect);
  TSize TextExtent(const UnicodeString& text);
  int TextWidth(const UnicodeString& text) { return TextExtent(text).cx; }
  int TextHeight(const UnicodeString& text) { return TextExtent(text).cy; }
  // The top-left corner of the text cell at (x, y).
  void TextOut(int x, int y, const UnicodeString& text);

  // Pixels[x][y]: reads give -1 (CLR_INVALID) outside the drawing surface; writes there do
  // nothing.
  class TPixelRef {
   public:
    TPixelRef(TCanvas* canvas, int x, int y) : canvas_(canvas), x_(x), y_(y) {}
    operator TColor() const { return canvas_->GetPixel(x_, y_); }
    const TPixelRef& operator=(TColor color) const {
      canvas_->SetPixel(x_, y_, color);
      return *this;
    }

   private:
    TCanvas* canvas_;
    int x_, y_;
  };
  class TPixelColumn {
   public:
    TPixelColumn(TCanvas* canvas, int x) : canvas_(canvas), x_(x) {}
    TPixelRef operator[](int y) const { return {canvas_, x_, y}; }

   private:
    TCanvas* canvas_;
    int x_;
  };
  class TPixels {
   public:
    explicit TPixels(TCanvas* canvas) : canvas_(canvas) {}
    TPixelColumn operator[](int x) const { return {canvas_, x}; }

   private:
    TCanvas* canvas_;
  };
  const TPixels Pixels{this};

 protected:
  // Called when a context is needed and none is bound: the plain canvas has no way to get one.
  virtual void CreateHandle();
  // Around every change of the pixels.
  virtual void Changing() {}
  virtual void Changed() {}

 private:
  // One kind of object that the canvas selects into its context.
  struct TSelection {
    TGraphicsObject::TSharedGdiObject object;  // what the canvas selected; null: nothing
    HGDIOBJ original = nullptr;                // what the context held before
    bool current = false;                      // the graphics object's own, with its modes set
  };

  HDC dc_ = nullptr;
  TSelection pen_selection_, brush_selection_, font_selection_;
  std::unique_ptr<TPen> pen_;
  std::unique_ptr<TBrush> brush_;
  std::unique_ptr<TFont> font_;
  TCopyMode copy_mode_ = cmSrcCopy;
  // BrushCopy's scratch image and mask, kept for the next call.
  std::unique_ptr<class TBrushCopyScratch> brush_copy_scratch_;

  // The checks that find everything already in place stay inline: a paint makes dozens of calls.
  HDC RequireHandle() { return dc_ ? dc_ : MakeHandle(); }
  void RequirePen() {
    if (!dc_ || !pen_selection_.current) ApplyPen();
  }
  void RequireBrush() {
    if (!dc_ || !brush_selection_.current) ApplyBrush();
  }
  void RequireFont() {
    if (!dc_ || !font_selection_.current) ApplyFont();
  }
  HDC MakeHandle();
  // A changed pen, brush or font is selected again at the next drawing that uses it.
  void PenChanged(TObject*) { pen_selection_.current = false; }
  void BrushChanged(TObject*) { brush_selection_.current = false; }
  void FontChanged(TObject*) { font_selection_.current = false; }
  void ApplyPen();
  void ApplyBrush();
  void ApplyFont();
  // Puts `object` into the context in place of what `selection` holds.
  void Select(TSelection& selection, const TGraphicsObject::TSharedGdiObject& object);
  // Gives the context back what it held before the canvas selected into it.
  void Restore(TSelection& selection);

  HDC GetHandle();
  void SetHandle(HDC dc);
  TPen* GetPen() const { return pen_.get(); }
  TBrush* GetBrush() const { return brush_.get(); }
  TFont* GetFont() const { return font_.get(); }
  void SetPen(TPen* pen) { pen_->Assign(pen); }
  void SetBrush(TBrush* brush) { brush_->Assign(brush); }
  void SetFont(TFont* font) { font_->Assign(font); }
  TPoint GetPenPos();
  void SetPenPos(TPoint pos) { MoveTo(pos.x, pos.y); }
  TRect GetClipRect();
  TColor GetPixel(int x, int y);
  void SetPixel(int x, int y, TColor color);

 public:
  // Reading the handle gets the canvas ready to draw: pen, brush and font selected.
  TProperty<TCanvas, HDC, &TCanvas::GetHandle, &TCanvas::SetHandle> Handle{this};
  // Writing Pen, Brush or Font copies the settings into the canvas's own object.
  TProperty<TCanvas, TPen*, &TCanvas::GetPen, &TCanvas::SetPen> Pen{this};
  TProperty<TCanvas, TBrush*, &TCanvas::GetBrush, &TCanvas::SetBrush> Brush{this};
  TProperty<TCanvas, TFont*, &TCanvas::GetFont, &TCanvas::SetFont> Font{this};
  TProperty<TCanvas, TPoint, &TCanvas::GetPenPos, &TCanvas::SetPenPos> PenPos{this};
  TProperty<TCanvas, TCopyMode, &TCanvas::copy_mode_, &TCanvas::copy_mode_> CopyMode{this};
  // The clipping box of the context: the whole bitmap for a bitmap's canvas.
  TProperty<TCanvas, TRect, &TCanvas::GetClipRect, nullptr> ClipRect{this};
};

// ---- Graphics -------------------------------------------------------------------------------

class TPicture;

// An image that can draw itself on a canvas and be stored in files and forms.
class TGraphic : public TPersistent {
  VCL_CLASS_INFO
  friend class TCanvas;
  friend class TPicture;

 public:
  void LoadFromFile(const UnicodeString& file_name);
  void SaveToFile(const UnicodeString& file_name);
  virtual void LoadFromStream(TStream& stream) = 0;
  virtual void SaveToStream(TStream& stream) = 0;

 protected:
  // Draws the whole image scaled into `rect` of `canvas`.
  virtual void Draw(TCanvas* canvas, const TRect& rect) = 0;
  // An empty graphic of the same class.
  virtual std::unique_ptr<TGraphic> NewOfSameClass() const = 0;
  // The image as stored in a form's binary data.
  virtual void ReadData(TStream& stream) = 0;
  virtual void WriteData(TStream& stream) = 0;
  virtual int GetWidth() const = 0;
  virtual int GetHeight() const = 0;
  virtual void SetWidth(int width) = 0;
  virtual void SetHeight(int height) = 0;
  virtual bool GetEmpty() const = 0;
  // Told at every drawing call on a bitmap's canvas, so it stays inline.
  void Changed() { on_change_(this); }

 private:
  TNotifyEvent on_change_;

 public:
  // True while the graphic holds no image.
  TProperty<TGraphic, bool, &TGraphic::GetEmpty, nullptr> Empty{this};
  TProperty<TGraphic, int, &TGraphic::GetWidth, &TGraphic::SetWidth> Width{this};
  TProperty<TGraphic, int, &TGraphic::GetHeight, &TGraphic::SetHeight> Height{this};
  TProperty<TGraphic, TNotifyEvent, &TGraphic::on_change_, &TGraphic::on_change_> OnChange{this};
};

struct TBitmapImage;
class TBitmapCanvas;

// A 32-bit top-down DIB section. A new bitmap is 0 x 0 and Empty. Resizing keeps the
// top-left content and paints new area white. Assign shares the image until either bitmap's
// canvas is used: a DC may hold only an image that one bitmap owns alone. Stored in forms as the binary property "Data": a 32-bit length, then a BMP file.
class TBitmap : public TGraphic {
  VCL_CLASS_INFO
  friend class TBitmapCanvas;

 public:
  TBitmap();
  ~TBitmap() override;

  void Assign(TPersistent* source) override;
  // Negative sizes count as 0; EOutOfResources when GDI cannot hold the size.
  void SetSize(int width, int height);
  // BMP files: BITMAPFILEHEADER and BITMAPINFOHEADER, 1, 4, 8, 24 or 32 bits uncompressed;
  // written with 24 bits. EInvalidGraphic for anything else.
  void LoadFromStream(TStream& stream) override;
  void SaveToStream(TStream& stream) override;
  void DefineProperties(TFiler* filer) override;

 protected:
  void Draw(TCanvas* canvas, const TRect& rect) override;
  std::unique_ptr<TGraphic> NewOfSameClass() const override { return std::make_unique<TBitmap>(); }
  void ReadData(TStream& stream) override;
  void WriteData(TStream& stream) override;
  int GetWidth() const override { return width_; }
  int GetHeight() const override { return height_; }
  void SetWidth(int width) override { SetSize(width, height_); }
  void SetHeight(int height) override { SetSize(width_, height); }
  bool GetEmpty() const override { return width_ == 0 || height_ == 0; }

 private:
  int width_ = 0;
  int height_ = 0;
  // Null while either side is 0.
  std::shared_ptr<TBitmapImage> image_;
  std::unique_ptr<TBitmapCanvas> canvas_;
  // The canvas's memory DC and the bitmap it held when made; the image is selected into it
  // only while this bitmap is the image's sole holder.
  HDC dc_ = nullptr;
  HGDIOBJ dc_stock_bitmap_ = nullptr;

  void TakeImage(std::shared_ptr<TBitmapImage> image);
  // Gives this bitmap an image of its own before it is drawn on.
  void Unshare() {
    if (image_ && image_.use_count() != 1) CopySharedImage();
  }
  void CopySharedImage();
  void CreateCanvasDC();
  void ReleaseCanvasDC();
  TCanvas* GetCanvas();
  HBITMAP GetHandle();

 public:
  // One canvas for the bitmap's life.
  TProperty<TBitmap, TCanvas*, &TBitmap::GetCanvas, nullptr> Canvas{this};
  // The DIB section (null when empty); the bitmap keeps owning it.
  TProperty<TBitmap, HBITMAP, &TBitmap::GetHandle, nullptr> Handle{this};
};

// Holds one graphic, or none. Stored in forms as the binary property "Data": the graphic's
// class name as a short string, then the graphic's own data.
class TPicture : public TPersistent {
  VCL_CLASS_INFO
 public:
  TPicture();
  ~TPicture() override;

  // From another picture or a graphic (copied); null empties the picture.
  void Assign(TPersistent* source) override;
  // ".bmp" files; EInvalidGraphic for another extension.
  void LoadFromFile(const UnicodeString& file_name);
  // EInvalidGraphic when the picture holds nothing.
  void SaveToFile(const UnicodeString& file_name);
  void DefineProperties(TFiler* filer) override;

 private:
  std::unique_ptr<TGraphic> graphic_;
  TNotifyEvent on_change_;

  void Replace(std::unique_ptr<TGraphic> graphic);
  void GraphicChanged(TObject*) { Changed(); }
  void Changed() { on_change_(this); }
  TBitmap* GetBitmap();
  void SetBitmap(TBitmap* bitmap) { SetGraphic(bitmap); }
  TGraphic* GetGraphic() const { return graphic_.get(); }
  void SetGraphic(TGraphic* graphic);
  int GetWidth() const { return graphic_ ? graphic_->Width : 0; }
  int GetHeight() const { return graphic_ ? graphic_->Height : 0; }
  void ReadData(TStream& stream);
  void WriteData(TStream& stream);

 public:
  // Reading gives the picture's bitmap, replacing any other graphic by an empty bitmap.
  TProperty<TPicture, TBitmap*, &TPicture::GetBitmap, &TPicture::SetBitmap> Bitmap{this};
  TProperty<TPicture, TGraphic*, &TPicture::GetGraphic, &TPicture::SetGraphic> Graphic{this};
  TProperty<TPicture, int, &TPicture::GetWidth, nullptr> Width{this};
  TProperty<TPicture, int, &TPicture::GetHeight, nullptr> Height{this};
  TProperty<TPicture, TNotifyEvent, &TPicture::on_change_, &TPicture::on_change_> OnChange{this};
};
