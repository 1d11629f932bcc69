// The designer's side of the designed form's input: every mouse and key message of the form
// and its controls comes here instead of to the control.
#include <algorithm>
#include <cstdlib>

#include "Designer.h"

namespace {

// A press and release closer than this is a click, not a dragged rectangle.
constexpr int kDragThreshold = 4;

// The range covers WM_KEYUP and WM_CHAR as well as the key-down messages, so none of them reaches
// a designed control.
bool IsKeyMessage(UINT msg) { return msg >= WM_KEYFIRST && msg <= WM_KEYLAST; }
bool IsMouseInput(UINT msg) { return msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST; }
// GetKeyState sets the top bit of its SHORT while the key is down, which makes the value negative.
bool IsKeyHeld(int vk) { return GetKeyState(vk) < 0; }

TPoint Snapped(TPoint p) { return {SnapToGrid(p.x, kDesignGrid), SnapToGrid(p.y, kDesignGrid)}; }

}  // namespace

// True means the message is used up and the control must not act on it; other messages, such as
// painting, return false and go their normal way.
bool TFormDesigner::IsDesignMsg(TControl* sender, TMessage& message) {
  if (IsMouseInput(message.Msg)) return MouseMessage(sender, message);
  if (IsKeyMessage(message.Msg)) return KeyMessage(message);
  return false;
}

// Climbs from the sender to the form, adding each control's offset; the form's own Left and Top
// are left out because they place it outside itself. A press at (3, 4) on a button at (10, 20) in
// a panel at (100, 50) gives (113, 74).
TPoint TFormDesigner::FormPoint(TControl* sender, LPARAM lparam) const {
  TPoint p(GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam));
  for (TControl* c = sender; c && c != form_.get(); c = c->Parent) {
    p.x = WrapInt32(int64_t{p.x} + c->Left);
    p.y = WrapInt32(int64_t{p.y} + c->Top);
  }
  return p;
}

bool TFormDesigner::MouseMessage(TControl* sender, TMessage& message) {
  // Wheel messages carry screen coordinates in LParam, so they are swallowed before FormPoint
  // would misread them.
  if (message.Msg == WM_MOUSEWHEEL) return true;
  const TPoint at = FormPoint(sender, message.LParam);
  // Alt held: the pointer goes where it is, off the grid.
  const bool snap = !IsKeyHeld(VK_MENU);
  switch (message.Msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      ::SetFocus(form_->Handle);
      // With the capture on the form, moves and the release still arrive when the pointer leaves
      // the window.
      SetCapture(form_->Handle);
      BeginDrag(at, (message.WParam & MK_SHIFT) != 0);
      break;
    case WM_MOUSEMOVE:
      // A Shift+click leaves drag_ at None, so the moves after it change nothing.
      if (drag_ != TDrag::None) DragTo(at, snap);
      break;
    case WM_LBUTTONUP:
      if (GetCapture() == form_->Handle) ReleaseCapture();
      if (drag_ != TDrag::None) EndDrag(at, snap);
      break;
    default:
      break;
  }
  return true;
}

// Picks the kind of drag in a fixed order: a picked palette class, then a grab handle, then bare
// form, then a control. Handles come before ControlAt because half of each lies outside the
// control it belongs to.
void TFormDesigner::BeginDrag(TPoint at, bool shift) {
  drag_from_ = at;
  // Taken before any Select below, so it holds the old selection too; EndDrag compares its text to
  // see whether the drag changed the form.
  drag_before_ = Snapshot();
  drag_start_bounds_.clear();
  if (picked_) {
    drag_ = TDrag::Drop;
    band_ = TRect();
    return;
  }
  if (selection_.size() == 1) {
    drag_handle_ = GrabHandleAt(DesignBounds(selection_[0]), at);
    if (drag_handle_ != TGrabHandle::None) {
      drag_ = TDrag::Resize;
      drag_start_bounds_ = {DesignBounds(selection_[0])};
      return;
    }
  }
  TControl* hit = ControlAt(at);
  if (!hit) {
    if (!shift) Select(nullptr);
    drag_ = TDrag::Band;
    band_ = TRect(at.x, at.y, at.x, at.y);
    band_add_ = shift;
    return;
  }
  if (shift) {
    ToggleSelected(hit);
    drag_ = TDrag::None;
    return;
  }
  // The control pressed leads the move: it is the one kept on the grid.
  if (std::find(selection_.begin(), selection_.end(), hit) == selection_.end()) Select(hit);
  // Moving the pressed control to the front makes it index 0. The bounds are saved after this,
  // because DragTo pairs selection_ and drag_start_bounds_ by index.
  std::erase(selection_, hit);
  selection_.insert(selection_.begin(), hit);
  drag_ = TDrag::Move;
  for (TControl* c : selection_) drag_start_bounds_.push_back(DesignBounds(c));
  Changed();
}

