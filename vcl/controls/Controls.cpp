/*
 * Holds the behaviour that controls share. Perform offers a message to the form designer and then
 * calls the replaceable window_proc_, by default WndProc, which raises mouse and context menu
 * events and hands other messages to DefaultHandler. SetBounds applies the constraints, repaints
 * the old and new places and asks the parent to realign. Font and colour pass from parent to child
 * through ParentChanged, where following_parent_ tells an inherited change from the control's own.
 * References to other components rely on free notifications, which Notification answers by
 * clearing the field.
 */
#include "Controls.h"

#include <windowsx.h>

#include <algorithm>

#include "ActnList.h"
#include "Menus.h"

namespace {

struct TCursorIdent {
  TCursor value;
  const char* name;
};
// Used for both directions, so a name that is written can also be read back.
constexpr TCursorIdent kCursorIdents[] = {
    {crDefault, "crDefault"},     {crNone, "crNone"},           {crArrow, "crArrow"},
    {crCross, "crCross"},         {crIBeam, "crIBeam"},         {crSizeNESW, "crSizeNESW"},
    {crSizeNS, "crSizeNS"},       {crSizeNWSE, "crSizeNWSE"},   {crSizeWE, "crSizeWE"},
    {crUpArrow, "crUpArrow"},     {crHourGlass, "crHourGlass"}, {crDrag, "crDrag"},
    {crNoDrop, "crNoDrop"},       {crHSplit, "crHSplit"},       {crVSplit, "crVSplit"},
    {crMultiDrag, "crMultiDrag"}, {crSQLWait, "crSQLWait"},     {crNo, "crNo"},
    {crAppStart, "crAppStart"},   {crHelp, "crHelp"},           {crHandPoint, "crHandPoint"},
    {crSizeAll, "crSizeAll"},
};

}  // namespace

// False for a cursor that is not in the table; FormSaver then stores its number.
bool CursorToIdent(int64_t cursor, std::string_view* ident) {
  for (const TCursorIdent& c : kCursorIdents)
    if (c.value == cursor) {
      *ident = c.name;
      return true;
    }
  return false;
}

bool IdentToCursor(std::string_view ident, int64_t* cursor) {
  for (const TCursorIdent& c : kCursorIdents)
    if (ident == c.name) {
      *cursor = c.value;
      return true;
    }
  return false;
}

const TTypeInfo* TTypeInfoOf<TCursor>::Get() {
  // The two functions serve as ToIdent and FromIdent, so a form stores crHandPoint instead of a
  // number. The size sets the range FormLoader accepts.
  static const TTypeInfo info{TTypeKind::Integer, "TCursor", {}, nullptr, &CursorToIdent, &IdentToCursor,
                              nullptr, nullptr, sizeof(TCursor)};
  return &info;
}

TShiftState MouseShiftState(WPARAM keys) {
  TShiftState shift;
  if (keys & MK_SHIFT) shift << ssShift;
  if (keys & MK_CONTROL) shift << ssCtrl;
  if (keys & MK_LBUTTON) shift << ssLeft;
  if (keys & MK_RBUTTON) shift << ssRight;
  if (keys & MK_MBUTTON) shift << ssMiddle;
  // The message's key flags do not include Alt, so it is asked for separately. GetKeyState sets
  // the high bit for a pressed key, which makes the result negative.
  if (GetKeyState(VK_MENU) < 0) shift << ssAlt;
  return shift;
}

// GetKeyState gives the keys as of the message being handled, not of this instant, so the result
// fits the key event it is raised with.
TShiftState KeyboardShiftState() {
  TShiftState shift;
  if (GetKeyState(VK_SHIFT) < 0) shift << ssShift;
  if (GetKeyState(VK_CONTROL) < 0) shift << ssCtrl;
  if (GetKeyState(VK_MENU) < 0) shift << ssAlt;
  return shift;
}

// ---- TSizeConstraints and TMargins -----------------------------------------------------------

const TClassInfo& TSizeConstraints::StaticClassInfo() {
  static const TPropInfo props[] = {
      Published<&TSizeConstraints::MaxHeight>("MaxHeight", 0),
      Published<&TSizeConstraints::MaxWidth>("MaxWidth", 0),
      Published<&TSizeConstraints::MinHeight>("MinHeight", 0),
      Published<&TSizeConstraints::MinWidth>("MinWidth", 0),
  };
  static const TClassInfo info{"TSizeConstraints", &TPersistent::StaticClassInfo(), props};
  return info;
}

