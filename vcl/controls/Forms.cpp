/*
 * Runs the life of forms and the message loop around them. A form is built plain or from its
 * stored description, runs OnCreate once constructed and OnDestroy once before its parts go, and
 * is closed by hiding, minimising, a posted release or the end of the loop. The application
 * remembers its first form as the main form, and Run handles messages until WM_QUIT arrives or
 * that form is freed. Exceptions from the create and destroy events end up in HandleException,
 * which must be called from a catch handler.
 */
#include "Forms.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <string>

#include "Resources.h"

// Made during static initialisation. Run arranges for its components to be destroyed at exit, but
// not the object itself.
TApplication* Application = new TApplication(nullptr);
void (*InitProc)() = nullptr;

// ---- TForm ------------------------------------------------------------------------------------

namespace {

// Shared by CreateParams and ClientRectWithoutWindow, so the client size worked out before a
// window exists uses the style the window will get.
constexpr DWORD kTopLevelStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;

}  // namespace

const TClassInfo& TForm::StaticClassInfo() {
  static const TPropInfo props[] = {
      Published<&TForm::Caption>("Caption"),
      Published<&TControl::ClientHeight>("ClientHeight"),
      Published<&TControl::ClientWidth>("ClientWidth"),
      ControlProp("Color"),
      ControlProp("Font"),
      Published<&TForm::OldCreateOrder>("OldCreateOrder"),
      Published<&TControl::Visible>("Visible", 0),  // forms start hidden
      Published<&TForm::OnClose>("OnClose"),
      Published<&TForm::OnCreate>("OnCreate"),
      Published<&TForm::OnDestroy>("OnDestroy"),
      Published<&TForm::PixelsPerInch>("PixelsPerInch"),
      Published<&TForm::TextHeight>("TextHeight"),
  };
  static const TClassInfo info{"TForm", &TWinControl::StaticClassInfo(), props, {}, &CreateComponent<TForm>};
  return info;
}

const TClassInfo& TForm::ClassInfo() const { return form_class_ ? *form_class_ : StaticClassInfo(); }

TForm::TForm(TComponent* owner) : TWinControl(owner) {
  // Set in the field, not through the property, so SetVisible does not run here.
  visible_ = false;
  ParentFont = false;
  Color = clBtnFace;
  SetBounds(0, 0, 320, 240);
}

TForm::TForm(TComponent* owner, const TClassInfo& form_class) : TForm(owner) {
  // Must be set before the read: ClassInfo and FindMethod use it to find the class's published
  // methods.
  form_class_ = &form_class;
  // The plain constructor has finished by now, so if this throws, ~TForm runs and cleans up.
  ReadFormResource(this, UnicodeString(form_class.Name).UpperCase());
}

TForm::~TForm() {
  // Covers a form destroyed without BeforeDestruction; destroy_done_ keeps OnDestroy from running
  // twice.
  DoDestroy();
  // Events of the components read into this form may be bound to its named handlers (a form
  // stored inside it calls its OnDestroy as it goes): they go while the handlers exist,
  // children first as in any control.
  ComponentState << csDestroying;
  DestroyControls();
  DestroyComponents();
}

// An exception from OnCreate is reported and goes no further, so the form stays constructed.
void TForm::AfterConstruction() {
  try {
    on_create_(this);
  } catch (...) {
    Application->HandleException(this);
  }
}

void TForm::BeforeDestruction() { DoDestroy(); }

void TForm::DoDestroy() {
  if (destroy_done_) return;
  // Set before the handler runs, so neither a throw nor a nested call can start OnDestroy again.
  destroy_done_ = true;
  try {
    on_destroy_(this);
  } catch (...) {
    Application->HandleException(this);
  }
}

// The form hides unless OnClose picks another action. For the main form any action but caNone ends
// the application, even caMinimize; for other forms caFree goes through Release, since the form
// may still be inside one of its own handlers.
void TForm::Close() {
  TCloseAction action = caHide;
  on_close_(this, action);
  if (action == caNone) return;
  if (Application->MainForm == this)
    Application->Terminate();
  else if (action == caHide)
    Hide();
  else if (action == caMinimize)
    ShowWindow(Handle, SW_MINIMIZE);
  else
    Release();
}

// For a plain form the first request for a name creates its entry with the signature asked for.
// Later requests with that signature get the same pointer, and another signature gets null.
const TMethodInfo* TForm::FindMethod(std::string_view name, const std::type_info& signature) {
  if (form_class_) return TComponent::FindMethod(name, signature);
  auto it = named_handlers_.find(name);
  if (it != named_handlers_.end()) return *it->second->info.Signature == signature ? &it->second->info : nullptr;
  auto handler = std::make_unique<TNamedHandler>();
  handler->name = std::string(name);
  handler->info = TMethodInfo{nullptr, &signature, [](TObject*) -> std::any { return {}; }};
  // Points into the string at its final place on the heap; moving the unique_ptr into the map does
  // not move the string.
  handler->info.Name = handler->name.c_str();
  const TMethodInfo* info = &handler->info;
  named_handlers_.emplace(handler->name, std::move(handler));
  return info;
}

void TForm::Release() { PostMessageW(Handle, CM_RELEASE, 0, 0); }

void TForm::SetCaption(UnicodeString caption) {
  // Kept even without a window; CreateParams passes it on when the window is made.
  caption_ = caption;
  if (handle_) SetWindowTextW(handle_, reinterpret_cast<LPCWSTR>(caption_.c_str()));
}

