#pragma once
// Controls: TControl (position, size, visibility, font and colour, and the published events
// made from window messages) and TWinControl (a control with a window of its own, whose
// every message goes through the control's WindowProc).
#include <windows.h>

#include <string_view>
#include <vector>

#include "Classes.h"
#include "Graphics.h"

class TWinControl;
class TPopupMenu;
class TBasicAction;
class TControl;

// ---- Messages -------------------------------------------------------------------------------

struct TMessage {
  UINT Msg = 0;
  WPARAM WParam = 0;
  LPARAM LParam = 0;
  LRESULT Result = 0;
};
using TWndMethod = TEvent<TMessage&>;

// Messages the class library sends its own controls.
constexpr UINT CM_BASE = 0xB000;
constexpr UINT CM_MOUSEENTER = CM_BASE + 19;
constexpr UINT CM_MOUSELEAVE = CM_BASE + 20;
constexpr UINT CM_RELEASE = CM_BASE + 33;

// A form designer, as the controls of the form it designs see it.
class TDesignerHook {
 public:
  virtual ~TDesignerHook() = default;
  // Whether the designer takes `message`, sent to `sender` (the designed form or a control on
  // it); a message it takes never reaches the control's WindowProc.
  virtual bool IsDesignMsg(TControl* sender, TMessage& message) = 0;
};

// What CreateWnd makes the window from; a descendant's CreateParams adjusts it.
struct TCreateParams {
  LPCWSTR Caption = nullptr;
  DWORD Style = 0;
  DWORD ExStyle = 0;
  int X = 0;
  int Y = 0;
  int Width = 0;
  int Height = 0;
  HWND WndParent = nullptr;
  LPVOID Param = nullptr;
  WNDCLASSW WindowClass{};
  WCHAR WinClassName[64]{};
};

// ---- Enumerations and sets ------------------------------------------------------------------

enum TMouseButton { mbLeft, mbRight, mbMiddle };
enum TShiftStateFlag { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
using TShiftState = TSet<TShiftStateFlag>;

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient, alCustom };
enum TAnchorKind { akLeft, akTop, akRight, akBottom };
using TAnchors = TSet<TAnchorKind>;
enum THelpType { htKeyword, htContext };
enum TBiDiMode { bdLeftToRight, bdRightToLeft, bdRightToLeftNoAlign, bdRightToLeftReadingOnly };
enum TDragMode { dmManual, dmAutomatic };
enum TDragKind { dkDrag, dkDock };
enum TDragState { dsDragEnter, dsDragLeave, dsDragMove };
enum TMouseActivate { maDefault, maActivate, maActivateAndEat, maNoActivate, maNoActivateAndEat };

VCL_ENUM_TYPE(TAlign, "alNone", "alTop", "alBottom", "alLeft", "alRight", "alClient", "alCustom");
VCL_ENUM_TYPE(TAnchorKind, "akLeft", "akTop", "akRight", "akBottom");
VCL_ENUM_TYPE(THelpType, "htKeyword", "htContext");
VCL_ENUM_TYPE(TBiDiMode, "bdLeftToRight", "bdRightToLeft", "bdRightToLeftNoAlign", "bdRightToLeftReadingOnly");
VCL_ENUM_TYPE(TDragMode, "dmManual", "dmAutomatic");
VCL_ENUM_TYPE(TDragKind, "dkDrag", "dkDock");

// Mouse pointer shapes; stored in forms by their identifiers (crDefault, crDrag ...).
enum TCursor : int16_t {
  crDefault = 0,
  crNone = -1,
  crArrow = -2,
  crCross = -3,
  crIBeam = -4,
  crSizeNESW = -6,
  crSizeNS = -7,
  crSizeNWSE = -8,
  crSizeWE = -9,
  crUpArrow = -10,
  crHourGlass = -11,
  crDrag = -12,
  crNoDrop = -13,
  crHSplit = -14,
  crVSplit = -15,
  crMultiDrag = -16,
  crSQLWait = -17,
  crNo = -18,
  crAppStart = -19,
  crHelp = -20,
  crHandPoint = -21,
  crSizeAll = -22,
};
bool CursorToIdent(int64_t cursor, std::string_view* ident);
bool IdentToCursor(std::string_view ident, int64_t* cursor);