// A limit of 0 is no limit. The minimum is applied last and so wins: Constrain(50, 0, 40) is 40,
// but Constrain(50, 60, 40) is 60.
int TSizeConstraints::Constrain(int value, int lowest, int highest) {
  if (highest > 0 && value > highest) value = highest;
  if (lowest > 0 && value < lowest) value = lowest;
  return value;
}

int TSizeConstraints::GetLimit(int index) const {
  // The order must stay the same as in SetLimit, whose checks are keyed by these index numbers.
  const int* limits[] = {&max_height_, &max_width_, &min_height_, &min_width_};
  return *limits[index];
}

// A negative limit means no limit, as 0 does.
void TSizeConstraints::SetLimit(int index, int value) {
  int* limits[] = {&max_height_, &max_width_, &min_height_, &min_width_};
  value = std::max(value, 0);
  if (*limits[index] == value) return;
  *limits[index] = value;
  // A maximum below the minimum would leave no size at all: the one set last wins.
  if (index == 0 && max_height_ > 0 && min_height_ > max_height_) min_height_ = max_height_;
  // With MinWidth 100, setting MaxWidth to 80 pulls MinWidth down to 80. A maximum of 0 leaves the
  // minimum alone.
  if (index == 1 && max_width_ > 0 && min_width_ > max_width_) min_width_ = max_width_;
  if (index == 2 && max_height_ > 0 && min_height_ > max_height_) max_height_ = min_height_;
  // The other way round, with MaxWidth 80, setting MinWidth to 120 pushes MaxWidth up to 120.
  if (index == 3 && max_width_ > 0 && min_width_ > max_width_) max_width_ = min_width_;
  OnChange(this);
}

void TSizeConstraints::AssignTo(TPersistent* dest) {
  auto* other = dynamic_cast<TSizeConstraints*>(dest);
  if (!other) return TPersistent::AssignTo(dest);
  // Copied straight into the fields: the four values already agree with each other, and the target
  // reports one change instead of up to four.
  other->max_height_ = max_height_;
  other->max_width_ = max_width_;
  other->min_height_ = min_height_;
  other->min_width_ = min_width_;
  other->OnChange(other);
}

const TClassInfo& TMargins::StaticClassInfo() {
  // FormSaver leaves out values equal to these defaults, so they must match what a new TMargins
  // starts with, or a margin of 3 would be lost on loading.
  static const TPropInfo props[] = {
      Published<&TMargins::Left>("Left", 3),
      Published<&TMargins::Top>("Top", 3),
      Published<&TMargins::Right>("Right", 3),
      Published<&TMargins::Bottom>("Bottom", 3),
  };
  static const TClassInfo info{"TMargins", &TPersistent::StaticClassInfo(), props};
  return info;
}

void TMargins::SetSide(int index, int value) {
  if (sides_[index] == value) return;
  sides_[index] = value;
  OnChange(this);
}

void TMargins::AssignTo(TPersistent* dest) {
  auto* other = dynamic_cast<TMargins*>(dest);
  if (!other) return TPersistent::AssignTo(dest);
  std::copy(std::begin(sides_), std::end(sides_), other->sides_);
  other->OnChange(other);
}

const TClassInfo& TCustomHint::StaticClassInfo() {
  static const TClassInfo info{"TCustomHint", &TComponent::StaticClassInfo(), {}, {}, &CreateComponent<TCustomHint>};
  return info;
}

// ---- TControl ---------------------------------------------------------------------------------

