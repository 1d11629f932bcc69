#include "snapshot.h"

#include <windows.h>

#include <cstring>
#include <map>
#include <string>
#include <memory>

#include "Filer.h"
#include "FormText.h"
#include "Forms.h"
#include "GdiSupport.h"
#include "Resources.h"
#include "Streams.h"
#include "Unit1.h"
#include "png_file.h"
#include "uFMBtn.h"
#ifndef _WIN32
#include "testing.h"
#endif

namespace {

std::vector<uint8_t> ToBinaryForm(const std::vector<uint8_t>& form) {
  static const char kSignature[] = {'T', 'P', 'F', '0'};
  if (form.size() >= 4 && std::memcmp(form.data(), kSignature, 4) == 0) return form;
  return ObjectTextToBinary(std::string_view(reinterpret_cast<const char*>(form.data()), form.size()));
}

bool IsFormClass(const TClassInfo& cls) {
  for (const TClassInfo* c = &cls; c; c = c->Parent)
    if (c == &TForm::StaticClassInfo()) return true;
  return false;
}

// A plain TForm reads the form; a form class of its own reads it as its stored description,
// so that its constructor runs as it does in its program.
std::unique_ptr<TForm> MakeForm(const std::vector<uint8_t>& binary) {
  const std::string class_name = ReadRootClassName(binary);
  if (class_name == "TForm") {
    auto form = std::make_unique<TForm>(nullptr);
    TMemoryStream stream(binary);
    ReadComponent(stream, form.get());
    return form;
  }
  const TClassInfo* cls = FindClass(class_name);
  if (!cls || !cls->Create || !IsFormClass(*cls)) throw EClassNotFound(UnicodeString("Not a form class: " + class_name));
  // The description must outlive the form's construction; the next form of the class replaces it.
  static std::map<std::string, std::vector<uint8_t>> descriptions;
  std::vector<uint8_t>& description = descriptions[cls->Name];
  description = binary;
  RegisterFormResource(cls->Name, description.data(), description.size());
  return std::unique_ptr<TForm>(static_cast<TForm*>(cls->Create(nullptr)));
}

// A copy of a window's client area in a 32-bit top-down DIB; EOutOfResources when GDI cannot
// make one of that size.
class TClientCapture {
 public:
  TClientCapture(HWND window, int width, int height) : window_(window), screen_(GetDC(window)) {
    memory_ = CreateCompatibleDC(screen_);
    dib_ = CreateTopDownDib(width, height, &bits_);
    if (!screen_ || !memory_ || !dib_ || !bits_) {
      Free();
      throw EOutOfResources(UnicodeString("Cannot capture a client area of " + std::to_string(width) + " x " +
                                          std::to_string(height) + " pixels"));
    }
    old_ = SelectObject(memory_, dib_);
    BitBlt(memory_, 0, 0, width, height, screen_, 0, 0, SRCCOPY);
  }
  TClientCapture(const TClientCapture&) = delete;
  TClientCapture& operator=(const TClientCapture&) = delete;
  ~TClientCapture() { Free(); }
  const void* Bits() const { return bits_; }

 private:
  void Free() {
    if (old_) SelectObject(memory_, old_);
    if (dib_) DeleteObject(dib_);
    if (memory_) DeleteDC(memory_);
    if (screen_) ReleaseDC(window_, screen_);
  }

  HWND window_;
  HDC screen_;
  HDC memory_ = nullptr;
  HBITMAP dib_ = nullptr;
  HGDIOBJ old_ = nullptr;
  void* bits_ = nullptr;
};

void HandleWaitingMessages() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

}  // namespace

TFormSnapshot RenderFormSnapshot(const std::vector<uint8_t>& form) {
#ifndef _WIN32
  w32::testing::use_headless_display();
#endif
  Ufmbtn::Register();
  RegisterClass(TForm1::StaticClassInfo());
  std::unique_ptr<TForm> root = MakeForm(ToBinaryForm(form));
  root->Show();
  HandleWaitingMessages();

  // The client area, children included, read back through a DIB of the same size.
  TFormSnapshot snapshot;
  snapshot.Width = root->ClientWidth;
  snapshot.Height = root->ClientHeight;
  if (snapshot.Width <= 0 || snapshot.Height <= 0) return snapshot;
  TClientCapture capture(root->Handle, snapshot.Width, snapshot.Height);
  const auto* pixels = static_cast<const uint32_t*>(capture.Bits());
  snapshot.Pixels.assign(pixels, pixels + size_t(snapshot.Width) * size_t(snapshot.Height));
  return snapshot;
}

std::vector<uint8_t> ReadFileBytes(const std::string& path) {
  TFileStream file(UnicodeString(path), fmOpenRead);
  std::vector<uint8_t> bytes(size_t(int64_t(file.Size)));
  file.ReadBuffer(bytes.data(), int64_t(bytes.size()));
  return bytes;
}

bool WriteSnapshotPng(const TFormSnapshot& snapshot, const std::string& path) {
  return png::write_rgb(path.c_str(), snapshot.Pixels.data(), snapshot.Width, snapshot.Height, snapshot.Width);
}
