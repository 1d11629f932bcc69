// Who frees what, in which order, and when windows come into being.
#include "ExtCtrls.h"
#include "controls_fixture.h"

namespace controls_test {
namespace {

std::vector<std::string> destroyed;

class TLoggedButton : public TButtonControl {
 public:
  TLoggedButton(TComponent* owner, std::string name) : TButtonControl(owner), name_(std::move(name)) {}
  ~TLoggedButton() override {
    // The window still exists while the most derived destructor runs.
    destroyed.push_back(name_ + (HandleAllocated() && IsWindow(handle_) ? "+window" : ""));
  }

 private:
  std::string name_;
};

class Lifetime : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    destroyed.clear();
  }
};

TEST_F(Lifetime, FormFreesItsControlsOnceAndGivesBackItsGdiObjects) {
  ReleaseKeptGraphicsObjects();  // pens, brushes and fonts kept for reuse are not left behind
  const int gdi_before = w32::testing::live_gdi_objects();
  TForm* form = MakeForm();
  auto* a = new TLoggedButton(form, "a");
  a->Parent = form;
  auto* b = new TLoggedButton(form, "b");
  b->Parent = form;
  auto* nested = new TLoggedButton(form, "nested");  // owned by the form, parented by b
  nested->Parent = b;
  auto* image = new TImage(form);
  image->Parent = form;
  image->Picture->Bitmap->SetSize(8, 8);
  Settle();
  HWND b_window = b->Handle;
  HWND nested_window = nested->Handle;
  EXPECT_EQ(GetParent(nested_window), b_window);

  delete a;  // leaves both the owner's and the parent's lists
  EXPECT_EQ(form->ComponentCount(), 3);
  EXPECT_EQ(form->ControlCount(), 2);

  delete form;
  // Each control is freed once, while its window still exists.
  EXPECT_EQ(destroyed, (std::vector<std::string>{"a+window", "b+window", "nested+window"}));
  EXPECT_FALSE(IsWindow(b_window));
  EXPECT_FALSE(IsWindow(nested_window));
  ReleaseKeptGraphicsObjects();
  EXPECT_EQ(w32::testing::live_gdi_objects(), gdi_before);
}

TEST_F(Lifetime, WindowIsMadeWhenFirstNeeded) {
  auto* form = new TForm(nullptr);
  form->SetBounds(0, 0, 200, 100);
  TButtonControl* button = MakeButton(form, 10, 20, 90, 40);
  EXPECT_FALSE(form->HandleAllocated());
  EXPECT_FALSE(button->HandleAllocated());

  // Asking a parented control for its client area makes its window, and its parent's.
  EXPECT_EQ(TRect(button->ClientRect), TRect(0, 0, 90, 40));
  ASSERT_TRUE(button->HandleAllocated());
  EXPECT_TRUE(form->HandleAllocated());
  EXPECT_EQ(GetParent(button->Handle), form->Handle);
  RECT r;
  GetWindowRect(button->Handle, &r);
  MapWindowPoints(HWND_DESKTOP, form->Handle, reinterpret_cast<POINT*>(&r), 2);
  EXPECT_EQ(r.left, 10);
  EXPECT_EQ(r.top, 20);

  // The window class is named after the control's class and asks for double clicks and
  // a full redraw on resizing.
  WCHAR name[64];
  GetClassNameW(button->Handle, name, 64);
  EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(name)), u"TButtonControl");
  WNDCLASSW wc{};
  ASSERT_TRUE(GetClassInfoW(GetModuleHandleW(nullptr), name, &wc));
  EXPECT_EQ(wc.style & (CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW), UINT(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW));

  // A control given to a parent that has a window gets its own at once; moving it moves it.
  TButtonControl* late = MakeButton(form, 0, 0, 10, 10);
  EXPECT_TRUE(late->HandleAllocated());
  late->Left = 33;
  GetWindowRect(late->Handle, &r);
  MapWindowPoints(HWND_DESKTOP, form->Handle, reinterpret_cast<POINT*>(&r), 2);
  EXPECT_EQ(r.left, 33);
  delete form;
}

TEST_F(Lifetime, ControlWithoutParentHasNoWindow) {
  TButtonControl button(nullptr);
  button.SetBounds(0, 0, 90, 40);
  EXPECT_EQ(TRect(button.ClientRect), TRect(0, 0, 90, 40));
  EXPECT_FALSE(button.HandleAllocated());
  EXPECT_THROW(button.HandleNeeded(), EInvalidOperation);
  EXPECT_FALSE(button.HandleAllocated());
}

TEST_F(Lifetime, ParentCyclesAreRefused) {
  TForm* form = MakeForm();
  TButtonControl* outer = MakeButton(form, 0, 0, 50, 50);
  TButtonControl* inner = MakeButton(outer, 0, 0, 10, 10);
  EXPECT_THROW(outer->Parent = inner, EInvalidOperation);
  EXPECT_THROW(outer->Parent = outer, EInvalidOperation);
  EXPECT_EQ(static_cast<TWinControl*>(outer->Parent), form);
  delete form;
}

TEST_F(Lifetime, RecreateWndReplacesTheWindowsOfTheControlAndItsChildren) {
  TForm* form = MakeForm();
  TButtonControl* outer = MakeButton(form, 0, 0, 50, 50);
  TButtonControl* inner = MakeButton(outer, 5, 5, 10, 10);
  HWND old_outer = outer->Handle;
  HWND old_inner = inner->Handle;
  outer->RecreateWnd();
  EXPECT_FALSE(IsWindow(old_outer));
  EXPECT_FALSE(IsWindow(old_inner));
  ASSERT_TRUE(inner->HandleAllocated());
  EXPECT_EQ(GetParent(inner->Handle), outer->Handle);
  EXPECT_EQ(GetParent(outer->Handle), form->Handle);
  delete form;
}

// The window procedure of a destroyed descendant must not be reached through WindowProc
// while the base destructors tear the window down.
class THookedButton : public TButtonControl {
 public:
  explicit THookedButton(TComponent* owner) : TButtonControl(owner) {}
  void CreateWnd() override {
    TButtonControl::CreateWnd();
    WindowProc = TWndMethod(this, &THookedButton::Hook);
  }
  void Hook(TMessage& m) {
    ++seen;
    TButtonControl::WndProc(m);
  }
  int seen = 0;
};

TEST_F(Lifetime, MessagesDuringDestructionNeverReachADestroyedDescendant) {
  TForm* form = MakeForm();
  auto* button = new THookedButton(form);
  button->Parent = form;
  button->SetFocus();
  Settle();
  EXPECT_GT(button->seen, 0);
  delete form;  // ASan and UBSan watch the destruction of the focused, hooked window
}

}  // namespace
}  // namespace controls_test