const TClassInfo& TControl::StaticClassInfo() {
  // Position and size have no default and are therefore stored at any value. The class info has no
  // Create, so a stream cannot make a bare TControl.
  static const TPropInfo props[] = {
      Published<&TControl::AlignWithMargins>("AlignWithMargins", 0),
      Published<&TControl::Left>("Left"),
      Published<&TControl::Top>("Top"),
      Published<&TControl::Width>("Width"),
      Published<&TControl::Height>("Height"),
      Published<&TControl::Cursor>("Cursor", crDefault),
      Published<&TControl::Hint>("Hint"),
      Published<&TControl::HelpType>("HelpType", htContext),
      Published<&TControl::HelpKeyword>("HelpKeyword"),
      Published<&TControl::HelpContext>("HelpContext", 0),
      Published<&TControl::Margins>("Margins"),
      Published<&TControl::CustomHint>("CustomHint"),
      Published<&TControl::ParentCustomHint>("ParentCustomHint", 1),
  };
  static const TClassInfo info{"TControl", &TComponent::StaticClassInfo(), props};
  return info;
}

// Finds, by exact name, properties that TControl does not publish itself, so that a class can take
// just those it wants. The reference stays valid because the table is static. An unknown name
// throws.
const TPropInfo& ControlProp(std::string_view name) {
  static const TPropInfo props[] = {
      Published<&TControl::Action>("Action"),
      Published<&TControl::Align>("Align", alNone),
      Published<&TControl::Anchors>("Anchors", TAnchors{akLeft, akTop}.Bits()),
      Published<&TControl::BiDiMode>("BiDiMode", bdLeftToRight),
      Published<&TControl::Color>("Color", clWindow),
      Published<&TControl::Constraints>("Constraints"),
      Published<&TWinControl::DoubleBuffered>("DoubleBuffered", 0),
      Published<&TControl::DragCursor>("DragCursor", crDrag),
      Published<&TControl::DragKind>("DragKind", dkDrag),
      Published<&TControl::DragMode>("DragMode", dmManual),
      Published<&TControl::Enabled>("Enabled", 1),
      Published<&TControl::Font>("Font"),
      Published<&TControl::ParentBiDiMode>("ParentBiDiMode", 1),
      Published<&TControl::ParentColor>("ParentColor", 0),
      Published<&TWinControl::ParentDoubleBuffered>("ParentDoubleBuffered", 1),
      Published<&TControl::ParentFont>("ParentFont", 1),
      Published<&TControl::ParentShowHint>("ParentShowHint", 1),
      Published<&TControl::PopupMenu>("PopupMenu"),
      Published<&TWinControl::TabOrder>("TabOrder", -1),
      Published<&TWinControl::TabStop>("TabStop", 0),
      Published<&TControl::Visible>("Visible", 1),
      Published<&TControl::OnClick>("OnClick"),
      Published<&TControl::OnContextPopup>("OnContextPopup"),
      Published<&TControl::OnDragDrop>("OnDragDrop"),
      Published<&TControl::OnDragOver>("OnDragOver"),
      Published<&TControl::OnEndDock>("OnEndDock"),
      Published<&TControl::OnEndDrag>("OnEndDrag"),
      Published<&TWinControl::OnEnter>("OnEnter"),
      Published<&TWinControl::OnExit>("OnExit"),
      Published<&TWinControl::OnKeyDown>("OnKeyDown"),
      Published<&TWinControl::OnKeyPress>("OnKeyPress"),
      Published<&TWinControl::OnKeyUp>("OnKeyUp"),
      Published<&TControl::OnMouseActivate>("OnMouseActivate"),
      Published<&TControl::OnMouseDown>("OnMouseDown"),
      Published<&TControl::OnMouseEnter>("OnMouseEnter"),
      Published<&TControl::OnMouseLeave>("OnMouseLeave"),
      Published<&TControl::OnMouseMove>("OnMouseMove"),
      Published<&TControl::OnMouseUp>("OnMouseUp"),
      Published<&TControl::OnStartDock>("OnStartDock"),
      Published<&TControl::OnStartDrag>("OnStartDrag"),
  };
  for (const TPropInfo& p : props)
    if (name == p.Name) return p;
  throw EPropertyError("No platform property named " + std::string(name));
}

TControl::TControl(TComponent* owner) : TComponent(owner) {
  // Held as a method value rather than called directly, so that it can be replaced from outside.
  window_proc_ = TWndMethod(this, &TControl::WndProc);
  font_ = new TFont();
  // The font, margins and constraints belong to the control and report each change back through
  // OnChange, which is how an edit to Font.Height reaches FontChanged.
  font_->OnChange = TNotifyEvent(this, &TControl::FontChanged);
  margins_ = new TMargins();
  margins_->OnChange = TNotifyEvent(this, &TControl::MarginsChanged);
  constraints_ = new TSizeConstraints();
  constraints_->OnChange = TNotifyEvent(this, &TControl::ConstraintsChanged);
}