template <>
struct TTypeInfoOf<TCursor> {
  static const TTypeInfo* Get();
};

using TTabOrder = short;
using THelpContext = int;

enum TControlStyleFlag { csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csOpaque, csDoubleClicks };
using TControlStyle = TSet<TControlStyleFlag>;

// ---- Events ---------------------------------------------------------------------------------

class TDragObject : public TObject {};
class TDragDockObject : public TDragObject {};

using TMouseEvent = TEvent<TObject*, TMouseButton, TShiftState, int, int>;
using TMouseMoveEvent = TEvent<TObject*, TShiftState, int, int>;
using TKeyEvent = TEvent<TObject*, WORD&, TShiftState>;
using TKeyPressEvent = TEvent<TObject*, char16_t&>;
using TContextPopupEvent = TEvent<TObject*, TPoint, bool&>;
using TDragDropEvent = TEvent<TObject*, TObject*, int, int>;
using TDragOverEvent = TEvent<TObject*, TObject*, int, int, TDragState, bool&>;
using TEndDragEvent = TEvent<TObject*, TObject*, int, int>;
using TStartDragEvent = TEvent<TObject*, TDragObject*&>;
using TEndDockEvent = TEvent<TObject*, TObject*, int, int>;
using TStartDockEvent = TEvent<TObject*, TDragDockObject*&>;
using TMouseActivateEvent = TEvent<TObject*, TMouseButton, TShiftState, int, int, int, TMouseActivate&>;

// ---- Sub-objects and referenced components --------------------------------------------------

// Smallest and largest size a control may take; 0 means no limit.
class TSizeConstraints : public TPersistent {
  VCL_CLASS_INFO
 public:
  TSizeConstraints() = default;
  TNotifyEvent OnChange;

  // Width and height held within the limits.
  int ConstrainWidth(int width) const { return Constrain(width, min_width_, max_width_); }
  int ConstrainHeight(int height) const { return Constrain(height, min_height_, max_height_); }

 protected:
  void AssignTo(TPersistent* dest) override;

 private:
  int max_height_ = 0;
  int max_width_ = 0;
  int min_height_ = 0;
  int min_width_ = 0;
  static int Constrain(int value, int lowest, int highest);
  void SetLimit(int index, int value);
  int GetLimit(int index) const;

 public:
  TProperty<TSizeConstraints, int, &TSizeConstraints::GetLimit, &TSizeConstraints::SetLimit, 0> MaxHeight{this};
  TProperty<TSizeConstraints, int, &TSizeConstraints::GetLimit, &TSizeConstraints::SetLimit, 1> MaxWidth{this};
  TProperty<TSizeConstraints, int, &TSizeConstraints::GetLimit, &TSizeConstraints::SetLimit, 2> MinHeight{this};
  TProperty<TSizeConstraints, int, &TSizeConstraints::GetLimit, &TSizeConstraints::SetLimit, 3> MinWidth{this};
};

// Space kept around a control that is aligned with AlignWithMargins.
class TMargins : public TPersistent {
  VCL_CLASS_INFO
 public:
  TMargins() = default;
  TNotifyEvent OnChange;

 protected:
  void AssignTo(TPersistent* dest) override;

 private:
  int sides_[4] = {3, 3, 3, 3};
  int GetSide(int index) const { return sides_[index]; }
  void SetSide(int index, int value);

