// The designer page's program: the form designer of the class library on one form, shown in
// the page's canvas, and the functions the page's palette, inspector and overlay call. Input
// on the canvas reaches the designed form as Win32 input, and the designer takes it there.
// Every function that changes the design answers with a message, empty on success.
#include <emscripten.h>
#include <emscripten/bind.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "DesignInspector.h"
#include "Designer.h"
#include "Forms.h"
#include "Palette.h"
#include "Streams.h"
#include "uFMBtn.h"

namespace {

std::unique_ptr<TFormDesigner> designer;
int changes = 0;  // how often the design or the selection changed: the page polls it
double last_paint_ms = 0;  // how long the selected control's last paint took

// The most paints one call of TimePaints runs: a few seconds of the default face.
constexpr int kMostTimedPaints = 1000000;
// The colour TimePaints marks the window with first: no face of the default button has it.
constexpr COLORREF kNoFaceColour = RGB(0x12, 0x34, 0x56);

std::string json_string(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", c);
      out += escape;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

// The selected control when it is the whole selection and of class T, else null.
template <class T>
T* only_selected() {
  return designer->Selection().size() == 1 ? dynamic_cast<T*>(designer->Selection()[0]) : nullptr;
}

std::string rect_json(const TRect& r) {
  return "[" + std::to_string(r.Left) + "," + std::to_string(r.Top) + "," + std::to_string(r.Right) + "," +
         std::to_string(r.Bottom) + "]";
}

const char* editor_name(TEditorKind kind) {
  switch (kind) {
    case TEditorKind::Integer: return "integer";
    case TEditorKind::Float: return "float";
    case TEditorKind::String: return "string";
    case TEditorKind::Enumeration: return "enum";
    case TEditorKind::Boolean: return "bool";
    case TEditorKind::Set: return "set";
    case TEditorKind::Colour: return "colour";
    case TEditorKind::Component: return "component";
    case TEditorKind::Picture: return "picture";
    case TEditorKind::Group: return "group";
    case TEditorKind::Event: return "event";
  }
  return "string";
}

// Runs a change; its failure becomes the message the page shows.
template <class F>
std::string attempt(F change) {
  try {
    change();
    return "";
  } catch (const Exception& e) {
    return e.Message.ToUtf8();
  } catch (const std::bad_alloc&) {
    return "Not enough memory for that.";
  } catch (const std::exception& e) {
    return e.what();
  }
}

}  // namespace

// ---- What the page calls -----------------------------------------------------------------

std::string Palette() {
  std::string out = "[";
  for (const UnicodeString& page : PalettePages()) {
    if (out.size() > 1) out += ",";
    out += "{\"page\":" + json_string(page.ToUtf8()) + ",\"classes\":[";
    bool first = true;
    for (const TClassInfo* cls : PaletteClasses(page)) {
      out += (first ? "" : ",") + json_string(cls->Name);
      first = false;
    }
    out += "]}";
  }
  return out + "]";
}

std::string PickClass(std::string name) {
  return attempt([&] {
    const TClassInfo* cls = name.empty() ? nullptr : FindClass(name);
    if (!name.empty() && !cls) throw Exception("There is no class " + name + " on the palette.");
    designer->PickClass(cls);
  });
}

std::string PickedClass() { return designer->PickedClass() ? designer->PickedClass()->Name : ""; }

// The selection's names; the form's name when nothing is selected.
std::string Selection() {
  std::string out = "[";
  for (TControl* c : designer->Selection()) out += (out.size() > 1 ? "," : "") + json_string(c->Name.Get().ToUtf8());
  if (out.size() == 1) out += json_string(designer->Form()->Name.Get().ToUtf8());
  return out + "]";
}

std::string Inspector(bool events) {
  std::vector<TPersistent*> objects(designer->Selection().begin(), designer->Selection().end());
  if (objects.empty()) objects.push_back(designer->Form());
  std::string out = "[";
  for (const TInspectorRow& row : InspectorRows(designer->Form(), objects, events)) {
    if (out.size() > 1) out += ",";
    out += "{\"name\":" + json_string(row.Name) + ",\"editor\":\"" + editor_name(row.Editor) +
           "\",\"type\":" + json_string(row.Type) + ",\"value\":" + json_string(row.Value) +
           ",\"mixed\":" + (row.Mixed ? "true" : "false") + ",\"stored\":" + (row.Stored ? "true" : "false") +
           ",\"choices\":[";
    for (size_t i = 0; i < row.Choices.size(); ++i) out += (i ? "," : "") + json_string(row.Choices[i]);
    out += "]}";
  }
  return out + "]";
}

std::string SetProperty(std::string path, std::string text) {
  return attempt([&] { designer->SetProperty(path, text); });
}

std::string SetPicture(std::string path, std::string bytes) {
  return attempt([&] { designer->SetPicture(path, bytes); });
}

std::string SetEvent(std::string event, std::string handler) {
  return attempt([&] { designer->SetEvent(event, handler); });
}

std::string FormText() {
  try {
    return designer->FormText();
  } catch (const Exception& e) {
    return "// The form cannot be stored: " + e.Message.ToUtf8();
  }
}

std::string LoadForm(std::string stored) {
  const std::string message = attempt([&] { designer->Load(stored); });
  return message.empty() ? "" : "This form cannot be loaded: " + message;
}

std::string CopySelection() { return designer->CopySelection(); }

std::string Paste(std::string text) {
  return attempt([&] { designer->Paste(text); });
}

void Undo() { designer->Undo(); }
void Redo() { designer->Redo(); }

// What the page draws over the form: the grid, the controls (no grid dots on them), the
// handles of a single selection, the corners of a larger one and the rubber band.
std::string Overlay() {
  TForm* form = designer->Form();
  std::string out = "{\"grid\":" + std::to_string(kDesignGrid) + ",\"grab\":" + std::to_string(kGrabSize) +
                    ",\"controls\":[";
  for (int i = 0; i < form->ControlCount(); ++i) out += (i ? "," : "") + rect_json(DesignBounds(form->Controls(i)));
  out += "],\"selected\":[";
  bool first = true;
  for (TControl* c : designer->Selection()) {
    out += (first ? "" : ",") + rect_json(DesignBounds(c));
    first = false;
  }
  out += "],\"handles\":[";
  first = true;
  for (const TRect& r : designer->GrabHandles()) {
    out += (first ? "" : ",") + rect_json(r);
    first = false;
  }
  const TRect band = designer->RubberBand();
  out += "],\"band\":" + (band == TRect() ? std::string("null") : rect_json(band));
  return out + "}";
}

int Changes() { return changes; }

double LastPaintMilliseconds() { return last_paint_ms; }

// Paints the selected button `count` times in a row under the clock, each time as its
// WM_PAINT does: the whole face into its buffer and the copy to its window. With `shown`,
// each paint is also shown in the page's canvas, as the message loop does after a paint.
// Before the first paint the button's window is marked with a colour no face has; after the
// last, the answer counts the pixels still marked and sums the face (FNV-1a over red, green
// and blue, row by row) for the caller to compare with the canvas.
std::string TimePaints(int count, bool shown) {
  const auto error = [](std::string_view message) { return "{\"error\":" + json_string(message) + "}"; };
  // Input and paints already waiting are handled first: the clock is for the paints alone, and
  // input that removes the button has done so before the button is looked for. No input
  // reaches the program while the paints run.
  Application->ProcessMessages();
  TFMBtn* const button = only_selected<TFMBtn>();
  if (!button || !button->HandleAllocated()) return error("Select one FMBtn first.");
  if (count < 1 || count > kMostTimedPaints)
    return error("The count of paints must be from 1 to " + std::to_string(kMostTimedPaints) + ".");

  const HWND window = button->Handle;
  RECT face;
  GetClientRect(window, &face);
  const HDC dc = GetDC(window);
  const HBRUSH mark = CreateSolidBrush(kNoFaceColour);
  FillRect(dc, &face, mark);
  DeleteObject(mark);

  double milliseconds = 0;
  const std::string failure = attempt([&] {
    const double start = emscripten_get_now();
    for (int i = 0; i < count; ++i) {
      button->fnRender();
      if (shown) Application->ProcessMessages();
    }
    milliseconds = emscripten_get_now() - start;
  });

  if (!failure.empty()) {
    ReleaseDC(window, dc);
    return error(failure);
  }
  long unpainted = 0;
  uint32_t checksum = 2166136261u;
  for (int y = face.top; y < face.bottom; ++y) {
    for (int x = face.left; x < face.right; ++x) {
      const COLORREF pixel = GetPixel(dc, x, y);
      if (pixel == kNoFaceColour) ++unpainted;
      for (const BYTE channel : {GetRValue(pixel), GetGValue(pixel), GetBValue(pixel)}) {
        checksum ^= channel;
        checksum *= 16777619u;
      }
    }
  }
  ReleaseDC(window, dc);
  return "{\"paints\":" + std::to_string(count) + ",\"milliseconds\":" + std::to_string(milliseconds) +
         ",\"width\":" + std::to_string(face.right - face.left) + ",\"height\":" +
         std::to_string(face.bottom - face.top) + ",\"unpainted\":" + std::to_string(unpainted) +
         ",\"checksum\":" + std::to_string(checksum) + "}";
}

EMSCRIPTEN_BINDINGS(designer_page) {
  emscripten::function("palette", &Palette);
  emscripten::function("pickClass", &PickClass);
  emscripten::function("pickedClass", &PickedClass);
  emscripten::function("selection", &Selection);
  emscripten::function("inspector", &Inspector);
  emscripten::function("setProperty", &SetProperty);
  emscripten::function("setPicture", &SetPicture);
  emscripten::function("setEvent", &SetEvent);
  emscripten::function("formText", &FormText);
  emscripten::function("loadForm", &LoadForm);
  emscripten::function("copySelection", &CopySelection);
  emscripten::function("paste", &Paste);
  emscripten::function("undo", &Undo);
  emscripten::function("redo", &Redo);
  emscripten::function("overlay", &Overlay);
  emscripten::function("changes", &Changes);
  emscripten::function("lastPaintMilliseconds", &LastPaintMilliseconds);
  emscripten::function("timePaints", &TimePaints);
}

namespace {

// When the selected control's paint is the only one waiting, it runs first and under the
// clock: the page shows how long its last paint took. Showing the pixels in the canvas comes
// after, with the rest of the messages.
void handle_messages() {
  auto* selected = only_selected<TWinControl>();
  if (selected && selected->HandleAllocated() && GetUpdateRect(selected->Handle, nullptr, FALSE) &&
      !GetUpdateRect(designer->Form()->Handle, nullptr, FALSE)) {
    const double start = emscripten_get_now();
    UpdateWindow(selected->Handle);
    last_paint_ms = emscripten_get_now() - start;
  }
  Application->ProcessMessages();
}

}  // namespace

int main() {
  // As an IDE does when the control's design package is installed.
  Ufmbtn::Register();
  try {
    const std::vector<uint8_t> stored = ReadFileBytes(u"/forms/Form1.dfm");
    designer = std::make_unique<TFormDesigner>(std::string(stored.begin(), stored.end()));
  } catch (const Exception& e) {
    std::fprintf(stderr, "designer: %s\n", e.Message.ToUtf8().c_str());
    return 1;
  }
  designer->OnChange = [] { ++changes; };
  // The page's frames run the message loop: a browser cannot block in one.
  emscripten_set_main_loop(handle_messages, 0, false);
  return 0;
}