void TForm::CreateParams(TCreateParams& params) {
  TWinControl::CreateParams(params);
  params.Caption = reinterpret_cast<LPCWSTR>(caption_.c_str());
  params.WindowClass.style = CS_DBLCLKS;
  if (parent_) {
    params.Style |= WS_CLIPCHILDREN;
    return;
  }
  // Replaces the base class's style outright, so the disabled state has to be added again below.
  params.Style = kTopLevelStyle;
  if (!enabled_) params.Style |= WS_DISABLED;
  TForm* main_form = Application->MainForm;
  // CreateForm sets MainForm only after the constructor, so a window made while the first form is
  // being built finds none and counts as the main one.
  if (Application->MainFormOnTaskBar && (main_form == this || !main_form)) params.ExStyle |= WS_EX_APPWINDOW;
}

TRect TForm::ClientRectWithoutWindow() const {
  if (parent_) return TWinControl::ClientRectWithoutWindow();
  // Adjusting an empty rectangle gives the frame alone. If it comes back as (-8, -31, 8, 8), the
  // frame takes 16 by 39, and a 320 x 240 form has a client area of 304 x 201.
  RECT frame{0, 0, 0, 0};
  AdjustWindowRectEx(&frame, kTopLevelStyle, FALSE, 0);
  const int frame_width = frame.right - frame.left;
  const int frame_height = frame.bottom - frame.top;
  return {0, 0, std::max(width_ - frame_width, 0), std::max(height_ - frame_height, 0)};
}

void TForm::SetVisible(bool visible) {
  TWinControl::SetVisible(visible);
  // A top-level form gets its window as soon as it is shown; one with a parent does not ask for it
  // here.
  if (visible_ && !parent_) HandleNeeded();
}

void TForm::WndProc(TMessage& message) {
  switch (message.Msg) {
    case WM_CLOSE:
      Close();
      return;
    case CM_RELEASE:
      // No member may be touched after this, hence the immediate return.
      delete this;
      return;
    default:
      TWinControl::WndProc(message);
  }
}

// ---- TApplication -----------------------------------------------------------------------------

namespace {

UnicodeString ProgramName() {
  WCHAR path[1024];
  const DWORD n = GetModuleFileNameW(nullptr, path, std::size(path));
  // A result as long as the buffer means the path was cut off, so no name is better than a wrong
  // one.
  if (n == 0 || n >= std::size(path)) return UnicodeString();
  std::u16string name(reinterpret_cast<const char16_t*>(path), n);
  // Without a separator npos + 1 is 0 and nothing is erased. Only the last extension goes, so
  // "demo.tool.exe" gives "demo.tool", and a name whose only dot comes first stays whole.
  name.erase(0, name.find_last_of(u"\\/") + 1);
  if (const size_t dot = name.rfind(u'.'); dot != std::u16string::npos && dot > 0) name.resize(dot);
  return UnicodeString(name.c_str());
}

}  // namespace

TApplication::TApplication(TComponent* owner) : TComponent(owner), title_(ProgramName()) {}

const TClassInfo& TApplication::StaticClassInfo() {
  static const TClassInfo info{"TApplication", &TComponent::StaticClassInfo()};
  return info;
}

void TApplication::Initialize() {
  if (InitProc) InitProc();
}

void TApplication::Run() {
  static bool cleanup_registered = false;
  if (!cleanup_registered) {
    cleanup_registered = true;
    // Registered once however often Run is called, and even when there is no main form to show.
    std::atexit([] { Application->DestroyComponents(); });
  }
  if (!main_form_) return;
  main_form_->Visible = true;
  // A main form freed while the loop runs ends it too: nothing could close it any more.
  while (!terminated_ && main_form_) HandleMessage();
}

void TApplication::Terminate() { PostQuitMessage(0); }

void TApplication::HandleMessage() {
  MSG msg;
  // Zero is WM_QUIT and a negative value is an error; both end the loop.
  if (GetMessageW(&msg, nullptr, 0, 0) <= 0) {
    terminated_ = true;
    return;
  }
  TranslateMessage(&msg);
  DispatchMessageW(&msg);
}

void TApplication::ProcessMessages() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    // PeekMessageW has already taken WM_QUIT off the queue, so it must be recorded here or Run
    // would go on waiting for it.
    if (msg.message == WM_QUIT) {
      terminated_ = true;
      return;
    }
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

void TApplication::HandleException(TObject* sender) {
  // Rethrowing with no exception in flight would end the program.
  if (!std::current_exception()) return;
  try {
    // Throws the current exception again so that the handlers below can sort it by type. Only an
    // Exception can reach OnException; a std::exception is wrapped and shown, and anything else
    // shows an empty message.
    throw;
  } catch (Exception& e) {
    if (on_exception_)
      on_exception_(sender, &e);
    else
      ShowException(&e);
  } catch (std::exception& e) {
    Exception wrapped(e.what());
    ShowException(&wrapped);
  } catch (...) {
    Exception wrapped(u"");
    ShowException(&wrapped);
  }
}

void TApplication::ShowException(Exception* e) {
  UnicodeString text = e ? e->Message : UnicodeString();
  // The box is owned by the main form only if that form already has a window.
  HWND owner = main_form_ && main_form_->HandleAllocated() ? static_cast<HWND>(main_form_->Handle) : nullptr;
  MessageBoxW(owner, reinterpret_cast<LPCWSTR>(text.c_str()), reinterpret_cast<LPCWSTR>(title_.c_str()),
              MB_OK | MB_ICONSTOP);
}

void TApplication::Notification(TComponent* component, TOperation operation) {
  TComponent::Notification(component, operation);
  // Forgets a main form that is being freed, which ends Run's loop and keeps ShowException from
  // using it.
  if (operation == opRemove && component == main_form_) main_form_ = nullptr;
}
