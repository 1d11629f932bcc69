// TWinControl: the window of a control, its child controls, layout, focus and keyboard.
#include <windowsx.h>

#include <algorithm>
#include <utility>

#include "Controls.h"
#include "Forms.h"

namespace {

// The control whose window CreateWindowExW is making: its first message binds the two.
TWinControl* creation_control = nullptr;

struct TCreationScope {
  explicit TCreationScope(TWinControl* control) { creation_control = control; }
  ~TCreationScope() { creation_control = nullptr; }
};

// Windows' headers name the cursors in the narrow form unless UNICODE is defined; the same
// integer resource serves the wide functions.
LPCWSTR CursorResource(TCursor cursor) {
  switch (cursor) {
    case crIBeam:
      return reinterpret_cast<LPCWSTR>(IDC_IBEAM);
    case crCross:
      return reinterpret_cast<LPCWSTR>(IDC_CROSS);
    case crHourGlass:
    case crSQLWait:
      return reinterpret_cast<LPCWSTR>(IDC_WAIT);
    case crHandPoint:
      return reinterpret_cast<LPCWSTR>(IDC_HAND);
    default:
      return reinterpret_cast<LPCWSTR>(IDC_ARROW);
  }
}

bool IsMouseMessage(UINT msg) { return msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST && msg != WM_MOUSEWHEEL; }

}  // namespace

const TClassInfo& TWinControl::StaticClassInfo() {
  static const TClassInfo info{"TWinControl", &TControl::StaticClassInfo()};
  return info;
}

TWinControl::TWinControl(TComponent* owner) : TControl(owner) {}

TWinControl::~TWinControl() {
  ComponentState << csDestroying;
  // From here on the object is no longer whole: its window's last messages go to the
  // default procedure instead of a WindowProc that may belong to a destroyed descendant.
  if (handle_) SetWindowLongPtrW(handle_, GWLP_USERDATA, 0);
  DestroyControls();
  if (parent_) parent_->RemoveControl(this);
  DestroyHandle();
}

void TWinControl::DestroyControls() {
  while (!controls_.empty()) delete controls_.back();
}

bool TWinControl::Destroying() const {
  for (const TWinControl* c = this; c; c = c->parent_)
    if (c->ComponentState.Contains(csDestroying)) return true;
  return false;
}

// ---- The window ---------------------------------------------------------------------------

HWND TWinControl::GetHandle() {
  HandleNeeded();
  return handle_;
}

void TWinControl::HandleNeeded() {
  if (handle_ || Destroying()) return;
  if (parent_) parent_->HandleNeeded();
  CreateHandle();
}

void TWinControl::CreateHandle() {
  if (handle_) return;
  CreateWnd();
  if (!handle_) return;
  for (TControl* child : controls_)
    if (auto* w = dynamic_cast<TWinControl*>(child); w && w->visible_) w->HandleNeeded();
  Realign();
  UpdateShowing();
}

void TWinControl::CreateParams(TCreateParams& params) {
  params = TCreateParams{};
  params.Style = WS_CHILD | WS_CLIPSIBLINGS;
  if (!enabled_) params.Style |= WS_DISABLED;
  if (tab_stop_) params.Style |= WS_TABSTOP;
  params.X = left_;
  params.Y = top_;
  params.Width = width_;
  params.Height = height_;
  if (parent_) params.WndParent = parent_->Handle;
  params.WindowClass.style = CS_VREDRAW | CS_HREDRAW;
  if (ControlStyle.Contains(csDoubleClicks)) params.WindowClass.style |= CS_DBLCLKS;
  params.WindowClass.hInstance = GetModuleHandleW(nullptr);
  params.WindowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  const UnicodeString class_name = ClassName();
  std::u16string_view name = class_name.View();
  const size_t length = std::min(name.size(), std::size(params.WinClassName) - 1);
  for (size_t i = 0; i < length; ++i) params.WinClassName[i] = static_cast<WCHAR>(name[i]);
}

