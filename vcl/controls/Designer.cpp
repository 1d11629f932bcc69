/*
 * Edits a form design held as a live TForm, with undo and redo built on the form's stored text.
 * Property, layout and drop edits run through Change, which takes a snapshot, applies the edit,
 * and records the snapshot for undo or restores it when something throws. Undo, Redo, Paste and
 * Load instead build a new form with LoadForm and swap it in with ShowForm. Such a swap destroys
 * the old controls, so the selection is carried across by name and pointers to controls do not
 * outlive it.
 */
#include "Designer.h"

#include <algorithm>
#include <cstdint>
#include <set>

#include "DesignInspector.h"
#include "Filer.h"
#include "FormText.h"
#include "Graphics.h"
#include "StoredForm.h"
#include "Streams.h"

namespace {

// The designer shows controls up to this size: a larger one would cost its paint buffer
// more memory than a design is worth before anything could be shown.
constexpr int kLargestSide = 4096;

// The class name without its T and the first number `taken` does not refuse.
UnicodeString FreeName(const std::string& class_name, const std::function<bool(const UnicodeString&)>& taken) {
  // TButton gives Button1, then Button2 and so on; a class named just "T" keeps its letter. The
  // callback gets the name in upper case, so it has to compare with upper-case names or ignore
  // case.
  const std::string base = class_name.size() > 1 && class_name[0] == 'T' ? class_name.substr(1) : class_name;
  for (int i = 1;; ++i) {
    const UnicodeString name(base + std::to_string(i));
    if (!taken(name.UpperCase())) return name;
  }
}

// Orders two opposite corners, so a rectangle drawn up or to the left also ends with Left <= Right
// and Top <= Bottom.
TRect Normalized(TPoint a, TPoint b) {
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

bool Intersects(const TRect& a, const TRect& b) {
  // Right and Bottom lie outside the rectangle: one ending at 10 and one starting at 10 do not
  // meet.
  return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

TPoint HandlePoint(const TRect& r, TGrabHandle handle) {
  // Half the width is added to Left, rounding down: 10 to 21 gives 15.
  const int mx = r.Left + (r.Right - r.Left) / 2;
  const int my = r.Top + (r.Bottom - r.Top) / 2;
  switch (handle) {
    case TGrabHandle::TopLeft: return {r.Left, r.Top};
    case TGrabHandle::Top: return {mx, r.Top};
    case TGrabHandle::TopRight: return {r.Right, r.Top};
    case TGrabHandle::Right: return {r.Right, my};
    case TGrabHandle::BottomRight: return {r.Right, r.Bottom};
    case TGrabHandle::Bottom: return {mx, r.Bottom};
    case TGrabHandle::BottomLeft: return {r.Left, r.Bottom};
    case TGrabHandle::Left: return {r.Left, my};
    case TGrabHandle::None: break;
  }
  return {r.Left, r.Top};
}

// This order also decides which handle wins in GrabHandleAt when handles overlap on a small
// control.
constexpr TGrabHandle kHandles[] = {TGrabHandle::TopLeft,     TGrabHandle::Top,    TGrabHandle::TopRight,
                                    TGrabHandle::Right,       TGrabHandle::BottomRight, TGrabHandle::Bottom,
                                    TGrabHandle::BottomLeft,  TGrabHandle::Left};

// Takes LF and CRLF endings alike. A newline at the very end does not add an empty line.
std::vector<std::string> TextLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

// Gives npos for a line that is empty or all spaces, which Paste uses to find blank lines.
size_t IndentOf(const std::string& line) { return line.find_first_not_of(' '); }

// "object NAME: CLASS" at the start of `line` (after its indent): true with its parts.
bool ObjectHeader(const std::string& line, std::string* name, std::string* cls) {
  // "  object Button1: TButton" gives Button1 and TButton. The outputs are left untouched when the
  // result is false.
  const size_t at = IndentOf(line);
  if (at == std::string::npos || line.compare(at, 7, "object ") != 0) return false;
  const size_t colon = line.find(':', at + 7);
  if (colon == std::string::npos) return false;
  // Works for blank text too: the first erase empties the string, and npos + 1 wraps to 0 in the
  // second.
  auto trim = [](std::string s) {
    s.erase(0, s.find_first_not_of(' '));
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
  };
  *name = trim(line.substr(at + 7, colon - at - 7));
  *cls = trim(line.substr(colon + 1));
  return true;
}

}  // namespace

// ---- Geometry -------------------------------------------------------------------------------

TRect DesignBounds(TControl* c) {
  // The sums are made in 64 bits because overflow of int is undefined; WrapInt32 brings them back
  // to 32.
  return {c->Left, c->Top, WrapInt32(int64_t{c->Left} + c->Width), WrapInt32(int64_t{c->Top} + c->Height)};
}

int SnapToGrid(int value, int grid) {
  // A grid of zero or less turns snapping off and also keeps the division below from dividing by
  // zero.
  if (grid <= 0) return value;
  // Half a grid is added before rounding down, so the nearest line is found. With a grid of 8, 11
  // goes to 8 and 12 to 16; -5 becomes -1, whose cell is corrected from 0 to -1, giving -8.
  const int64_t shifted = int64_t{value} + grid / 2;
  int64_t cell = shifted / grid;
  if (shifted % grid < 0) --cell;  // toward minus infinity
  int64_t snapped = cell * grid;
  // Near the ends of the range the nearest grid line that fits.
  if (snapped > INT32_MAX) snapped -= grid;
  if (snapped < INT32_MIN) snapped += grid;
  return static_cast<int>(snapped);
}

TRect GrabHandleRect(const TRect& bounds, TGrabHandle handle) {
  const TPoint p = HandlePoint(bounds, handle);
  // Half the size is taken off and the full size added back, so the square keeps its exact size
  // when kGrabSize is odd.
  return {p.x - kGrabSize / 2, p.y - kGrabSize / 2, p.x - kGrabSize / 2 + kGrabSize, p.y - kGrabSize / 2 + kGrabSize};
}

TGrabHandle GrabHandleAt(const TRect& bounds, TPoint point) {
  for (TGrabHandle h : kHandles) {
    const TRect r = GrabHandleRect(bounds, h);
    if (point.x >= r.Left && point.x < r.Right && point.y >= r.Top && point.y < r.Bottom) return h;
  }
  return TGrabHandle::None;
}

// Moves only the edges the handle belongs to. A dragged edge stops one pixel short of the opposite
// one: with Right at 50, a left edge pulled to 80 ends at 49. TGrabHandle::None returns the bounds
// unchanged.
TRect ResizedBounds(const TRect& bounds, TGrabHandle handle, TPoint point) {
  TRect r = bounds;
  const bool left = handle == TGrabHandle::TopLeft || handle == TGrabHandle::Left || handle == TGrabHandle::BottomLeft;
  const bool right =
      handle == TGrabHandle::TopRight || handle == TGrabHandle::Right || handle == TGrabHandle::BottomRight;
  const bool top = handle == TGrabHandle::TopLeft || handle == TGrabHandle::Top || handle == TGrabHandle::TopRight;
  const bool bottom =
      handle == TGrabHandle::BottomLeft || handle == TGrabHandle::Bottom || handle == TGrabHandle::BottomRight;
  if (left) r.Left = std::min(point.x, r.Right - 1);
  if (right) r.Right = std::max(point.x, r.Left + 1);
  if (top) r.Top = std::min(point.y, r.Bottom - 1);
  if (bottom) r.Bottom = std::max(point.y, r.Top + 1);
  return r;
}

// Only ASCII letters, digits and _ pass, so the bytes of other UTF-8 characters are refused. A
// digit may not come first.
bool IsValidIdent(const UnicodeString& name) {
  const std::string text = name.ToUtf8();
  if (text.empty()) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
    const bool digit = c >= '0' && c <= '9';
    if (!letter && !(digit && i > 0)) return false;
  }
  return true;
}

// ---- The designed form ------------------------------------------------------------------------

TFormDesigner::TFormDesigner(const std::string& form_text) { ShowForm(LoadForm(form_text)); }

TFormDesigner::~TFormDesigner() {
  // Mouse capture is given up before the window that holds it goes away. HandleAllocated comes
  // before Handle so that a form without a window is not asked for one.
  if (GetCapture() && form_ && form_->HandleAllocated() && GetCapture() == form_->Handle) ReleaseCapture();
  form_.reset();
}

// Builds and checks a form without touching the current one. When anything here throws, the new
// form is freed and the designer still shows the old one.
std::unique_ptr<TForm> TFormDesigner::LoadForm(const std::string& stored) {
  const TStoredForm stored_form(std::vector<uint8_t>(stored.begin(), stored.end()));
  const std::string root = stored_form.RootClassName();
  // The class is checked before a form is created, since the text is read into a plain TForm.
  if (root != "TForm") throw Exception("The designer edits forms of class TForm; this form is a " + root + ".");
  auto form = std::make_unique<TForm>(nullptr);
  form->SetDesigner(this);
  // Set before reading, so the form is already in its design state while its properties arrive.
  // The components exist only after reading and get the flag in the loop.
  form->ComponentState << csDesigning;
  stored_form.ReadInto(form.get());
  for (int i = 0; i < form->ComponentCount(); ++i) {
    TComponent* c = form->Components(i);
    c->ComponentState << csDesigning;
    auto* control = dynamic_cast<TControl*>(c);
    if (control && (control->Width > kLargestSide || control->Height > kLargestSide))
      throw Exception("The designer shows controls up to " + std::to_string(kLargestSide) + " pixels wide and high.");
  }
  return form;
}

void TFormDesigner::ShowForm(std::unique_ptr<TForm> form) {
  // The old form is about to be destroyed, so it must not keep the mouse.
  if (form_ && form_->HandleAllocated() && GetCapture() == form_->Handle) ReleaseCapture();
  // The window is shown without setting Visible, which the stored form would keep.
  ShowWindow(form->Handle, SW_SHOW);
  // The old form is held until the end of the function, so it dies only after form_ points to the
  // new one and the selection no longer points into it.
  std::unique_ptr<TForm> old = std::move(form_);
  form_ = std::move(form);
  selection_.clear();
  drag_ = TDrag::None;
  band_ = TRect();
}

TFormDesigner::TState TFormDesigner::Snapshot() const {
  TState state{FormText(), {}};
  // Names are kept instead of pointers, because restoring creates new controls.
  for (TControl* c : selection_) state.selected.push_back(c->Name);
  return state;
}

void TFormDesigner::Restore(const TState& state) {
  ShowForm(LoadForm(state.text));
  // ShowForm has emptied the selection, so it is rebuilt here in its old order; a name that finds
  // no control is left out.
  for (const UnicodeString& name : state.selected)
    if (TControl* c = FindControl(name)) selection_.push_back(c);
}

void TFormDesigner::Changed() {
  if (OnChange) OnChange();
}

// Runs one edit as a single undo step. When it throws, the form is rebuilt from the snapshot and
// the exception goes on to the caller, whose pointers to controls are then no longer valid.
template <class F>
void TFormDesigner::Change(F change) {
  TState before = Snapshot();
  std::string after;
  try {
    change();
    for (int i = 0; i < form_->ControlCount(); ++i) {
      TControl* c = form_->Controls(i);
      if (c->Width > kLargestSide || c->Height > kLargestSide)
        throw Exception("The designer shows controls up to " + std::to_string(kLargestSide) +
                        " pixels wide and high.");
    }
    after = FormText();  // a change after which the form cannot be stored is undone too
  } catch (...) {
    Restore(before);
    Changed();
    throw;
  }
  // An edit that leaves the text as it was adds no step and keeps the redo list. OnChange is still
  // called, since the selection may differ.
  if (after != before.text) {
    undo_.push_back(std::move(before));
    redo_.clear();
  }
  Changed();
}

std::string TFormDesigner::FormText() const {
  TMemoryStream stream;
  WriteComponent(stream, form_.get());
  return ObjectBinaryToText(stream.Bytes());
}

// ---- Palette and names --------------------------------------------------------------------------

void TFormDesigner::CheckDroppable(const TClassInfo& cls) {
  // Drop relies on both tests: it calls Create and uses the control it returns without checking
  // for null.
  if (!cls.InheritsFrom(TControl::StaticClassInfo()))
    throw Exception(std::string("The designer places controls; ") + cls.Name + " is not one.");
  if (!cls.Create) throw Exception(std::string(cls.Name) + " cannot be created by the designer.");
}

void TFormDesigner::PickClass(const TClassInfo* cls) {
  // A refused class throws here, before the earlier pick is replaced. Null clears the pick.
  if (cls) CheckDroppable(*cls);
  picked_ = cls;
  Changed();
}

UnicodeString TFormDesigner::UniqueName(const TClassInfo& cls) const {
  return FreeName(cls.Name, [this](const UnicodeString& upper) {
    // The form is not among its own components, so its name needs a separate test.
    return form_->FindComponent(upper) || form_->Name.Get().UpperCase() == upper;
  });
}

TControl* TFormDesigner::Drop(const TClassInfo& cls, TRect bounds, bool constructor_size) {
  CheckDroppable(cls);
  // The pick is used up even if the drop then fails.
  picked_ = nullptr;
  TControl* dropped = nullptr;
  Change([&] {
    // The form becomes the owner, so the control is stored with it and freed with it.
    auto* control = dynamic_cast<TControl*>(cls.Create(form_.get()));
    control->ComponentState << csDesigning;
    control->Name = UniqueName(cls);
    const int width = constructor_size ? int(control->Width) : bounds.Right - bounds.Left;
    const int height = constructor_size ? int(control->Height) : bounds.Bottom - bounds.Top;
    control->SetBounds(bounds.Left, bounds.Top, width, height);
    control->Parent = form_.get();
    // Selected within the edit, after the snapshot was taken, so undoing the drop brings back the
    // former selection.
    selection_ = {control};
    dropped = control;
  });
  return dropped;
}

// Only the left and top of this empty rectangle count, as the size comes from the constructor.
TControl* TFormDesigner::DropAt(const TClassInfo& cls, TPoint at) { return Drop(cls, {at.x, at.y, at.x, at.y}, true); }

TControl* TFormDesigner::DropInRect(const TClassInfo& cls, TRect rect) {
  rect = Normalized({rect.Left, rect.Top}, {rect.Right, rect.Bottom});
  // A rectangle without width or height is treated as a click at its corner.
  if (rect.Right - rect.Left < 1 || rect.Bottom - rect.Top < 1) return DropAt(cls, {rect.Left, rect.Top});
  return Drop(cls, rect, false);
}

// ---- Selection ----------------------------------------------------------------------------------

void TFormDesigner::Select(TControl* control) {
  selection_.clear();
  if (control) selection_.push_back(control);
  Changed();
}

void TFormDesigner::ToggleSelected(TControl* control) {
  // A null control changes nothing and sends no notice, unlike Select, where it clears the
  // selection.
  if (!control) return;
  auto it = std::find(selection_.begin(), selection_.end(), control);
  if (it == selection_.end())
    selection_.push_back(control);
  else
    selection_.erase(it);
  Changed();
}

void TFormDesigner::SelectInRect(TRect rect, bool add) {
  rect = Normalized({rect.Left, rect.Top}, {rect.Right, rect.Bottom});
  if (!add) selection_.clear();
  for (int i = 0; i < form_->ControlCount(); ++i) {
    TControl* c = form_->Controls(i);
    // Overlapping is enough; the control need not lie inside. The search keeps a control from
    // entering the selection twice when adding.
    if (Intersects(DesignBounds(c), rect) && std::find(selection_.begin(), selection_.end(), c) == selection_.end())
      selection_.push_back(c);
  }
  Changed();
}

TControl* TFormDesigner::FindControl(const UnicodeString& name) const {
  // The cast gives null both for an unknown name and for a component that is not a control.
  return dynamic_cast<TControl*>(form_->FindComponent(name));
}

TControl* TFormDesigner::ControlAt(TPoint point) const {
  // Goes from the last control to the first, so where several overlap the later one is found.
  for (int i = form_->ControlCount() - 1; i >= 0; --i) {
    TControl* c = form_->Controls(i);
    const TRect r = DesignBounds(c);
    if (point.x >= r.Left && point.x < r.Right && point.y >= r.Top && point.y < r.Bottom) return c;
  }
  return nullptr;
}

std::vector<TRect> TFormDesigner::GrabHandles() const {
  std::vector<TRect> rects;
  // Handles exist only for a single selected control; several or none give an empty list.
  if (selection_.size() != 1) return rects;
  for (TGrabHandle h : kHandles) rects.push_back(GrabHandleRect(DesignBounds(selection_[0]), h));
  return rects;
}

// ---- Changes ------------------------------------------------------------------------------------

void TFormDesigner::MoveSelection(int dx, int dy) {
  // Without a selection there is no snapshot and no notice.
  if (selection_.empty()) return;
  Change([&] {
    for (TControl* c : selection_) c->SetBounds(WrapInt32(int64_t{c->Left} + dx), WrapInt32(int64_t{c->Top} + dy), c->Width, c->Height);
  });
}

void TFormDesigner::ResizeSelection(int dw, int dh) {
  if (selection_.empty()) return;
  Change([&] {
    // Width and height stop at 1: a width of 10 changed by -20 gives 1.
    for (TControl* c : selection_)
      c->SetBounds(c->Left, c->Top, std::max(WrapInt32(int64_t{c->Width} + dw), 1), std::max(WrapInt32(int64_t{c->Height} + dh), 1));
  });
}

void TFormDesigner::DeleteSelection() {
  if (selection_.empty()) return;
  Change([&] {
    // The list is moved out first, so the selection holds no pointers to deleted controls while
    // the deletes run.
    std::vector<TControl*> doomed = std::move(selection_);
    // A moved-from vector has no promised content, hence the explicit clear.
    selection_.clear();
    for (TControl* c : doomed) delete c;
  });
}

std::vector<TPersistent*> TFormDesigner::Targets() const {
  // With nothing selected, edits go to the form itself.
  if (selection_.empty()) return {form_.get()};
  return {selection_.begin(), selection_.end()};
}

void TFormDesigner::SetProperty(const std::string& path, const std::string& text) {
  // Names go through Rename, which checks that they are valid and unique.
  if (path == "Name") {
    if (selection_.size() > 1) throw Exception(u"Several components cannot take one name.");
    TComponent* target = selection_.empty() ? static_cast<TComponent*>(form_.get()) : selection_[0];
    return Rename(target, UnicodeString(text));
  }
  Change([&] {
    // All targets share one edit: if the third refuses the text, the first two are undone as well,
    // and success makes a single undo step.
    for (TPersistent* target : Targets()) SetPropertyText(target, path, text, form_.get());
  });
}

void TFormDesigner::SetPicture(const std::string& path, const std::string& bytes) {
  Change([&] {
    TBitmap bitmap;
    // Empty bytes skip the loading, and the property is then set to null.
    if (!bytes.empty()) {
      if (bytes.size() < 2 || bytes[0] != 'B' || bytes[1] != 'M')
        throw Exception(u"The file is not a BMP picture (it does not start with \"BM\").");
      TMemoryStream stream(std::vector<uint8_t>(bytes.begin(), bytes.end()));
      bitmap.LoadFromStream(stream);
    }
    for (TPersistent* target : Targets()) {
      auto [object, prop] = ResolveProperty(target, path);
      // The kind is tested first, so Class() is asked only of a class property.
      if (prop->Type->Kind != TTypeKind::Class || !prop->Type->Class().InheritsFrom(TGraphic::StaticClassInfo()))
        throw Exception("Property " + path + " does not hold a picture.");
      prop->Set(object, bytes.empty() ? static_cast<TObject*>(nullptr) : static_cast<TObject*>(&bitmap));
    }
  });
}

void TFormDesigner::SetEvent(const std::string& event, const std::string& handler) {
  // An empty handler is let through, because it clears the event.
  if (!handler.empty() && !IsValidIdent(UnicodeString(handler)))
    throw Exception("'" + handler + "' is not a valid handler name: a letter or _, then letters, digits or _.");
  Change([&] {
    for (TPersistent* target : Targets()) {
      // The event is looked up by its plain name on the target, without following dotted paths.
      const TPropInfo* prop = GetPropInfo(target->ClassInfo(), event);
      if (!prop || prop->Type->Kind != TTypeKind::Method || !prop->Set)
        throw Exception("There is no event " + event + " to name a handler for.");
      if (handler.empty()) {
        prop->Set(target, TEventValue{});
        continue;
      }
      // The lookup takes the event's signature as well as the name, so one handler can serve
      // several events only where their signatures agree.
      const TMethodInfo* method = form_->FindMethod(handler, *prop->Type->Signature);
      if (!method) throw Exception(handler + " already handles another kind of event.");
      prop->Set(target, TEventValue{form_.get(), method, true});
    }
  });
}

void TFormDesigner::Rename(TComponent* component, const UnicodeString& name) {
  // The checks come before Change, so a refused name leaves the form and its controls as they are,
  // without a rebuild.
  if (!IsValidIdent(name))
    throw Exception("'" + name.ToUtf8() + "' is not a valid component name: a letter or _, then letters, digits or _.");
  const UnicodeString wanted = name.UpperCase();
  bool taken = component != form_.get() && form_->Name.Get().UpperCase() == wanted;
  for (int i = 0; i < form_->ComponentCount(); ++i) {
    TComponent* c = form_->Components(i);
    // The component itself is left out of the comparison, which ignores case, so Button1 can be
    // renamed to BUTTON1.
    if (c != component && c->Name.Get().UpperCase() == wanted) taken = true;
  }
  if (taken) throw Exception("A component named " + name.ToUtf8() + " already exists.");
  Change([&] { component->Name = name; });
}

// ---- Undo ---------------------------------------------------------------------------------------

void TFormDesigner::Undo() {
  if (undo_.empty()) return;
  TState state = std::move(undo_.back());
  undo_.pop_back();
  // The present state goes to the redo list before Restore replaces the form. Restore records
  // nothing, so the two lists stay in step.
  redo_.push_back(Snapshot());
  Restore(state);
  Changed();
}

void TFormDesigner::Redo() {
  if (redo_.empty()) return;
  TState state = std::move(redo_.back());
  redo_.pop_back();
  // The redo list is not cleared here as it is after an edit, so further steps can still be
  // redone.
  undo_.push_back(Snapshot());
  Restore(state);
  Changed();
}

// ---- Text ---------------------------------------------------------------------------------------

std::string TFormDesigner::CopySelection() const {
  std::set<std::string> names;
  for (TControl* c : selection_) names.insert(c->Name.Get().ToUtf8());
  std::string out;
  bool inside = false;
  // The text is read from top to bottom, so components come out in form order, not in the order
  // they were selected.
  for (const std::string& line : TextLines(FormText())) {
    std::string name, cls;
    // Two spaces mark a component directly on the form. Deeper objects are not tested but are
    // copied along with the one around them.
    if (!inside && IndentOf(line) == 2 && ObjectHeader(line, &name, &cls)) inside = names.count(name) > 0;
    // Removes the form's indent, so the copied header starts at column 0.
    if (inside) out += line.substr(2) + "\n";
    // Only an "end" at the component's own indent closes it; those of nested objects are deeper.
    if (inside && line == "  end") inside = false;
  }
  return out;
}

void TFormDesigner::Paste(const std::string& text) {
  // A UTF-8 byte order mark at the start would hide the first "object", so it is dropped.
  std::vector<std::string> lines = TextLines(text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? text.substr(3) : text);
  // With blank lines gone, each line has an indent of at least the margin, and the substr below
  // stays within it.
  std::erase_if(lines, [](const std::string& l) { return IndentOf(l) == std::string::npos; });
  size_t margin = std::string::npos;
  // The smallest indent counts as the margin, so text copied from inside a form file can be pasted
  // as well.
  for (const std::string& l : lines) margin = std::min(margin, IndentOf(l));
  std::string name, cls;
  if (lines.empty() || !ObjectHeader(lines[0], &name, &cls) || IndentOf(lines[0]) != margin)
    throw Exception(u"There is no component in the text to paste.");

  // Each pasted component at the top level keeps its name where it is free on the form.
  std::set<std::string> used;
  // Names are kept in upper case, the form FreeName passes to its callback.
  for (int i = 0; i < form_->ComponentCount(); ++i) used.insert(form_->Components(i)->Name.Get().UpperCase().ToUtf8());
  used.insert(form_->Name.Get().UpperCase().ToUtf8());
  std::vector<UnicodeString> pasted;
  std::string body;
  for (std::string line : lines) {
    line = line.substr(margin);
    if (IndentOf(line) == 0 && ObjectHeader(line, &name, &cls)) {
      const UnicodeString upper = UnicodeString(name).UpperCase();
      // If Button1 is taken, a pasted Button1 of class TButton becomes Button2, or the next free
      // number. Only the header line is rewritten.
      if (name.empty() || used.count(upper.ToUtf8())) {
        name = FreeName(cls, [&used](const UnicodeString& u) { return used.count(u.ToUtf8()) > 0; }).ToUtf8();
        line = "object " + name + ": " + cls;
      }
      // Added at once, so two pasted components with the same name do not clash with each other.
      used.insert(UnicodeString(name).UpperCase().ToUtf8());
      pasted.push_back(UnicodeString(name));
    }
    body += "  " + line + "\n";
  }

  std::string form_text = FormText();
  // The last "end" in the text closes the form, so the body goes in just before it and a new one
  // follows.
  const size_t last_end = form_text.rfind("end");
  form_text = form_text.substr(0, last_end) + body + "end\n";
  TState before = Snapshot();
  std::unique_ptr<TForm> form;
  try {
    // Loading comes before ShowForm, so text that cannot be read leaves the form, the selection
    // and the undo list unchanged.
    form = LoadForm(form_text);
  } catch (const Exception& e) {
    throw Exception("The text cannot be pasted: " + e.Message.ToUtf8());
  }
  ShowForm(std::move(form));
  // The selection is empty after ShowForm, so the pasted controls become the whole selection.
  for (const UnicodeString& n : pasted)
    if (TControl* c = FindControl(n)) selection_.push_back(c);
  // Recorded by hand, as this edit swaps the whole form and does not go through Change.
  undo_.push_back(std::move(before));
  redo_.clear();
  Changed();
}

void TFormDesigner::Load(const std::string& form_text) {
  // Loading can be undone as well. If LoadForm throws, the snapshot is dropped and nothing has
  // changed; otherwise the new form starts with no selection.
  TState before = Snapshot();
  ShowForm(LoadForm(form_text));
  undo_.push_back(std::move(before));
  redo_.clear();
  Changed();
}