TControl::~TControl() {
  // Leaves the parent while the font, margins and constraints still exist, in case anything
  // RemoveControl sets off uses them.
  SetParent(nullptr);
  delete constraints_;
  delete margins_;
  delete font_;
}

TComponent* TControl::GetParentComponent() const { return parent_; }

void TControl::SetParentComponent(TComponent* parent) {
  auto* control = dynamic_cast<TWinControl*>(parent);
  // Null is accepted and detaches the control; a component that is not a TWinControl is refused.
  if (parent && !control)
    throw EInvalidOperation("Control '" + Name.Get().ToUtf8() + "' cannot have a " + parent->ClassName().ToUtf8() +
                            " as its parent");
  SetParent(control);
}

// Handles the message at once, without a queue, and returns the handler's Result, which is 0
// unless something sets it.
LRESULT TControl::Perform(UINT msg, WPARAM wparam, LPARAM lparam) {
  TMessage message{msg, wparam, lparam, 0};
  if (IsDesignMessage(message)) return message.Result;
  // A copy: the handler may replace WindowProc while it runs.
  TWndMethod proc = window_proc_;
  proc(message);
  return message.Result;
}

// Climbs to the topmost parent, since the designer belongs to the form. Without design mode, a
// window control at the top or a designer, the answer is false and the message goes its normal
// way.
bool TControl::IsDesignMessage(TMessage& message) {
  if (!ComponentState.Contains(csDesigning)) return false;
  TControl* top = this;
  while (top->parent_) top = top->parent_;
  auto* form = dynamic_cast<TWinControl*>(top);
  TDesignerHook* designer = form ? form->GetDesigner() : nullptr;
  return designer && designer->IsDesignMsg(this, message);
}

void TControl::WndProc(TMessage& message) {
  switch (message.Msg) {
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MBUTTONDBLCLK:
      // The system's handling first: a right button's release asks for the context menu
      // before OnMouseUp runs.
      DefaultHandler(message);
      HandleMouseMessage(message);
      return;
    case CM_MOUSEENTER:
      MouseEnter();
      return;
    case CM_MOUSELEAVE:
      MouseLeave();
      return;
    case WM_CONTEXTMENU: {
      // Keyboard requests come with (-1, -1): no position to translate.
      TPoint pos(GET_X_LPARAM(message.LParam), GET_Y_LPARAM(message.LParam));
      auto* self = dynamic_cast<TWinControl*>(this);
      if (pos != TPoint(-1, -1) && self && self->HandleAllocated()) {
        POINT p{pos.x, pos.y};
        // The message carries screen coordinates.
        ScreenToClient(self->handle_, &p);
        pos = TPoint(p.x, p.y);
      }
      bool handled = false;
      on_context_popup_(this, pos, handled);
      if (handled) {
        // Returning here keeps the message from DefaultHandler, so a handled request brings up no
        // further menu.
        message.Result = 1;
        return;
      }
      break;
    }
    default:
      break;
  }
  DefaultHandler(message);
}