 public:
  TProperty<TMargins, int, &TMargins::GetSide, &TMargins::SetSide, 0> Left{this};
  TProperty<TMargins, int, &TMargins::GetSide, &TMargins::SetSide, 1> Top{this};
  TProperty<TMargins, int, &TMargins::GetSide, &TMargins::SetSide, 2> Right{this};
  TProperty<TMargins, int, &TMargins::GetSide, &TMargins::SetSide, 3> Bottom{this};
};

// A hint window style that controls may refer to; showing hints is not part of this library.
class TCustomHint : public TComponent {
  VCL_CLASS_INFO
 public:
  explicit TCustomHint(TComponent* owner) : TComponent(owner) {}
};

// ---- TControl -------------------------------------------------------------------------------

class TControl : public TComponent {
  VCL_CLASS_INFO
  friend class TWinControl;

 public:
  explicit TControl(TComponent* owner);
  ~TControl() override;

  // True when the control has a parent control.
  bool HasParent() const { return parent_ != nullptr; }
  TComponent* GetParentComponent() const override;
  void SetParentComponent(TComponent* parent) override;

  // Sends a message straight to WindowProc and returns its result.
  LRESULT Perform(UINT msg, WPARAM wparam, LPARAM lparam);
  // At design time (csDesigning), offers `message` to the designer of the form the control
  // is on; true when the designer took it.
  bool IsDesignMessage(TMessage& message);
  // The standard handling of every message; WindowProc is bound to it until replaced.
  virtual void WndProc(TMessage& message);
  // What happens to a message nobody handles.
  virtual void DefaultHandler(TMessage& message);

  // Moves and resizes; the size is held within Constraints.
  virtual void SetBounds(int left, int top, int width, int height);
  // Schedules a repaint of the whole control.
  virtual void Invalidate();
  void Show() { Visible = true; }
  void Hide() { Visible = false; }

  TControlStyle ControlStyle{csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks};

 protected:
  // Raises OnClick.
  virtual void Click();
  virtual void SetParent(TWinControl* parent);
  virtual TRect GetClientRect();
  virtual void SetVisible(bool visible);
  virtual void SetEnabled(bool enabled);
  // Takes the mouse so that its messages reach this control until it lets go.
  virtual void SetMouseCapture(bool capture);
  void Notification(TComponent* component, TOperation operation) override;
  // Runs the mouse events of a mouse message whose position is in client coordinates.
  void HandleMouseMessage(TMessage& message);
  void MouseEnter();
  void MouseLeave();
  // Follows the parent's font, colour ... where ParentFont, ParentColor ... say so.
  virtual void ParentChanged();

  TWinControl* parent_ = nullptr;
  int left_ = 0;
  int top_ = 0;
  int width_ = 0;
  int height_ = 0;
  bool visible_ = true;
  bool enabled_ = true;
  bool mouse_inside_ = false;

 private:
  void SetLeft(int v) { SetBounds(v, top_, width_, height_); }
  void SetTop(int v) { SetBounds(left_, v, width_, height_); }
  void SetWidth(int v) { SetBounds(left_, top_, v, height_); }
  void SetHeight(int v) { SetBounds(left_, top_, width_, v); }
  int GetClientWidth() { return GetClientRect().Right; }
  int GetClientHeight() { return GetClientRect().Bottom; }
  void SetClientWidth(int v);
  void SetClientHeight(int v);
  void SetFont(TFont* font) { font_->Assign(font); }
  TFont* GetFont() const { return font_; }
  void FontChanged(TObject* sender);
  void SetParentFont(bool v);
  void SetColor(TColor v);
  void SetParentColor(bool v);
  void SetAlign(TAlign v);
  void SetAnchors(TAnchors v);
  void SetAlignWithMargins(bool v);
  void SetConstraints(TSizeConstraints* v) { constraints_->Assign(v); }
  TSizeConstraints* GetConstraints() const { return constraints_; }
  void ConstraintsChanged(TObject*) { SetBounds(left_, top_, width_, height_); }
  void SetMargins(TMargins* v) { margins_->Assign(v); }
  TMargins* GetMargins() const { return margins_; }
  void MarginsChanged(TObject*) { RequestParentAlign(); }
  void SetPopupMenu(TPopupMenu* v) { SetReference(popup_menu_, v); }
  void SetAction(TBasicAction* v) { SetReference(action_, v); }
  void SetCustomHint(TCustomHint* v) { SetReference(custom_hint_, v); }
  template <class T>
  void SetReference(T*& field, T* value);
  // Where anchoring starts from: the bounds set last and the parent's client size then.
  void RememberAnchorBase();
  void RequestParentAlign();

