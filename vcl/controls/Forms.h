#pragma once
// Forms and the application object: top-level windows, the message loop, and what happens
// to exceptions nobody caught.
#include <map>
#include <memory>
#include <new>
#include <string>
#include <type_traits>

#include "Controls.h"

enum TCloseAction { caNone, caHide, caFree, caMinimize };
using TCloseEvent = TEvent<TObject*, TCloseAction&>;

class TForm : public TWinControl {
 public:
  static const TClassInfo& StaticClassInfo();
  // While a form class's constructor runs, its form is described by that class already, so
  // that reading its stored description finds the class's published methods.
  const TClassInfo& ClassInfo() const override;

  // A plain form: hidden, 320 x 240, clBtnFace, the default font.
  explicit TForm(TComponent* owner);
  // A form of class `form_class` built from its stored description, the form resource named
  // after the class in capitals ("TFORM1"); EResNotFound when there is none.
  TForm(TComponent* owner, const TClassInfo& form_class);
  ~TForm() override;

  // Runs OnCreate; TApplication::CreateForm calls it once the form class is constructed.
  void AfterConstruction();
  // Runs OnDestroy while the form is still whole.
  void BeforeDestruction() override;

  // Asks OnClose what to do; closing the main form ends the application's message loop.
  void Close();
  // Frees the form once the messages already waiting for it have been handled.
  void Release();

  void CreateParams(TCreateParams& params) override;
  void WndProc(TMessage& message) override;

  // A form with a designer is designed: the designer takes its controls' input.
  TDesignerHook* GetDesigner() const override { return designer_; }
  void SetDesigner(TDesignerHook* designer) { designer_ = designer; }
  // A form class of its own binds events to its published methods. A plain TForm has no code:
  // it keeps the names of the handlers its stored form (or its designer) gives, bound to
  // nothing, so that such a form can be shown, designed and stored again. Null for a name
  // that a handler of another signature already has.
  const TMethodInfo* FindMethod(std::string_view name, const std::type_info& signature) override;

 protected:
  TRect ClientRectWithoutWindow() const override;
  void SetVisible(bool visible) override;

 private:
  const TClassInfo* form_class_ = nullptr;
  TDesignerHook* designer_ = nullptr;
  struct TNamedHandler {
    std::string name;
    TMethodInfo info;
  };
  std::map<std::string, std::unique_ptr<TNamedHandler>, std::less<>> named_handlers_;
  UnicodeString caption_;
  bool old_create_order_ = false;
  int pixels_per_inch_ = 96;
  int text_height_ = 13;
  bool destroy_done_ = false;
  TNotifyEvent on_create_;
  TNotifyEvent on_destroy_;
  TCloseEvent on_close_;

  void SetCaption(UnicodeString caption);
  void DoDestroy();

 public:
  // The window title.
  TProperty<TForm, UnicodeString, &TForm::caption_, &TForm::SetCaption> Caption{this};
  TProperty<TForm, bool, &TForm::old_create_order_, &TForm::old_create_order_> OldCreateOrder{this};
  TProperty<TForm, int, &TForm::pixels_per_inch_, &TForm::pixels_per_inch_> PixelsPerInch{this};
  TProperty<TForm, int, &TForm::text_height_, &TForm::text_height_> TextHeight{this};
  TProperty<TForm, TNotifyEvent, &TForm::on_create_, &TForm::on_create_> OnCreate{this};
  TProperty<TForm, TNotifyEvent, &TForm::on_destroy_, &TForm::on_destroy_> OnDestroy{this};
  TProperty<TForm, TCloseEvent, &TForm::on_close_, &TForm::on_close_> OnClose{this};
};

using TExceptionEvent = TEvent<TObject*, Exception*>;

class TApplication : public TComponent {
  VCL_CLASS_INFO
 public:
  // The title starts as the program's file name without its folder and extension.
  explicit TApplication(TComponent* owner);

  // Runs InitProc, the start-up hook of units that need one, before any form exists.
  void Initialize();
  // Constructs a form (or other component) of class T owned by the application. `*ref` holds
  // it before its constructor runs; when the constructor throws, `*ref` is null again, the
  // memory is freed and the exception goes on. The first form made is the main form.
  template <class T>
  void CreateForm(T** ref);
  // Shows the main form and handles messages until the application terminates (the main
  // form closes). Frees the application's components at program end.
  void Run();
  // Ends the message loop once the messages already waiting have been handled.
  void Terminate();
  // Handles every waiting message, then returns.
  void ProcessMessages();
  // Waits for one message and handles it.
  void HandleMessage();
  // From inside a catch handler: passes the exception being handled to OnException, or shows it.
  void HandleException(TObject* sender);
  // A modal error box with the exception's message, captioned with Title.
  void ShowException(Exception* e);
  void Notification(TComponent* component, TOperation operation) override;

 private:
  TForm* main_form_ = nullptr;
  bool terminated_ = false;
  bool main_form_on_task_bar_ = false;
  UnicodeString title_;
  TExceptionEvent on_exception_;

 public:
  TProperty<TApplication, TForm*, &TApplication::main_form_, nullptr> MainForm{this};
  TProperty<TApplication, bool, &TApplication::terminated_, nullptr> Terminated{this};
  // The main form, not a hidden window of the application, stands on the task bar.
  TProperty<TApplication, bool, &TApplication::main_form_on_task_bar_, &TApplication::main_form_on_task_bar_>
      MainFormOnTaskBar{this};
  TProperty<TApplication, UnicodeString, &TApplication::title_, &TApplication::title_> Title{this};
  TProperty<TApplication, TExceptionEvent, &TApplication::on_exception_, &TApplication::on_exception_> OnException{
      this};
};

// The program's one application object.
extern TApplication* Application;
// Set by units that need work done when the application initialises.
extern void (*InitProc)();

template <class T>
void TApplication::CreateForm(T** ref) {
  static_assert(std::is_base_of_v<TComponent, T>, "CreateForm makes components");
  void* memory = T::operator new(sizeof(T));
  *ref = static_cast<T*>(memory);
  T* instance;
  try {
    instance = ::new (memory) T(this);
  } catch (...) {
    *ref = nullptr;
    T::operator delete(memory);
    throw;
  }
  if constexpr (std::is_base_of_v<TForm, T>) {
    if (!main_form_) main_form_ = instance;
    instance->AfterConstruction();
  }
}