void TControl::HandleMouseMessage(TMessage& message) {
  // These macros keep the sign: while the mouse is captured, a position left of or above the
  // control is negative.
  const int x = GET_X_LPARAM(message.LParam);
  const int y = GET_Y_LPARAM(message.LParam);
  TShiftState shift = MouseShiftState(message.WParam);
  switch (message.Msg) {
    case WM_MOUSEMOVE:
      // A move can arrive before any CM_MOUSEENTER; the flag keeps it to one enter event either
      // way.
      if (!mouse_inside_) MouseEnter();
      on_mouse_move_(this, shift, x, y);
      break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      // With the capture, the button's release arrives here even when it happens outside the
      // control.
      if (ControlStyle.Contains(csCaptureMouse)) SetMouseCapture(true);
      // A double click starts no click of its own: its release raises no OnClick.
      clicked_ = message.Msg == WM_LBUTTONDOWN && ControlStyle.Contains(csClickEvents);
      if (message.Msg == WM_LBUTTONDBLCLK) shift << ssDouble;
      on_mouse_down_(this, mbLeft, shift, x, y);
      break;
    case WM_LBUTTONUP: {
      if (ControlStyle.Contains(csCaptureMouse)) SetMouseCapture(false);
      const bool was_clicked = clicked_;
      // Cleared before the handlers run, since a handler may process further messages, and a flag
      // still set would turn a later release into a second click.
      clicked_ = false;
      TRect client = GetClientRect();
      // The release must be inside, with right and bottom excluded: at a client width of 100, x =
      // 99 clicks and x = 100 does not. OnClick comes before OnMouseUp.
      if (was_clicked && x >= client.Left && x < client.Right && y >= client.Top && y < client.Bottom) Click();
      on_mouse_up_(this, mbLeft, shift, x, y);
      break;
    }
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
      if (message.Msg == WM_RBUTTONDBLCLK) shift << ssDouble;
      on_mouse_down_(this, mbRight, shift, x, y);
      break;
    case WM_RBUTTONUP:
      on_mouse_up_(this, mbRight, shift, x, y);
      break;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
      if (message.Msg == WM_MBUTTONDBLCLK) shift << ssDouble;
      on_mouse_down_(this, mbMiddle, shift, x, y);
      break;
    case WM_MBUTTONUP:
      on_mouse_up_(this, mbMiddle, shift, x, y);
      break;
    default:
      break;
  }
}

void TControl::MouseEnter() {
  if (mouse_inside_) return;
  mouse_inside_ = true;
  on_mouse_enter_(this);
}

void TControl::MouseLeave() {
  if (!mouse_inside_) return;
  mouse_inside_ = false;
  on_mouse_leave_(this);
}

void TControl::DefaultHandler(TMessage&) {}

void TControl::Click() { on_click_(this); }

void TControl::SetBounds(int left, int top, int width, int height) {
  width = constraints_->ConstrainWidth(std::max(width, 0));
  height = constraints_->ConstrainHeight(std::max(height, 0));
  // Compared after the constraints: with MaxWidth 80 and a width of 80, asking for 100 ends here
  // without a repaint or realign.
  if (left == left_ && top == top_ && width == width_ && height == height_) return;
  if (parent_) Invalidate();  // the old place
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  if (parent_) {
    Invalidate();
    // A move made outside the parent's own aligning becomes the new starting point for the
    // anchors.
    RememberAnchorBase();
  }
  RequestParentAlign();
}

TRect TControl::GetClientRect() { return {0, 0, width_, height_}; }

// Keeps the difference between outer and client width: at width 110 with a client width of 100,
// asking for 200 gives 110 - 100 + 200 = 210. The sum is done in 64 bits so that it cannot
// overflow midway.
void TControl::SetClientWidth(int v) {
  SetBounds(left_, top_, WrapInt32(int64_t{width_} - GetClientRect().Right + v), height_);
}

void TControl::SetClientHeight(int v) {
  SetBounds(left_, top_, width_, WrapInt32(int64_t{height_} - GetClientRect().Bottom + v));
}

// Marks the control's rectangle in the parent's window, in the parent's coordinates. Without a
// parent window, or while hidden, there is nothing to repaint.
void TControl::Invalidate() {
  if (!parent_ || !parent_->HandleAllocated() || !visible_) return;
  RECT r{left_, top_, WrapInt32(int64_t{left_} + width_), WrapInt32(int64_t{top_} + height_)};
  // An opaque control paints its whole area, so the background is erased only for the others.
  InvalidateRect(parent_->handle_, &r, !ControlStyle.Contains(csOpaque));
}

void TControl::SetParent(TWinControl* parent) {
  if (parent == parent_) return;
  // Walks up from the new parent, which catches both the control itself and any of its
  // descendants. It runs before anything changes, so a refusal leaves the old parent in place.
  for (TWinControl* p = parent; p; p = p->parent_)
    if (p == this) throw EInvalidOperation("A control cannot be its own parent");
  if (parent_) parent_->RemoveControl(this);
  if (parent) parent->InsertControl(this);
}

void TControl::ParentChanged() {
  if (!parent_) return;
  // Assigning the font and colour runs FontChanged and SetColor, which would otherwise take this
  // for the control's own choice and clear parent_font_ and parent_color_.
  following_parent_ = true;
  if (parent_font_) font_->Assign(parent_->font_);
  if (parent_color_) SetColor(parent_->color_);
  following_parent_ = false;
}