void TWinControl::CreateWnd() {
  TCreateParams params;
  CreateParams(params);
  if (!params.WndParent && (params.Style & WS_CHILD))
    throw EInvalidOperation("Control '" + Name.Get().ToUtf8() + "' has no parent window");
  WNDCLASSW registered{};
  if (!GetClassInfoW(params.WindowClass.hInstance, params.WinClassName, &registered)) {
    params.WindowClass.lpfnWndProc = &TWinControl::MainWndProc;
    params.WindowClass.lpszClassName = params.WinClassName;
    if (!RegisterClassW(&params.WindowClass))
      throw EOutOfResources("Cannot register the window class of " + ClassName().ToUtf8());
  }
  CreateWindowHandle(params);
}

void TWinControl::CreateWindowHandle(const TCreateParams& params) {
  HWND hwnd;
  {
    TCreationScope scope(this);
    hwnd = CreateWindowExW(params.ExStyle, params.WinClassName, params.Caption, params.Style, params.X, params.Y,
                           params.Width, params.Height, params.WndParent, nullptr, params.WindowClass.hInstance,
                           params.Param);
  }
  if (!hwnd) throw EOutOfResources("Cannot create the window of " + ClassName().ToUtf8());
  if (!handle_) {  // no message reached the window while it was made
    handle_ = hwnd;
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  }
}

void TWinControl::DestroyWnd() {
  if (!handle_) return;
  DestroyWindow(handle_);
  handle_ = nullptr;
}

void TWinControl::DestroyHandle() {
  if (!handle_) return;
  for (TControl* child : controls_)
    if (auto* w = dynamic_cast<TWinControl*>(child)) w->DestroyHandle();
  DestroyWnd();
}

void TWinControl::RecreateWnd() {
  if (!handle_) return;
  DestroyHandle();
  HandleNeeded();
}

void TWinControl::UpdateShowing() {
  if (!handle_) return;
  const bool shown = (GetWindowLongW(handle_, GWL_STYLE) & WS_VISIBLE) != 0;
  if (shown == visible_) return;
  ShowWindow(handle_, !visible_ ? SW_HIDE : parent_ ? SW_SHOWNA : SW_SHOW);
}

LRESULT CALLBACK TWinControl::MainWndProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  auto* control = reinterpret_cast<TWinControl*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (!control) {
    if (!creation_control) return DefWindowProcW(hwnd, msg, wparam, lparam);
    control = creation_control;
    creation_control = nullptr;
    control->handle_ = hwnd;
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(control));
  }
  TMessage message{msg, wparam, lparam, 0};
  // Exceptions stop here: they must not unwind through the system's frames.
  try {
    control->Dispatch(message);
  } catch (...) {
    // A paint that raised left its update region as it was, and the system would ask for the
    // same paint again at once, for ever: it counts as done, and the next invalidation paints.
    if (msg == WM_PAINT) ValidateRect(hwnd, nullptr);
    Application->HandleException(control);
  }
  if (msg == WM_NCDESTROY) {
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    if (control->handle_ == hwnd) control->handle_ = nullptr;
  }
  return message.Result;
}

void TWinControl::Dispatch(TMessage& message) {
  if (IsDesignMessage(message)) return;
  TWndMethod proc = window_proc_;  // a copy: the handler may replace WindowProc while it runs
  proc(message);
}

void TWinControl::DefaultHandler(TMessage& message) {
  if (handle_) message.Result = DefWindowProcW(handle_, message.Msg, message.WParam, message.LParam);
}

// ---- Messages -----------------------------------------------------------------------------

