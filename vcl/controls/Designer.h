#pragma once
// A form designer: it owns the form being designed, marks it and its components as designed
// (csDesigning), and takes every mouse and key message of them through the form's designer
// hook. A click selects, a drag moves, resizes, draws a rubber band or drops a component;
// every change can be undone. Hosts (the web page, a native window) forward input to the
// form's windows and show the palette, the inspector and the overlay of handles and grid.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Controls.h"
#include "Forms.h"

// The eight grab handles around a single selection, clockwise from the top-left corner.
enum class TGrabHandle { None = -1, TopLeft, Top, TopRight, Right, BottomRight, Bottom, BottomLeft, Left };

constexpr int kDesignGrid = 8;  // grid step, in pixels
constexpr int kGrabSize = 5;    // a grab handle is a square this wide, centred on its point

// A control's bounds in its parent's coordinates.
TRect DesignBounds(TControl* control);
// `value` moved to the nearest multiple of `grid` (halves go up); defined for every int.
int SnapToGrid(int value, int grid);
// The square of `handle` for a control with `bounds`, in the parent's coordinates.
TRect GrabHandleRect(const TRect& bounds, TGrabHandle handle);
// The handle of `bounds` under `point`, or None.
TGrabHandle GrabHandleAt(const TRect& bounds, TPoint point);
// `bounds` with the edges `handle` moves taken to `point`; an edge stops one pixel short of
// the opposite one, so the control never turns inside out.
TRect ResizedBounds(const TRect& bounds, TGrabHandle handle, TPoint point);
// Whether `name` can name a component: a letter or underscore, then letters, digits and
// underscores (ASCII).
bool IsValidIdent(const UnicodeString& name);

class TFormDesigner : public TDesignerHook {
 public:
  // Designs the form stored in `form_text` (text or binary); EReadError or Exception when it
  // cannot be loaded.
  explicit TFormDesigner(const std::string& form_text);
  ~TFormDesigner() override;
  TFormDesigner(const TFormDesigner&) = delete;
  TFormDesigner& operator=(const TFormDesigner&) = delete;

  // The form as it is now; undo, redo, paste and Load put a new form in its place.
  TForm* Form() const { return form_.get(); }
  // Runs after every change of the design or of the selection.
  std::function<void()> OnChange;

  // ---- The palette tool: the class the next click or drag on the form drops ----------------
  // Null: the pointer selects. Exception for a class that is not a control.
  void PickClass(const TClassInfo* cls);
  const TClassInfo* PickedClass() const { return picked_; }
  // Drops a control of `cls`: at `at` with the size its constructor gives, or filling `rect`.
  // It gets the first free design name and becomes the selection.
  TControl* DropAt(const TClassInfo& cls, TPoint at);
  TControl* DropInRect(const TClassInfo& cls, TRect rect);
  // The class name without its T and the first number free on the form: FMBtn1, FMBtn2 ...
  UnicodeString UniqueName(const TClassInfo& cls) const;

  // ---- Selection ----------------------------------------------------------------------------
  // Controls on the form, in the order they were selected; empty: the form itself.
  const std::vector<TControl*>& Selection() const { return selection_; }
  void Select(TControl* control);         // just this one; null selects the form
  void ToggleSelected(TControl* control); // Shift+click
  // The controls meeting `rect` (form coordinates); with `add`, joined to the selection.
  void SelectInRect(TRect rect, bool add);
  TControl* FindControl(const UnicodeString& name) const;
  // The topmost control of the form under `point`, or null for the form.
  TControl* ControlAt(TPoint point) const;
  // The handles of a single selection (form coordinates); none otherwise.
  std::vector<TRect> GrabHandles() const;
  // The rubber band being dragged, or an empty rectangle.
  TRect RubberBand() const { return band_; }

  // ---- Changes: each is one step of undo, and leaves the design as it was when it fails ------
  void MoveSelection(int dx, int dy);
  void ResizeSelection(int dw, int dh);
  void DeleteSelection();
  // Sets a published property (dotted for sub-objects: "Font.Color") of every selected
  // component, or of the form when none is, from its text as the inspector shows it.
  void SetProperty(const std::string& path, const std::string& text);
  // Loads a BMP into a picture property; empty bytes clear it.
  void SetPicture(const std::string& path, const std::string& bytes);
  // Names the handler of an event of the selection (empty: none); the stored form keeps it.
  void SetEvent(const std::string& event, const std::string& handler);
  // Renames one component (or the form); Exception with the reason for a name that is not an
  // identifier or is taken.
  void Rename(TComponent* component, const UnicodeString& name);

  bool CanUndo() const { return !undo_.empty(); }
  bool CanRedo() const { return !redo_.empty(); }
  void Undo();
  void Redo();

  // ---- Text ---------------------------------------------------------------------------------
  // The stored form, as text.
  std::string FormText() const;
  // The selected components as form text ("object FMBtn1: TFMBtn ... end"), events included.
  std::string CopySelection() const;
  // Adds the components in `text` (as CopySelection gives), renaming those whose names are
  // taken; they become the selection. Exception or EReadError, and nothing changes, for text
  // that holds no component or cannot be loaded.
  void Paste(const std::string& text);
  // Designs the form in `form_text` instead; one step of undo. When it cannot be loaded the
  // design stays as it was and the exception goes on.
  void Load(const std::string& form_text);

  // ---- The designer hook ----------------------------------------------------------------------
  bool IsDesignMsg(TControl* sender, TMessage& message) override;

 private:
  struct TState {
    std::string text;
    std::vector<UnicodeString> selected;
  };
  enum class TDrag { None, Drop, Move, Resize, Band };

  std::unique_ptr<TForm> LoadForm(const std::string& stored);
  void ShowForm(std::unique_ptr<TForm> form);
  TState Snapshot() const;
  void Restore(const TState& state);
  // Runs `change` as one undo step: kept when the stored form changed, undone when it throws.
  template <class F>
  void Change(F change);
  void Changed();
  static void CheckDroppable(const TClassInfo& cls);
  TControl* Drop(const TClassInfo& cls, TRect bounds, bool constructor_size);
  std::vector<TPersistent*> Targets() const;

  bool MouseMessage(TControl* sender, TMessage& message);
  bool KeyMessage(TMessage& message);
  void BeginDrag(TPoint at, bool shift);
  void DragTo(TPoint at, bool snap);
  void EndDrag(TPoint at, bool snap);
  TPoint FormPoint(TControl* sender, LPARAM lparam) const;

  std::unique_ptr<TForm> form_;
  std::vector<TControl*> selection_;
  const TClassInfo* picked_ = nullptr;
  std::vector<TState> undo_;
  std::vector<TState> redo_;

  TDrag drag_ = TDrag::None;
  TPoint drag_from_;
  TGrabHandle drag_handle_ = TGrabHandle::None;
  std::vector<TRect> drag_start_bounds_;  // of the selection, when the drag began
  TState drag_before_;
  TRect band_;
  bool band_add_ = false;  // Shift held: the band adds to the selection
};