void TFormDesigner::DragTo(TPoint at, bool snap) {
  // Offsets count from the press, not from the last move, so snapping errors do not add up during
  // a drag.
  const int dx = WrapInt32(int64_t{at.x} - drag_from_.x);
  const int dy = WrapInt32(int64_t{at.y} - drag_from_.y);
  switch (drag_) {
    case TDrag::Drop:
    case TDrag::Band: {
      // Only a drop snaps to the grid; a selection band follows the pointer exactly. Dropping from
      // (13, 3) to (3, 20) snaps to (16, 0) and (0, 24), and min and max turn that into the band
      // (0, 0, 16, 24).
      const TPoint from = drag_ == TDrag::Drop && snap ? Snapped(drag_from_) : drag_from_;
      const TPoint to = drag_ == TDrag::Drop && snap ? Snapped(at) : at;
      band_ = TRect(std::min(from.x, to.x), std::min(from.y, to.y), std::max(from.x, to.x), std::max(from.y, to.y));
      break;
    }
    case TDrag::Move: {
      const TRect& lead = drag_start_bounds_[0];
      int left = WrapInt32(int64_t{lead.Left} + dx);
      int top = WrapInt32(int64_t{lead.Top} + dy);
      if (snap) {
        left = SnapToGrid(left, kDesignGrid);
        top = SnapToGrid(top, kDesignGrid);
      }
      for (size_t i = 0; i < selection_.size() && i < drag_start_bounds_.size(); ++i) {
        const TRect& r = drag_start_bounds_[i];
        // The others shift by as much as the snapped leader, which keeps their spacing. With the
        // leader at 10 and dx 5, 15 snaps to 16, so a control at 30 goes to 36, not to its own
        // grid line.
        selection_[i]->SetBounds(WrapInt32(int64_t{r.Left} + left - lead.Left), WrapInt32(int64_t{r.Top} + top - lead.Top),
                                 WrapInt32(r.Width()), WrapInt32(r.Height()));
      }
      break;
    }
    case TDrag::Resize: {
      const TRect& start = drag_start_bounds_[0];
      TPoint edge = GrabHandleRect(start, drag_handle_).TopLeft();
      // Works from the handle's centre, not from where in the square it was pressed. A handle
      // starting at 48 has its centre at 50; dragged by 3 it reaches 53, which snaps to 56.
      edge = TPoint(WrapInt32(int64_t{edge.x} + kGrabSize / 2 + dx), WrapInt32(int64_t{edge.y} + kGrabSize / 2 + dy));
      if (snap) edge = Snapped(edge);
      const TRect r = ResizedBounds(start, drag_handle_, edge);
      selection_[0]->SetBounds(r.Left, r.Top, WrapInt32(r.Width()), WrapInt32(r.Height()));
      break;
    }
    case TDrag::None:
      return;
  }
  Changed();
}

void TFormDesigner::EndDrag(TPoint at, bool snap) {
  // Applies the release point first, so a release with no move before it still sets the band or
  // the final bounds.
  DragTo(at, snap);
  const TDrag drag = drag_;
  drag_ = TDrag::None;
  const TRect band = band_;
  band_ = TRect();
  switch (drag) {
    case TDrag::Drop: {
      const TClassInfo& cls = *picked_;
      // Both axes must stay under the threshold: 3 pixels each way is still a click, 4 on either
      // axis makes a rectangle.
      const bool click = std::abs(int64_t{at.x} - drag_from_.x) < kDragThreshold &&
                         std::abs(int64_t{at.y} - drag_from_.y) < kDragThreshold;
      if (click)
        DropAt(cls, snap ? Snapped(drag_from_) : drag_from_);
      else
        DropInRect(cls, band);
      break;
    }
    case TDrag::Band:
      SelectInRect(band, band_add_);
      break;
    case TDrag::Move:
    case TDrag::Resize:
      // The whole drag is one step of undo.
      if (FormText() != drag_before_.text) {
        undo_.push_back(std::move(drag_before_));
        redo_.clear();
      }
      Changed();
      break;
    case TDrag::None:
      break;
  }
}

bool TFormDesigner::KeyMessage(TMessage& message) {
  // Key-up and character messages are swallowed without effect, so one press does not act twice.
  if (message.Msg != WM_KEYDOWN && message.Msg != WM_SYSKEYDOWN) return true;
  const bool shift = IsKeyHeld(VK_SHIFT);
  const bool ctrl = IsKeyHeld(VK_CONTROL);
  // Arrow keys go by single pixels and ignore the grid.
  const int step = 1;
  switch (message.WParam) {
    case VK_LEFT: shift ? ResizeSelection(-step, 0) : MoveSelection(-step, 0); break;
    case VK_RIGHT: shift ? ResizeSelection(step, 0) : MoveSelection(step, 0); break;
    case VK_UP: shift ? ResizeSelection(0, -step) : MoveSelection(0, -step); break;
    case VK_DOWN: shift ? ResizeSelection(0, step) : MoveSelection(0, step); break;
    case VK_DELETE: DeleteSelection(); break;
    case VK_ESCAPE:
      picked_ = nullptr;
      Select(nullptr);
      break;
    case 'Z':
      // Letter key codes are the capital letters whatever Shift does, so Ctrl+Shift+Z arrives here
      // as well and redoes, like Ctrl+Y.
      if (ctrl) shift ? Redo() : Undo();
      break;
    case 'Y':
      if (ctrl) Redo();
      break;
    default:
      break;
  }
  return true;
}