void TWinControl::WndProc(TMessage& message) {
  switch (message.Msg) {
    case WM_PAINT:
      PaintMessage(message);
      return;
    case WM_ERASEBKGND:
      EraseBackground(message);
      return;
    case WM_SIZE:
    case WM_MOVE:
      UpdateBounds();
      break;
    case WM_SETCURSOR:
      if (cursor_ != crDefault && LOWORD(message.LParam) == HTCLIENT) {
        SetCursor(cursor_ == crNone ? nullptr : LoadCursorW(nullptr, CursorResource(cursor_)));
        message.Result = 1;
        return;
      }
      break;
    case WM_MOUSEACTIVATE:
      if (MouseActivate(message)) return;
      break;
    case WM_SETFOCUS:
      DoEnter();
      break;
    case WM_KILLFOCUS:
      DoExit();
      break;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      HandleKeyDown(message);
      return;
    case WM_KEYUP:
    case WM_SYSKEYUP: {
      WORD key = static_cast<WORD>(message.WParam);
      KeyUp(key, KeyboardShiftState());
      if (key == 0) return;
      break;
    }
    case WM_CHAR: {
      char16_t key = static_cast<char16_t>(message.WParam);
      KeyPress(key);
      if (key == 0) return;
      message.WParam = key;
      break;
    }
    case WM_CAPTURECHANGED:
      capture_child_ = nullptr;
      break;
    case WM_MOUSELEAVE:
      if (hover_child_) hover_child_->Perform(CM_MOUSELEAVE, 0, 0);
      hover_child_ = nullptr;
      MouseLeave();
      break;
    default:
      if (IsMouseMessage(message.Msg)) {
        if (message.Msg == WM_MOUSEMOVE && !mouse_inside_ && handle_) {
          TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, handle_, 0};
          TrackMouseEvent(&track);
        }
        if (ForwardToGraphicChild(message)) return;
        if ((message.Msg == WM_LBUTTONDOWN || message.Msg == WM_LBUTTONDBLCLK) && !Focused() && CanFocus())
          ::SetFocus(handle_);
      }
      break;
  }
  TControl::WndProc(message);
}

void TWinControl::HandleKeyDown(TMessage& message) {
  WORD key = static_cast<WORD>(message.WParam);
  if (key == VK_TAB && message.Msg == WM_KEYDOWN) {
    ParentForm()->SelectNext(this, GetKeyState(VK_SHIFT) >= 0, true);
    return;
  }
  KeyDown(key, KeyboardShiftState());
  if (key == 0) return;
  message.WParam = key;
  DefaultHandler(message);
}

// OnMouseActivate may decide whether a click activates the window and whether the click
// itself is kept; maDefault leaves it to the system.
bool TWinControl::MouseActivate(TMessage& message) {
  if (!on_mouse_activate_) return false;
  const UINT mouse_message = HIWORD(message.LParam);
  const TMouseButton button = mouse_message == WM_RBUTTONDOWN ? mbRight
                              : mouse_message == WM_MBUTTONDOWN ? mbMiddle
                                                                : mbLeft;
  POINT pos;
  GetCursorPos(&pos);
  ScreenToClient(handle_, &pos);
  TMouseActivate activate = maDefault;
  on_mouse_activate_(this, button, KeyboardShiftState(), pos.x, pos.y, static_cast<SHORT>(LOWORD(message.LParam)),
                     activate);
  if (activate == maDefault) return false;
  message.Result = activate;  // maActivate .. maNoActivateAndEat are MA_ACTIVATE .. MA_NOACTIVATEANDEAT
  return true;
}

void TWinControl::KeyDown(WORD& key, TShiftState shift) { on_key_down_(this, key, shift); }
void TWinControl::KeyUp(WORD& key, TShiftState shift) { on_key_up_(this, key, shift); }
void TWinControl::KeyPress(char16_t& key) { on_key_press_(this, key); }
void TWinControl::DoEnter() { on_enter_(this); }
void TWinControl::DoExit() { on_exit_(this); }

TControl* TWinControl::GraphicControlAt(POINT point) const {
  for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
    TControl* c = *it;
    if (dynamic_cast<TWinControl*>(c) || !c->visible_ || !c->enabled_) continue;
    if (point.x >= c->left_ && point.x < int64_t{c->left_} + c->width_ && point.y >= c->top_ &&
        point.y < int64_t{c->top_} + c->height_)
      return c;
  }
  return nullptr;
}

bool TWinControl::ForwardToGraphicChild(TMessage& message) {
  POINT point{GET_X_LPARAM(message.LParam), GET_Y_LPARAM(message.LParam)};
  TControl* target = capture_child_ ? capture_child_ : GraphicControlAt(point);
  if (message.Msg == WM_MOUSEMOVE && target != hover_child_) {
    if (hover_child_) hover_child_->Perform(CM_MOUSELEAVE, 0, 0);
    hover_child_ = target;
    if (target) target->Perform(CM_MOUSEENTER, 0, 0);
  }
  if (!target) return false;
  message.Result =
      target->Perform(message.Msg, message.WParam, MAKELPARAM(point.x - target->left_, point.y - target->top_));
  return true;
}