// Called through the font's OnChange. Children that follow the parent copy the font, which calls
// this method on them in turn, so the change travels down until it meets controls with a font of
// their own.
void TControl::FontChanged(TObject*) {
  if (!following_parent_) parent_font_ = false;
  Invalidate();
  if (auto* self = dynamic_cast<TWinControl*>(this))
    for (TControl* child : self->controls_)
      if (child->parent_font_) child->ParentChanged();
}

// Turning this off keeps the current font; turning it on takes the parent's at once.
void TControl::SetParentFont(bool v) {
  parent_font_ = v;
  if (v) ParentChanged();
}

void TControl::SetColor(TColor v) {
  // Setting the colour the control already has does nothing at all, so parent_color_ stays as it
  // was too.
  if (v == color_) return;
  color_ = v;
  if (!following_parent_) parent_color_ = false;
  Invalidate();
  if (auto* self = dynamic_cast<TWinControl*>(this))
    for (TControl* child : self->controls_)
      if (child->parent_color_) child->ParentChanged();
}

void TControl::SetParentColor(bool v) {
  parent_color_ = v;
  if (v) ParentChanged();
}

void TControl::SetVisible(bool visible) {
  if (visible == visible_) return;
  // Must come before visible_ changes, because Invalidate ignores a hidden control. Showing needs
  // the opposite order.
  if (!visible) Invalidate();
  visible_ = visible;
  if (visible) Invalidate();
  RequestParentAlign();
}

void TControl::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  Invalidate();
}

void TControl::SetMouseCapture(bool capture) {
  if (!parent_ || !parent_->HandleAllocated()) return;
  if (capture) {
    // The parent's window holds the capture here, and capture_child_ records which child it was
    // taken for.
    parent_->capture_child_ = this;
    SetCapture(parent_->handle_);
  } else if (parent_->capture_child_ == this) {
    parent_->capture_child_ = nullptr;
    // Another window may have taken the capture since; it is released only while it is still the
    // parent's.
    if (GetCapture() == parent_->handle_) ReleaseCapture();
  }
}

void TControl::SetAlign(TAlign v) {
  if (v == align_) return;
  align_ = v;
  RequestParentAlign();
}

// The present bounds become the new base, so changing the anchors does not move the control by
// itself.
void TControl::SetAnchors(TAnchors v) {
  anchors_ = v;
  RememberAnchorBase();
}

void TControl::SetAlignWithMargins(bool v) {
  if (v == align_with_margins_) return;
  align_with_margins_ = v;
  RequestParentAlign();
}

void TControl::RememberAnchorBase() {
  // While the parent is aligning, bounds are results worked out from the base. Storing them as the
  // new base would let rounding add up from one resize to the next.
  if (!parent_ || parent_->align_level_ > 0) return;
  TRect client = parent_->CurrentClientRect();
  // The rectangle and the parent's client size belong together and are taken at the same moment. A
  // control at (10, 10) sized 100 by 20 gives 10, 10, 110, 30.
  anchor_bounds_ = TRect(left_, top_, WrapInt32(int64_t{left_} + width_), WrapInt32(int64_t{top_} + height_));
  anchor_parent_size_ = TSize(WrapInt32(client.Width()), WrapInt32(client.Height()));
}

void TControl::RequestParentAlign() {
  if (parent_) parent_->Realign();
}

// Points a field at another component and moves the free notification along with it, so that
// Notification hears when the component goes away. Either side may be null.
template <class T>
void TControl::SetReference(T*& field, T* value) {
  if (field == value) return;
  if (field) field->RemoveFreeNotification(this);
  field = value;
  if (value) value->FreeNotification(this);
}

void TControl::Notification(TComponent* component, TOperation operation) {
  TComponent::Notification(component, operation);
  if (operation != opRemove) return;
  // One component may sit in several fields, so each is tested. A field set through SetReference
  // needs its line here, or it would keep pointing at a freed component.
  if (component == popup_menu_) popup_menu_ = nullptr;
  if (component == action_) action_ = nullptr;
  if (component == custom_hint_) custom_hint_ = nullptr;
}
