#include "snapshot.h"

#include <windows.h>

#include <exception>
#include <map>
#include <string>
#include <memory>

#include "Forms.h"
#include "Graphics.h"
#include "Resources.h"
#include "StoredForm.h"
#include "Unit1.h"
#include "png_file.h"
#include "uFMBtn.h"
#ifndef _WIN32
#include "display/force_headless.h"
#endif

namespace {

// A plain TForm reads the form; a form class of its own reads it as its stored description,
// so that its constructor runs as it does in its program.
std::unique_ptr<TForm> MakeForm(const TStoredForm& stored) {
  const std::string class_name = stored.RootClassName();
  if (class_name == "TForm") {
    auto form = std::make_unique<TForm>(nullptr);
    stored.ReadInto(form.get());
    return form;
  }
  const TClassInfo* cls = FindClass(class_name);
  if (!cls || !cls->Create || !cls->InheritsFrom(TForm::StaticClassInfo())) throw EClassNotFound(UnicodeString("Not a form class: " + class_name));
  // The description must outlive the form's construction; the next form of the class replaces it.
  static std::map<std::string, std::vector<uint8_t>> descriptions;
  std::vector<uint8_t>& description = descriptions[cls->Name];
  description = stored.Binary();
  RegisterFormResource(cls->Name, description.data(), description.size());
  return std::unique_ptr<TForm>(static_cast<TForm*>(cls->Create(nullptr)));
}

// A window's client area copied into `capture`, a bitmap of its size.
void CopyClientArea(HWND window, TBitmap& capture) {
  HDC screen = GetDC(window);
  if (!screen) throw EOutOfResources("Cannot read the window's pixels");
  BitBlt(capture.Canvas->Handle, 0, 0, capture.Width, capture.Height, screen, 0, 0, SRCCOPY);
  ReleaseDC(window, screen);
}

// While it lives, an exception raised in a message handler (a paint that cannot get its
// buffer) is kept instead of being shown in a message box; the first one is passed on to the
// caller, prefixed with the name of the component that raised it.
class TMessageFailure {
 public:
  TMessageFailure() : previous_(Application->OnException.Get()) {
    Application->OnException = [this](TObject* sender, Exception*) {
      if (failure_) return;
      failure_ = std::current_exception();
      const auto* component = dynamic_cast<const TComponent*>(sender);
      source_ = !component ? UnicodeString() : component->Name != u"" ? component->Name : component->ClassName();
    };
  }
  TMessageFailure(const TMessageFailure&) = delete;
  TMessageFailure& operator=(const TMessageFailure&) = delete;
  ~TMessageFailure() { Application->OnException = previous_; }

  bool Failed() const { return failure_ != nullptr; }
  [[noreturn]] void Rethrow() const {
    try {
      std::rethrow_exception(failure_);
    } catch (Exception& e) {
      if (source_ != u"") e.Message = source_ + u": " + e.Message;
      throw;
    }
  }

 private:
  TExceptionEvent previous_;
  std::exception_ptr failure_;
  UnicodeString source_;
};

// Handles messages until none is left or one of them failed.
void HandleWaitingMessages(const TMessageFailure& failure) {
  MSG msg;
  while (!failure.Failed() && PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

// The system would shrink a form larger than the largest window it allows (the tracking
// size), and its picture would be cut.
void RefuseFormLargerThanAnyWindow(TForm& form) {
  const int most_width = GetSystemMetrics(SM_CXMAXTRACK), most_height = GetSystemMetrics(SM_CYMAXTRACK);
  if (form.Width <= most_width && form.Height <= most_height) return;
  throw EOutOfResources(UnicodeString("The form of " + std::to_string(form.Width) + " x " +
                                      std::to_string(form.Height) + " pixels is larger than the largest window (" +
                                      std::to_string(most_width) + " x " + std::to_string(most_height) +
                                      "): its picture would be cut"));
}

}  // namespace

TFormSnapshot RenderFormSnapshot(const std::vector<uint8_t>& form) {
#ifndef _WIN32
  w32::display::force_headless();
#endif
  Ufmbtn::Register();
  RegisterClass(TForm1::StaticClassInfo());
  const TMessageFailure failure;
  std::unique_ptr<TForm> root = MakeForm(TStoredForm(form));
  RefuseFormLargerThanAnyWindow(*root);
  root->Show();
  HandleWaitingMessages(failure);
  if (failure.Failed()) failure.Rethrow();

  // The client area, children included, read back through a DIB of the same size.
  TFormSnapshot snapshot;
  snapshot.Width = root->ClientWidth;
  snapshot.Height = root->ClientHeight;
  if (snapshot.Width <= 0 || snapshot.Height <= 0) return snapshot;
  TBitmap capture;
  capture.SetSize(snapshot.Width, snapshot.Height);
  CopyClientArea(root->Handle, capture);
  // A bitmap is a 32-bit top-down DIB section: its rows are the snapshot's.
  DIBSECTION dib{};
  if (GetObjectW(capture.Handle, sizeof dib, &dib) != sizeof dib || !dib.dsBm.bmBits)
    throw EOutOfResources("Cannot read the captured pixels");
  const auto* pixels = static_cast<const uint32_t*>(dib.dsBm.bmBits);
  snapshot.Pixels.assign(pixels, pixels + size_t(snapshot.Width) * size_t(snapshot.Height));
  return snapshot;
}

bool WriteSnapshotPng(const TFormSnapshot& snapshot, const std::string& path) {
  return png::write_rgb(path.c_str(), snapshot.Pixels.data(), snapshot.Width, snapshot.Height, snapshot.Width);
}