  TFont* font_ = nullptr;
  bool parent_font_ = true;
  bool following_parent_ = false;
  TColor color_ = clWindow;
  bool parent_color_ = false;
  TAlign align_ = alNone;
  TAnchors anchors_{akLeft, akTop};
  TRect anchor_bounds_;
  TSize anchor_parent_size_;
  bool align_with_margins_ = false;
  TMargins* margins_ = nullptr;
  TSizeConstraints* constraints_ = nullptr;
  TCursor cursor_ = crDefault;
  UnicodeString hint_;
  bool parent_show_hint_ = true;
  THelpType help_type_ = htContext;
  UnicodeString help_keyword_;
  THelpContext help_context_ = 0;
  TCustomHint* custom_hint_ = nullptr;
  bool parent_custom_hint_ = true;
  TBasicAction* action_ = nullptr;
  TBiDiMode bidi_mode_ = bdLeftToRight;
  bool parent_bidi_mode_ = true;
  TCursor drag_cursor_ = crDrag;
  TDragKind drag_kind_ = dkDrag;
  TDragMode drag_mode_ = dmManual;
  TPopupMenu* popup_menu_ = nullptr;
  bool clicked_ = false;
  TWndMethod window_proc_;

  TNotifyEvent on_click_;
  TContextPopupEvent on_context_popup_;
  TDragDropEvent on_drag_drop_;
  TDragOverEvent on_drag_over_;
  TEndDockEvent on_end_dock_;
  TEndDragEvent on_end_drag_;
  TMouseActivateEvent on_mouse_activate_;
  TMouseEvent on_mouse_down_;
  TNotifyEvent on_mouse_enter_;
  TNotifyEvent on_mouse_leave_;
  TMouseMoveEvent on_mouse_move_;
  TMouseEvent on_mouse_up_;
  TStartDockEvent on_start_dock_;
  TStartDragEvent on_start_drag_;

  TWinControl* GetParentControl() const { return parent_; }
  void SetParentControl(TWinControl* p) { SetParent(p); }
  bool GetVisible() const { return visible_; }
  bool GetEnabled() const { return enabled_; }
  TRect ReadClientRect() { return GetClientRect(); }

