// TGraphic, and TBitmap: a DIB section shared between bitmaps until one of them changes it,
// with a canvas bound to a memory DC that holds the bitmap.
#include <algorithm>
#include <cstring>
#include <optional>

#include "BmpCodec.h"
#include "Filer.h"
#include "GdiSupport.h"
#include "Graphics.h"
#include "Streams.h"

// ---- TGraphic -------------------------------------------------------------------------------

const TClassInfo& TGraphic::StaticClassInfo() {
  static const TClassInfo info{"TGraphic", &TPersistent::StaticClassInfo()};
  return info;
}

void TGraphic::LoadFromFile(const UnicodeString& file_name) {
  TFileStream stream(file_name, fmOpenRead);
  LoadFromStream(stream);
}

void TGraphic::SaveToFile(const UnicodeString& file_name) {
  TFileStream stream(file_name, fmCreate);
  SaveToStream(stream);
}

// ---- The image and the canvas -----------------------------------------------------------------

// One DIB section; bitmaps that share it hold it through a shared_ptr.
struct TBitmapImage {
  HBITMAP handle = nullptr;
  int width = 0;
  int height = 0;
  uint32_t* bits = nullptr;  // top-down rows; write only before GDI first draws on it

  TBitmapImage(int w, int h) : width(w), height(h) {
    void* p = nullptr;
    handle = CreateTopDownDib(w, h, &p);
    if (!handle) throw EOutOfResources("Out of system resources");
    bits = static_cast<uint32_t*>(p);
  }
  TBitmapImage(const TBitmapImage&) = delete;
  TBitmapImage& operator=(const TBitmapImage&) = delete;
  ~TBitmapImage() { DeleteObject(handle); }
};

namespace {

// An image of the given size, or none for an empty size.
std::shared_ptr<TBitmapImage> NewImage(int width, int height) {
  if (width <= 0 || height <= 0) return nullptr;
  return std::allocate_shared<TBitmapImage>(TRecyclingAllocator<TBitmapImage>(), width, height);
}

}  // namespace

// The canvas of a bitmap makes its DC through the bitmap and tells the bitmap when it drew.
// Making the DC gives the bitmap an image of its own, and sharing an image takes the DCs away
// first, so a drawing call needs no check that the image is shared.
class TBitmapCanvas : public TCanvas {
 public:
  explicit TBitmapCanvas(TBitmap* bitmap) : bitmap_(bitmap) {}

 protected:
  void CreateHandle() override { bitmap_->CreateCanvasDC(); }
  void Changed() override { bitmap_->Changed(); }

 private:
  TBitmap* bitmap_;
};

// ---- TBitmap --------------------------------------------------------------------------------

const TClassInfo& TBitmap::StaticClassInfo() {
  static const TClassInfo info{"TBitmap", &TGraphic::StaticClassInfo()};
  return info;
}

TBitmap::TBitmap() = default;

TBitmap::~TBitmap() { ReleaseCanvasDC(); }

TCanvas* TBitmap::GetCanvas() {
  if (!canvas_) canvas_ = std::make_unique<TBitmapCanvas>(this);
  return canvas_.get();
}

void TBitmap::CreateCanvasDC() {
  Unshare();
  HDC dc = CreateCompatibleDC(nullptr);
  if (!dc) throw EOutOfResources("Out of system resources");
  dc_ = dc;
  dc_stock_bitmap_ = GetCurrentObject(dc_, OBJ_BITMAP);
  if (image_) SelectObject(dc_, image_->handle);
  canvas_->Handle = dc_;
}

void TBitmap::ReleaseCanvasDC() {
  if (!dc_) return;
  canvas_->Handle = nullptr;
  SelectObject(dc_, dc_stock_bitmap_);
  DeleteDC(dc_);
  dc_ = nullptr;
}

void TBitmap::TakeImage(std::shared_ptr<TBitmapImage> image) {
  if (dc_) SelectObject(dc_, image ? image->handle : dc_stock_bitmap_);
  image_ = std::move(image);
}

// A shared image is selected into no DC, so it can be read through a scratch one.
void TBitmap::CopySharedImage() {
  auto copy = NewImage(image_->width, image_->height);
  {
    TMemoryDC from(image_->handle);
    TMemoryDC to(copy->handle);
    BitBlt(to.Handle(), 0, 0, copy->width, copy->height, from.Handle(), 0, 0, SRCCOPY);
  }
  TakeImage(std::move(copy));
}