void TWinControl::PaintMessage(TMessage& message) {
  if (message.WParam) {
    PaintControls(reinterpret_cast<HDC>(message.WParam));
    return;
  }
  struct TPaintScope {
    HWND hwnd;
    PAINTSTRUCT ps{};
    HDC dc;
    explicit TPaintScope(HWND h) : hwnd(h), dc(BeginPaint(h, &ps)) {}
    ~TPaintScope() { EndPaint(hwnd, &ps); }
  } paint(handle_);
  PaintControls(paint.dc);
}

void TWinControl::PaintControls(HDC dc) {
  for (TControl* c : controls_) {
    if (dynamic_cast<TWinControl*>(c) || !c->visible_ || c->width_ <= 0 || c->height_ <= 0) continue;
    // The control paints on a bitmap that starts with what lies beneath it.
    struct TOffscreen {
      HDC dc;
      HBITMAP bitmap;
      HGDIOBJ old;
      TOffscreen(HDC target, int w, int h)
          : dc(CreateCompatibleDC(target)), bitmap(CreateCompatibleBitmap(target, w, h)), old(SelectObject(dc, bitmap)) {}
      ~TOffscreen() {
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
      }
    } offscreen(dc, c->width_, c->height_);
    if (!offscreen.dc || !offscreen.bitmap) throw EOutOfResources("Cannot paint " + c->ClassName().ToUtf8());
    BitBlt(offscreen.dc, 0, 0, c->width_, c->height_, dc, c->left_, c->top_, SRCCOPY);
    c->Perform(WM_PAINT, reinterpret_cast<WPARAM>(offscreen.dc), 0);
    BitBlt(dc, c->left_, c->top_, c->width_, c->height_, offscreen.dc, 0, 0, SRCCOPY);
  }
}

void TWinControl::EraseBackground(TMessage& message) {
  HBRUSH brush = CreateSolidBrush(ColorToRGB(color_));
  RECT client;
  ::GetClientRect(handle_, &client);
  FillRect(reinterpret_cast<HDC>(message.WParam), &client, brush);
  DeleteObject(brush);
  message.Result = 1;
}

// Takes over a size or place the system gave the window (a user resizing a form).
void TWinControl::UpdateBounds() {
  if (!handle_) return;
  RECT r;
  GetWindowRect(handle_, &r);
  if (HWND parent = GetParent(handle_); parent && (GetWindowLongW(handle_, GWL_STYLE) & WS_CHILD))
    MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&r), 2);
  const bool resized = r.right - r.left != width_ || r.bottom - r.top != height_;
  left_ = r.left;
  top_ = r.top;
  width_ = r.right - r.left;
  height_ = r.bottom - r.top;
  if (resized) Realign();
}

// ---- Bounds, visibility and painting --------------------------------------------------------

void TWinControl::SetBounds(int left, int top, int width, int height) {
  const int old_width = width_;
  const int old_height = height_;
  TControl::SetBounds(left, top, width, height);
  if (handle_) SetWindowPos(handle_, nullptr, left_, top_, width_, height_, SWP_NOZORDER | SWP_NOACTIVATE);
  if (width_ != old_width || height_ != old_height) Realign();
}

void TWinControl::Invalidate() {
  if (handle_) InvalidateRect(handle_, nullptr, !ControlStyle.Contains(csOpaque));
}

TRect TWinControl::CurrentClientRect() const {
  if (!handle_) return ClientRectWithoutWindow();
  RECT r;
  ::GetClientRect(handle_, &r);
  return {r.left, r.top, r.right, r.bottom};
}

TRect TWinControl::GetClientRect() {
  if (parent_) HandleNeeded();
  return CurrentClientRect();
}

void TWinControl::SetParent(TWinControl* parent) {
  TControl::SetParent(parent);
  if (parent_ && parent_->handle_ && visible_) HandleNeeded();
}

void TWinControl::SetVisible(bool visible) {
  TControl::SetVisible(visible);
  if (visible_ && parent_ && parent_->handle_) HandleNeeded();
  UpdateShowing();
}