 public:
  TProperty<TControl, TWinControl*, &TControl::GetParentControl, &TControl::SetParentControl> Parent{this};
  TProperty<TControl, int, &TControl::left_, &TControl::SetLeft> Left{this};
  TProperty<TControl, int, &TControl::top_, &TControl::SetTop> Top{this};
  TProperty<TControl, int, &TControl::width_, &TControl::SetWidth> Width{this};
  TProperty<TControl, int, &TControl::height_, &TControl::SetHeight> Height{this};
  // (0, 0, client width, client height); a windowed control with a parent gets its window first.
  TProperty<TControl, TRect, &TControl::ReadClientRect, nullptr> ClientRect{this};
  TProperty<TControl, int, &TControl::GetClientWidth, &TControl::SetClientWidth> ClientWidth{this};
  TProperty<TControl, int, &TControl::GetClientHeight, &TControl::SetClientHeight> ClientHeight{this};
  TProperty<TControl, bool, &TControl::GetVisible, &TControl::SetVisible> Visible{this};
  TProperty<TControl, bool, &TControl::GetEnabled, &TControl::SetEnabled> Enabled{this};
  TProperty<TControl, TFont*, &TControl::GetFont, &TControl::SetFont> Font{this};
  TProperty<TControl, bool, &TControl::parent_font_, &TControl::SetParentFont> ParentFont{this};
  TProperty<TControl, TColor, &TControl::color_, &TControl::SetColor> Color{this};
  TProperty<TControl, bool, &TControl::parent_color_, &TControl::SetParentColor> ParentColor{this};
  TProperty<TControl, TAlign, &TControl::align_, &TControl::SetAlign> Align{this};
  TProperty<TControl, TAnchors, &TControl::anchors_, &TControl::SetAnchors> Anchors{this};
  TProperty<TControl, bool, &TControl::align_with_margins_, &TControl::SetAlignWithMargins> AlignWithMargins{this};
  TProperty<TControl, TMargins*, &TControl::GetMargins, &TControl::SetMargins> Margins{this};
  TProperty<TControl, TSizeConstraints*, &TControl::GetConstraints, &TControl::SetConstraints> Constraints{this};
  TProperty<TControl, TCursor, &TControl::cursor_, &TControl::cursor_> Cursor{this};
  TProperty<TControl, UnicodeString, &TControl::hint_, &TControl::hint_> Hint{this};
  TProperty<TControl, bool, &TControl::parent_show_hint_, &TControl::parent_show_hint_> ParentShowHint{this};
  TProperty<TControl, THelpType, &TControl::help_type_, &TControl::help_type_> HelpType{this};
  TProperty<TControl, UnicodeString, &TControl::help_keyword_, &TControl::help_keyword_> HelpKeyword{this};
  TProperty<TControl, THelpContext, &TControl::help_context_, &TControl::help_context_> HelpContext{this};
  TProperty<TControl, TCustomHint*, &TControl::custom_hint_, &TControl::SetCustomHint> CustomHint{this};
  TProperty<TControl, bool, &TControl::parent_custom_hint_, &TControl::parent_custom_hint_> ParentCustomHint{this};
  TProperty<TControl, TBasicAction*, &TControl::action_, &TControl::SetAction> Action{this};
  TProperty<TControl, TBiDiMode, &TControl::bidi_mode_, &TControl::bidi_mode_> BiDiMode{this};
  TProperty<TControl, bool, &TControl::parent_bidi_mode_, &TControl::parent_bidi_mode_> ParentBiDiMode{this};
  TProperty<TControl, TCursor, &TControl::drag_cursor_, &TControl::drag_cursor_> DragCursor{this};
  TProperty<TControl, TDragKind, &TControl::drag_kind_, &TControl::drag_kind_> DragKind{this};
  TProperty<TControl, TDragMode, &TControl::drag_mode_, &TControl::drag_mode_> DragMode{this};
  TProperty<TControl, TPopupMenu*, &TControl::popup_menu_, &TControl::SetPopupMenu> PopupMenu{this};
  // Every message of the control goes through this method; starts bound to WndProc.
  TProperty<TControl, TWndMethod, &TControl::window_proc_, &TControl::window_proc_> WindowProc{this};