void TBitmap::SetSize(int width, int height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  if (width == width_ && height == height_) return;
  auto next = NewImage(width, height);
  if (next) {
    TMemoryDC to(next->handle);
    PatBlt(to.Handle(), 0, 0, width, height, WHITENESS);
    if (image_) {
      // The old image is in this bitmap's DC when it has one, else in no DC at all.
      std::optional<TMemoryDC> scratch;
      if (!dc_) scratch.emplace(image_->handle);
      HDC from = dc_ ? dc_ : scratch->Handle();
      BitBlt(to.Handle(), 0, 0, std::min(width, image_->width), std::min(height, image_->height), from, 0, 0,
             SRCCOPY);
    }
  }
  TakeImage(std::move(next));
  width_ = width;
  height_ = height;
  Changed();
}

void TBitmap::Assign(TPersistent* source) {
  if (!source) {
    SetSize(0, 0);
    return;
  }
  auto* bitmap = dynamic_cast<TBitmap*>(source);
  if (!bitmap) {
    TGraphic::Assign(source);
    return;
  }
  if (bitmap == this) return;
  // A shared image may be selected into no DC; the DCs are made again when next drawn on.
  bitmap->ReleaseCanvasDC();
  ReleaseCanvasDC();
  image_ = bitmap->image_;
  width_ = bitmap->width_;
  height_ = bitmap->height_;
  Changed();
}

HBITMAP TBitmap::GetHandle() {
  // The caller may select the bitmap into a DC of its own.
  ReleaseCanvasDC();
  Unshare();
  return image_ ? image_->handle : nullptr;
}

void TBitmap::Draw(TCanvas* canvas, const TRect& rect) {
  HDC dest = canvas->Handle;
  HDC source = Canvas->Handle;
  int old_mode = SetStretchBltMode(dest, COLORONCOLOR);
  StretchBlt(dest, rect.Left, rect.Top, ClampToInt(rect.Width()), ClampToInt(rect.Height()), source, 0, 0,
             width_, height_, static_cast<DWORD>(static_cast<TCopyMode>(canvas->CopyMode)));
  SetStretchBltMode(dest, old_mode);
}

void TBitmap::LoadFromStream(TStream& stream) {
  TBmpPixels pixels = ReadBmp(stream);
  auto image = NewImage(pixels.width, pixels.height);
  if (image) std::memcpy(image->bits, pixels.pixels.data(), pixels.pixels.size() * sizeof(uint32_t));
  TakeImage(std::move(image));
  width_ = pixels.width;
  height_ = pixels.height;
  Changed();
}

void TBitmap::SaveToStream(TStream& stream) {
  if (!image_) {
    WriteBmp(stream, width_, height_, nullptr);
    return;
  }
  // Asking GDI for the bits also flushes drawing that it may still hold back.
  DIBSECTION section{};
  if (GetObjectW(image_->handle, sizeof(section), &section) == 0 || !section.dsBm.bmBits)
    throw EInvalidGraphic("Invalid bitmap: pixels not readable");
  WriteBmp(stream, image_->width, image_->height, static_cast<const uint32_t*>(section.dsBm.bmBits));
}

void TBitmap::ReadData(TStream& stream) {
  int64_t length = ReadLE32(stream);
  if (length > stream.Remaining()) throw EInvalidGraphic("Invalid bitmap: data truncated");
  int64_t end = stream.Position + length;
  LoadFromStream(stream);
  if (stream.Position > end) throw EInvalidGraphic("Invalid bitmap: longer than its data");
  stream.Position = end;
}

void TBitmap::WriteData(TStream& stream) {
  TMemoryStream file;
  SaveToStream(file);
  WriteLE32(stream, static_cast<uint32_t>(file.Size));
  stream.WriteBuffer(file.Memory(), file.Size);
}

void TBitmap::DefineProperties(TFiler* filer) {
  TGraphic::DefineProperties(filer);
  filer->DefineBinaryProperty(
      "Data", [this](TStream& s) { ReadData(s); }, [this](TStream& s) { WriteData(s); }, !GetEmpty());
}