void TWinControl::SetEnabled(bool enabled) {
  TControl::SetEnabled(enabled);
  if (handle_) EnableWindow(handle_, enabled_);
}

void TWinControl::SetMouseCapture(bool capture) {
  if (!handle_) return;
  if (capture)
    SetCapture(handle_);
  else if (GetCapture() == handle_)
    ReleaseCapture();
}

// ---- Child controls -------------------------------------------------------------------------

void TWinControl::InsertControl(TControl* control) {
  controls_.push_back(control);
  control->parent_ = this;
  if (auto* w = dynamic_cast<TWinControl*>(control)) {
    const auto count = static_cast<TTabOrder>(tab_list_.size());
    if (w->tab_order_ >= 0 && w->tab_order_ < count)
      tab_list_.insert(tab_list_.begin() + w->tab_order_, w);
    else
      tab_list_.push_back(w);
    w->tab_order_ = -1;
  }
  control->ParentChanged();
  control->RememberAnchorBase();
  if (control->align_ != alNone) Realign();
  control->Invalidate();
}

void TWinControl::RemoveControl(TControl* control) {
  auto it = std::find(controls_.begin(), controls_.end(), control);
  if (it == controls_.end()) return;
  control->Invalidate();
  if (auto* w = dynamic_cast<TWinControl*>(control)) {
    w->DestroyHandle();
    std::erase(tab_list_, w);
  }
  if (capture_child_ == control) control->SetMouseCapture(false);
  if (hover_child_ == control) hover_child_ = nullptr;
  controls_.erase(std::find(controls_.begin(), controls_.end(), control));
  control->parent_ = nullptr;
  if (control->align_ != alNone) Realign();
}

void TWinControl::GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root) {
  for (TControl* c : controls_)
    if (c->GetOwner() == root) proc(c);
}

// ---- Layout -------------------------------------------------------------------------------

void TWinControl::Realign() {
  if (align_level_ > 0 || Destroying()) return;
  TRect rect = CurrentClientRect();
  AlignControls(nullptr, rect);
}

// Aligned controls take the edges of what is left of `rect`, top and bottom first, then
// left and right, and alClient the rest; other controls follow their anchors.
void TWinControl::AlignControls(TControl*, TRect& rect) {
  struct TLevel {
    int& level;
    explicit TLevel(int& l) : level(l) { ++level; }
    ~TLevel() { --level; }
  } level(align_level_);
  // Each pass walks a copy, since SetBounds may add or remove controls. The copy's storage is
  // kept between layouts, so that a resize allocates nothing; a nested layout of this control
  // finds it taken and makes its own.
  std::vector<TControl*> pass = std::exchange(align_pass_, {});
  for (TAlign kind : {alTop, alBottom, alLeft, alRight, alClient}) {
    pass.assign(controls_.begin(), controls_.end());
    for (TControl* c : pass) {
      if (!c->visible_ || c->align_ != kind) continue;
      TRect m;
      if (c->align_with_margins_) m = TRect(c->margins_->Left, c->margins_->Top, c->margins_->Right, c->margins_->Bottom);
      const int free_width = WrapInt32(rect.Width() - m.Left - m.Right);
      const int free_height = WrapInt32(rect.Height() - m.Top - m.Bottom);
      const int64_t left = int64_t{rect.Left} + m.Left, top = int64_t{rect.Top} + m.Top;
      switch (kind) {
        case alTop:
          c->SetBounds(WrapInt32(left), WrapInt32(top), free_width, c->height_);
          rect.Top = WrapInt32(int64_t{rect.Top} + c->height_ + m.Top + m.Bottom);
          break;
        case alBottom:
          c->SetBounds(WrapInt32(left), WrapInt32(int64_t{rect.Bottom} - m.Bottom - c->height_), free_width, c->height_);
          rect.Bottom = WrapInt32(int64_t{rect.Bottom} - c->height_ - m.Top - m.Bottom);
          break;
        case alLeft:
          c->SetBounds(WrapInt32(left), WrapInt32(top), c->width_, free_height);
          rect.Left = WrapInt32(int64_t{rect.Left} + c->width_ + m.Left + m.Right);
          break;
        case alRight:
          c->SetBounds(WrapInt32(int64_t{rect.Right} - m.Right - c->width_), WrapInt32(top), c->width_, free_height);
          rect.Right = WrapInt32(int64_t{rect.Right} - c->width_ - m.Left - m.Right);
          break;
        default:
          c->SetBounds(WrapInt32(left), WrapInt32(top), free_width, free_height);
          break;
      }
    }
  }
  // Anchored controls keep their distance to the anchored sides of the client area; a
  // control anchored to neither side of a direction keeps its place relative to the middle.
  const TRect client = CurrentClientRect();
  pass.assign(controls_.begin(), controls_.end());
  for (TControl* c : pass) {
    if (!c->visible_ || c->align_ != alNone || c->anchors_ == TAnchors{akLeft, akTop}) continue;
    const int64_t dx = client.Width() - c->anchor_parent_size_.cx;
    const int64_t dy = client.Height() - c->anchor_parent_size_.cy;
    const TRect& base = c->anchor_bounds_;
    int64_t left = base.Left, width = base.Width();
    int64_t top = base.Top, height = base.Height();
    if (c->anchors_.Contains(akRight)) {
      if (c->anchors_.Contains(akLeft)) width += dx;
      else left += dx;
    } else if (!c->anchors_.Contains(akLeft)) {
      left += dx / 2;
    }
    if (c->anchors_.Contains(akBottom)) {
      if (c->anchors_.Contains(akTop)) height += dy;
      else top += dy;
    } else if (!c->anchors_.Contains(akTop)) {
      top += dy / 2;
    }
    c->SetBounds(WrapInt32(left), WrapInt32(top), WrapInt32(width), WrapInt32(height));
  }
  align_pass_ = std::move(pass);
}