  TProperty<TControl, TNotifyEvent, &TControl::on_click_, &TControl::on_click_> OnClick{this};
  TProperty<TControl, TContextPopupEvent, &TControl::on_context_popup_, &TControl::on_context_popup_> OnContextPopup{
      this};
  TProperty<TControl, TDragDropEvent, &TControl::on_drag_drop_, &TControl::on_drag_drop_> OnDragDrop{this};
  TProperty<TControl, TDragOverEvent, &TControl::on_drag_over_, &TControl::on_drag_over_> OnDragOver{this};
  TProperty<TControl, TEndDockEvent, &TControl::on_end_dock_, &TControl::on_end_dock_> OnEndDock{this};
  TProperty<TControl, TEndDragEvent, &TControl::on_end_drag_, &TControl::on_end_drag_> OnEndDrag{this};
  TProperty<TControl, TMouseActivateEvent, &TControl::on_mouse_activate_, &TControl::on_mouse_activate_>
      OnMouseActivate{this};
  TProperty<TControl, TMouseEvent, &TControl::on_mouse_down_, &TControl::on_mouse_down_> OnMouseDown{this};
  TProperty<TControl, TNotifyEvent, &TControl::on_mouse_enter_, &TControl::on_mouse_enter_> OnMouseEnter{this};
  TProperty<TControl, TNotifyEvent, &TControl::on_mouse_leave_, &TControl::on_mouse_leave_> OnMouseLeave{this};
  TProperty<TControl, TMouseMoveEvent, &TControl::on_mouse_move_, &TControl::on_mouse_move_> OnMouseMove{this};
  TProperty<TControl, TMouseEvent, &TControl::on_mouse_up_, &TControl::on_mouse_up_> OnMouseUp{this};
  TProperty<TControl, TStartDockEvent, &TControl::on_start_dock_, &TControl::on_start_dock_> OnStartDock{this};
  TProperty<TControl, TStartDragEvent, &TControl::on_start_drag_, &TControl::on_start_drag_> OnStartDrag{this};
};

// ---- TWinControl ----------------------------------------------------------------------------

class TWinControl : public TControl {
  VCL_CLASS_INFO
  friend class TControl;

 public:
  explicit TWinControl(TComponent* owner);
  // Frees the child controls, then the window.
  ~TWinControl() override;

  bool HandleAllocated() const { return handle_ != nullptr; }
  // Creates the window (and its parents' windows) unless it exists or a parent is going away.
  void HandleNeeded();

