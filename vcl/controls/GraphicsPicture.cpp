// TPicture: holds one graphic, creates a bitmap on demand, and stores the graphic in forms.
#include "Filer.h"
#include "Graphics.h"
#include "Streams.h"

namespace {

// The extension of a file name, upper-cased, with its dot; empty when there is none.
UnicodeString Extension(const UnicodeString& file_name) {
  std::u16string_view name = file_name.View();
  size_t dot = name.rfind(u'.');
  size_t separator = name.find_last_of(u"/\\");
  if (dot == std::u16string_view::npos || (separator != std::u16string_view::npos && separator > dot)) return {};
  return UnicodeString(name.substr(dot)).UpperCase();
}

}  // namespace

const TClassInfo& TPicture::StaticClassInfo() {
  static const TClassInfo info{"TPicture", &TPersistent::StaticClassInfo()};
  return info;
}

TPicture::TPicture() = default;
TPicture::~TPicture() = default;

void TPicture::Replace(std::unique_ptr<TGraphic> graphic) {
  graphic_ = std::move(graphic);
  if (graphic_) graphic_->OnChange = TNotifyEvent(this, &TPicture::GraphicChanged);
}

TBitmap* TPicture::GetBitmap() {
  auto* bitmap = dynamic_cast<TBitmap*>(graphic_.get());
  if (bitmap) return bitmap;
  auto fresh = std::make_unique<TBitmap>();
  bitmap = fresh.get();
  Replace(std::move(fresh));
  return bitmap;
}

void TPicture::SetGraphic(TGraphic* graphic) {
  if (graphic == graphic_.get()) return;
  std::unique_ptr<TGraphic> copy;
  if (graphic) {
    copy = graphic->NewOfSameClass();
    copy->Assign(graphic);
  }
  Replace(std::move(copy));
  Changed();
}

void TPicture::Assign(TPersistent* source) {
  if (!source) {
    SetGraphic(nullptr);
  } else if (auto* picture = dynamic_cast<TPicture*>(source)) {
    SetGraphic(picture->graphic_.get());
  } else if (auto* graphic = dynamic_cast<TGraphic*>(source)) {
    SetGraphic(graphic);
  } else {
    TPersistent::Assign(source);
  }
}

void TPicture::LoadFromFile(const UnicodeString& file_name) {
  UnicodeString extension = Extension(file_name);
  if (!(extension == UnicodeString(u".BMP")))
    throw EInvalidGraphic("Unknown picture file extension (" + extension.ToUtf8() + ")");
  auto bitmap = std::make_unique<TBitmap>();
  bitmap->LoadFromFile(file_name);
  Replace(std::move(bitmap));
  Changed();
}

void TPicture::SaveToFile(const UnicodeString& file_name) {
  if (!graphic_) throw EInvalidGraphic("The picture holds no graphic to save");
  graphic_->SaveToFile(file_name);
}

// The class name as a short string: a length byte, then the characters.
void TPicture::ReadData(TStream& stream) {
  uint8_t length = 0;
  stream.ReadBuffer(&length, 1);
  std::string name(length, '\0');
  stream.ReadBuffer(name.data(), length);
  if (name != TBitmap::StaticClassInfo().Name) throw EInvalidGraphic("Unknown picture format " + name);
  std::unique_ptr<TGraphic> bitmap = std::make_unique<TBitmap>();
  bitmap->ReadData(stream);
  Replace(std::move(bitmap));
  Changed();
}

void TPicture::WriteData(TStream& stream) {
  std::string name = graphic_->ClassName().ToUtf8();
  uint8_t length = static_cast<uint8_t>(name.size());
  stream.WriteBuffer(&length, 1);
  stream.WriteBuffer(name.data(), length);
  graphic_->WriteData(stream);
}

void TPicture::DefineProperties(TFiler* filer) {
  TPersistent::DefineProperties(filer);
  filer->DefineBinaryProperty(
      "Data", [this](TStream& s) { ReadData(s); }, [this](TStream& s) { WriteData(s); }, graphic_ != nullptr);
}