// ---- Focus and tab order --------------------------------------------------------------------

bool TWinControl::Focused() const { return handle_ && GetFocus() == handle_; }

bool TWinControl::CanFocus() const {
  for (const TWinControl* c = this; c; c = c->parent_)
    if (!c->visible_ || !c->enabled_) return false;
  return true;
}

void TWinControl::SetFocus() {
  HandleNeeded();
  if (handle_) ::SetFocus(handle_);
}

TWinControl* TWinControl::ParentForm() {
  TWinControl* top = this;
  while (top->parent_) top = top->parent_;
  return top;
}

void TWinControl::CollectTabOrder(std::vector<TWinControl*>& list) {
  for (TWinControl* c : tab_list_) {
    list.push_back(c);
    c->CollectTabOrder(list);
  }
}

void TWinControl::SelectNext(TWinControl* current, bool forward, bool check_tab_stop) {
  std::vector<TWinControl*> list;
  CollectTabOrder(list);
  const size_t n = list.size();
  if (n == 0) return;
  auto it = std::find(list.begin(), list.end(), current);
  // Without a current control the search starts before the first (or after the last).
  const size_t start = it != list.end() ? static_cast<size_t>(it - list.begin()) : forward ? n - 1 : 0;
  for (size_t step = 1; step <= n; ++step) {
    TWinControl* c = list[forward ? (start + step) % n : (start + n - step) % n];
    if (c == current) return;
    if (c->CanFocus() && (!check_tab_stop || c->tab_stop_)) {
      c->SetFocus();
      return;
    }
  }
}

TTabOrder TWinControl::GetTabOrder() const {
  if (!parent_) return tab_order_;
  auto& list = parent_->tab_list_;
  return static_cast<TTabOrder>(std::find(list.begin(), list.end(), this) - list.begin());
}

// Out of range (negative included) moves the control to the end of its parent's tab order.
void TWinControl::SetTabOrder(TTabOrder order) {
  if (!parent_) {
    tab_order_ = order;
    return;
  }
  auto& list = parent_->tab_list_;
  std::erase(list, this);
  const auto count = static_cast<TTabOrder>(list.size());
  list.insert(list.begin() + (order >= 0 && order < count ? order : count), this);
}

void TWinControl::SetTabStop(bool v) {
  tab_stop_ = v;
  if (!handle_) return;
  LONG style = GetWindowLongW(handle_, GWL_STYLE);
  SetWindowLongW(handle_, GWL_STYLE, v ? style | WS_TABSTOP : style & ~static_cast<LONG>(WS_TABSTOP));
}