  int ControlCount() const { return static_cast<int>(controls_.size()); }
  TControl* Controls(int index) const { return controls_.at(static_cast<size_t>(index)); }
  void InsertControl(TControl* control);
  void RemoveControl(TControl* control);
  void GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root) override;
  // The designer of this control when it is a designed form; null otherwise.
  virtual TDesignerHook* GetDesigner() const { return nullptr; }

  bool Focused() const;
  // Visible and enabled, together with every parent.
  virtual bool CanFocus() const;
  virtual void SetFocus();
  // Moves the focus to the next (or previous) control in tab order within this control.
  void SelectNext(TWinControl* current, bool forward, bool check_tab_stop);
  // Lays out the aligned and anchored child controls again.
  void Realign();

  void WndProc(TMessage& message) override;
  void DefaultHandler(TMessage& message) override;
  void SetBounds(int left, int top, int width, int height) override;
  void Invalidate() override;

  virtual void CreateParams(TCreateParams& params);
  // Registers the window class when needed and creates the window from CreateParams.
  virtual void CreateWnd();
  virtual void DestroyWnd();
  // Destroys the window and makes a new one from fresh creation parameters.
  void RecreateWnd();

 protected:
  virtual void CreateHandle();
  void DestroyHandle();
  // Frees the child controls, last first, each destroying its own window while this one exists.
  void DestroyControls();
  virtual void CreateWindowHandle(const TCreateParams& params);
  // The client area without creating the window: from the window when there is one.
  TRect CurrentClientRect() const;
  // The client area a control without a window would have.
  virtual TRect ClientRectWithoutWindow() const { return {0, 0, width_, height_}; }
  TRect GetClientRect() override;
  void SetParent(TWinControl* parent) override;
  void SetVisible(bool visible) override;
  void SetEnabled(bool enabled) override;
  void SetMouseCapture(bool capture) override;
  virtual void AlignControls(TControl* control, TRect& rect);
  // Paints the graphic child controls, each through a WM_PAINT carrying a DC of its own size.
  void PaintControls(HDC dc);
  // Shows or hides the window as Visible says.
  void UpdateShowing();
  virtual void KeyDown(WORD& key, TShiftState shift);
  virtual void KeyUp(WORD& key, TShiftState shift);
  virtual void KeyPress(char16_t& key);
  virtual void DoEnter();
  virtual void DoExit();

  HWND handle_ = nullptr;

 private:
  static LRESULT CALLBACK MainWndProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);
  void Dispatch(TMessage& message);
  HWND GetHandle();
  bool ForwardToGraphicChild(TMessage& message);
  TControl* GraphicControlAt(POINT point) const;
  void HandleKeyDown(TMessage& message);
  bool MouseActivate(TMessage& message);
  void PaintMessage(TMessage& message);
  void EraseBackground(TMessage& message);
  void UpdateBounds();
  bool Destroying() const;
  void CollectTabOrder(std::vector<TWinControl*>& list);
  TWinControl* ParentForm();
  TTabOrder GetTabOrder() const;
  void SetTabOrder(TTabOrder order);
  void SetTabStop(bool v);

  std::vector<TControl*> controls_;      // in insertion (and z) order
  std::vector<TWinControl*> tab_list_;   // windowed children in tab order
  TControl* capture_child_ = nullptr;    // graphic child holding the mouse
  TControl* hover_child_ = nullptr;      // graphic child under the pointer
  int align_level_ = 0;
  std::vector<TControl*> align_pass_;    // AlignControls' copy of controls_, kept for its capacity
  TTabOrder tab_order_ = -1;
  bool tab_stop_ = false;
  bool double_buffered_ = false;
  bool parent_double_buffered_ = true;
  TNotifyEvent on_enter_;
  TNotifyEvent on_exit_;
  TKeyEvent on_key_down_;
  TKeyPressEvent on_key_press_;
  TKeyEvent on_key_up_;

 public:
  // The window; reading it creates the window when there is none yet.
  TProperty<TWinControl, HWND, &TWinControl::GetHandle, nullptr> Handle{this};
  TProperty<TWinControl, TTabOrder, &TWinControl::GetTabOrder, &TWinControl::SetTabOrder> TabOrder{this};
  TProperty<TWinControl, bool, &TWinControl::tab_stop_, &TWinControl::SetTabStop> TabStop{this};
  TProperty<TWinControl, bool, &TWinControl::double_buffered_, &TWinControl::double_buffered_> DoubleBuffered{this};
  TProperty<TWinControl, bool, &TWinControl::parent_double_buffered_, &TWinControl::parent_double_buffered_>
      ParentDoubleBuffered{this};
  TProperty<TWinControl, TNotifyEvent, &TWinControl::on_enter_, &TWinControl::on_enter_> OnEnter{this};
  TProperty<TWinControl, TNotifyEvent, &TWinControl::on_exit_, &TWinControl::on_exit_> OnExit{this};
  TProperty<TWinControl, TKeyEvent, &TWinControl::on_key_down_, &TWinControl::on_key_down_> OnKeyDown{this};
  TProperty<TWinControl, TKeyPressEvent, &TWinControl::on_key_press_, &TWinControl::on_key_press_> OnKeyPress{this};
  TProperty<TWinControl, TKeyEvent, &TWinControl::on_key_up_, &TWinControl::on_key_up_> OnKeyUp{this};
};

// ---- Published platform properties -----------------------------------------------------------

// The table entry, with the declared default, of a platform property or event that controls
// keep unpublished until a descendant lists it: ControlProp("Enabled"), ControlProp("OnClick").
// EPropertyError for a name that is not one of them. TabOrder, TabStop, DoubleBuffered,
// ParentDoubleBuffered, OnEnter, OnExit and the key events belong to windowed controls: only
// a TWinControl descendant may publish them.
const TPropInfo& ControlProp(std::string_view name);

// Shift state from the MK_ flags of a mouse message, with Alt from the keyboard.
TShiftState MouseShiftState(WPARAM keys);
// Shift state of the keyboard while a key message is handled.
TShiftState KeyboardShiftState();
