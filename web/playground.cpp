// The playground page's program: one form with framed buttons, shown in the page's canvas,
// and the functions the page's property panel calls. Properties are listed from the
// published-property tables and set through their setters, as a program sets them; every
// change that fails leaves the form as it was.
#include <emscripten.h>
#include <emscripten/bind.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Filer.h"
#include "FormText.h"
#include "Forms.h"
#include "Graphics.h"
#include "Streams.h"
#include "uFMBtn.h"

namespace {

std::unique_ptr<TForm> form;
// The page shows controls up to this size; a larger one would cost the page its memory in
// the button's own paint buffer before anything could be shown.
constexpr int64_t kLargestSide = 4096;
TFMBtn* button = nullptr;  // the button the panel edits: the form's first TFMBtn
int clicks = 0;
double last_paint_ms = 0;  // how long the button's last paint took

// ---- JSON --------------------------------------------------------------------------------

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

// ---- The form ------------------------------------------------------------------------------

std::vector<uint8_t> binary_of(const std::string& stored) {
  if (stored.size() >= 4 && std::memcmp(stored.data(), "TPF0", 4) == 0)
    return std::vector<uint8_t>(stored.begin(), stored.end());
  return ObjectTextToBinary(stored);
}

TFMBtn* first_button(TForm& f) {
  for (int i = 0; i < f.ComponentCount(); ++i)
    if (auto* b = dynamic_cast<TFMBtn*>(f.Components(i))) return b;
  return nullptr;
}

void count_click(TObject*) { ++clicks; }

// Reads a stored form (text or binary) into a new form and shows it in place of the old one.
// Throws, with the old form untouched, for anything the page cannot show.
void replace_form(const std::string& stored) {
  const std::vector<uint8_t> binary = binary_of(stored);
  const std::string root = ReadRootClassName(binary);
  if (root != "TForm")
    throw Exception(UnicodeString("The page edits forms of class TForm; this form is a " + root + "."));
  auto fresh = std::make_unique<TForm>(nullptr);
  TMemoryStream stream(binary);
  ReadComponent(stream, fresh.get());
  TFMBtn* fresh_button = first_button(*fresh);
  if (!fresh_button) throw Exception(u"The form has no TFMBtn for the panel to edit.");
  for (int i = 0; i < fresh->ComponentCount(); ++i) {
    auto* control = dynamic_cast<TControl*>(fresh->Components(i));
    if (control && (control->Width > kLargestSide || control->Height > kLargestSide))
      throw Exception(UnicodeString("The page shows controls up to " + std::to_string(kLargestSide) + " pixels wide and high."));
  }
  fresh_button->OnClick = &count_click;
  fresh->Show();
  form = std::move(fresh);
  button = fresh_button;
}

std::string stored_text() {
  TMemoryStream stream;
  WriteComponent(stream, form.get());
  return ObjectBinaryToText(stream.Bytes());
}

// Runs `change`; a failure, or a form that can no longer be stored, puts the form back as it was stored before and becomes the
// message the page shows. Empty on success.
template <class F>
std::string transaction(F change) {
  const std::string before = stored_text();
  std::string message;
  try {
    change();
    stored_text();  // a change after which the form cannot be stored is undone too
    return "";
  } catch (const Exception& e) {
    message = e.Message.ToUtf8();
  } catch (const std::bad_alloc&) {
    message = "Not enough memory for that value.";
  } catch (const std::exception& e) {
    message = e.what();
  }
  try {
    replace_form(before);
  } catch (...) {
    message += " (and the form could not be restored)";
  }
  return message.empty() ? "The change failed." : message;
}

// ---- Properties ----------------------------------------------------------------------------

bool derives_from(const TClassInfo* cls, const TClassInfo& base) {
  for (; cls; cls = cls->Parent)
    if (cls == &base) return true;
  return false;
}

bool is_colour(const TTypeInfo* type) { return type == TTypeInfoOf<TColor>::Get(); }

// Integer properties hold what their width and signedness allow.
void integer_range(const TTypeInfo* type, int64_t* low, int64_t* high) {
  const bool is_unsigned = std::strcmp(type->Name, "Byte") == 0 || std::strcmp(type->Name, "Word") == 0;
  const int bits = std::min(type->Size, 8) * 8;
  if (bits >= 64) {
    *low = std::numeric_limits<int64_t>::min();
    *high = std::numeric_limits<int64_t>::max();
  } else if (is_unsigned) {
    *low = 0;
    *high = (int64_t{1} << bits) - 1;
  } else {
    *low = -(int64_t{1} << (bits - 1));
    *high = (int64_t{1} << (bits - 1)) - 1;
  }
}

std::string colour_json(int64_t value) {
  std::string_view ident;
  char rgb[8];
  const COLORREF c = ColorToRGB(static_cast<TColor>(value));
  std::snprintf(rgb, sizeof rgb, "#%02x%02x%02x", GetRValue(c), GetGValue(c), GetBValue(c));
  std::string out = "{\"value\":" + std::to_string(value) + ",\"rgb\":\"" + rgb + "\"";
  if (ColorToIdent(value, &ident)) out += ",\"ident\":" + json_string(ident);
  return out + "}";
}

std::string value_json(const TPropInfo& prop, const TValue& value) {
  const TTypeInfo* type = prop.Type;
  switch (type->Kind) {
    case TTypeKind::Integer: {
      const int64_t v = std::get<int64_t>(value);
      if (is_colour(type)) return colour_json(v);
      std::string_view ident;
      if (type->ToIdent && type->ToIdent(v, &ident)) return json_string(ident);
      return std::to_string(v);
    }
    case TTypeKind::Enumeration: {
      const int64_t v = std::get<int64_t>(value);
      if (v >= 0 && v < static_cast<int64_t>(type->Names.size())) return json_string(type->Names[size_t(v)]);
      return std::to_string(v);
    }
    case TTypeKind::Set: {
      const uint64_t bits = static_cast<uint64_t>(std::get<int64_t>(value));
      std::string out = "[";
      for (size_t i = 0; i < type->Element->Names.size() && i < 64; ++i) {
        if (!(bits & (uint64_t{1} << i))) continue;
        if (out.size() > 1) out += ",";
        out += json_string(type->Element->Names[i]);
      }
      return out + "]";
    }
    case TTypeKind::Float: {
      std::ostringstream text;
      text.precision(9);
      text << std::get<double>(value);
      return text.str();
    }
    case TTypeKind::String: return json_string(std::get<UnicodeString>(value).ToUtf8());
    case TTypeKind::Class: {
      auto* graphic = dynamic_cast<TGraphic*>(std::get<TObject*>(value));
      if (!graphic || graphic->Empty) return "null";
      return "{\"width\":" + std::to_string(int(graphic->Width)) + ",\"height\":" +
             std::to_string(int(graphic->Height)) + "}";
    }
    case TTypeKind::Method: return "null";
  }
  return "null";
}

std::string names_json(std::span<const char* const> names) {
  std::string out = "[";
  for (const char* name : names) out += (out.size() > 1 ? "," : "") + json_string(name);
  return out + "]";
}

// The panel's entries for `object`'s published properties, names prefixed with `path`.
// Objects held by a property (Font, Margins) contribute their own properties; references to
// other components and events have nothing to edit here.
void describe(TObject* object, const std::string& path, std::string& out) {
  for (const TPropInfo* prop : GetPropList(object->ClassInfo())) {
    const TTypeInfo* type = prop->Type;
    if (type->Kind == TTypeKind::Method || !prop->Set) continue;
    const std::string name = path + prop->Name;
    std::string kind;
    std::string extra;
    switch (type->Kind) {
      case TTypeKind::Integer: {
        if (is_colour(type)) {
          kind = "colour";
          break;
        }
        kind = "integer";
        int64_t low, high;
        integer_range(type, &low, &high);
        extra = ",\"min\":" + std::to_string(low) + ",\"max\":" + std::to_string(high);
        break;
      }
      case TTypeKind::Enumeration:
        kind = type->Names.size() == 2 && std::strcmp(type->Name, "Boolean") == 0 ? "bool" : "enum";
        extra = ",\"names\":" + names_json(type->Names);
        break;
      case TTypeKind::Set:
        kind = "set";
        extra = ",\"names\":" + names_json(type->Element->Names);
        break;
      case TTypeKind::Float: kind = "float"; break;
      case TTypeKind::String: kind = "string"; break;
      case TTypeKind::Class: {
        const TClassInfo& cls = type->Class();
        if (derives_from(&cls, TGraphic::StaticClassInfo())) {
          kind = "picture";
        } else if (!derives_from(&cls, TComponent::StaticClassInfo())) {
          if (TObject* held = std::get<TObject*>(prop->Get(object))) describe(held, name + ".", out);
        }
        break;
      }
      case TTypeKind::Method: break;
    }
    if (kind.empty()) continue;
    if (out.size() > 1) out += ",";
    out += "{\"name\":" + json_string(name) + ",\"kind\":\"" + kind + "\",\"type\":" + json_string(type->Name) +
           ",\"value\":" + value_json(*prop, prop->Get(object));
    if (prop->Default) out += ",\"default\":" + std::to_string(*prop->Default);
    out += extra + "}";
  }
}

// The object and property a dotted name ("Font.Color") stands for.
std::pair<TObject*, const TPropInfo*> resolve(const std::string& name) {
  TObject* object = button;
  size_t start = 0;
  for (;;) {
    const size_t dot = name.find('.', start);
    const std::string part = name.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
    const TPropInfo* prop = GetPropInfo(object->ClassInfo(), part);
    if (!prop) throw Exception(UnicodeString("The button has no property " + name + "."));
    if (dot == std::string::npos) return {object, prop};
    const TValue held = prop->Get(object);
    const auto* held_object = std::get_if<TObject*>(&held);
    object = held_object ? *held_object : nullptr;
    if (!object) throw Exception(UnicodeString("The button has no property " + name + "."));
    start = dot + 1;
  }
}

[[noreturn]] void bad_value(const std::string& name, const std::string& text, const std::string& why) {
  throw Exception(UnicodeString(name + ": \"" + text + "\" " + why));
}

int64_t parse_integer(const std::string& name, const std::string& text, int64_t low, int64_t high) {
  const char* begin = text.c_str();
  char* end = nullptr;
  errno = 0;
  const long long v = std::strtoll(begin, &end, 10);
  if (end == begin || *end != 0) bad_value(name, text, "is not a whole number.");
  if (errno == ERANGE || v < low || v > high)
    bad_value(name, text, "is out of range (" + std::to_string(low) + " to " + std::to_string(high) + ").");
  return v;
}

// A colour as an identifier (clRed), #RRGGBB, or a number as stored (0x00BBGGRR or system).
int64_t parse_colour(const std::string& name, const std::string& text) {
  int64_t value = 0;
  if (IdentToColor(text, &value)) return value;
  if (text.size() == 7 && text[0] == '#') {
    char* end = nullptr;
    const unsigned long rgb = std::strtoul(text.c_str() + 1, &end, 16);
    if (*end == 0) return int64_t(RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF));
  }
  if (!text.empty() && (std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '-'))
    return parse_integer(name, text, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
  bad_value(name, text, "is not a colour (a name such as clRed, or #RRGGBB).");
}

int64_t index_of(const std::string& name, std::span<const char* const> names, const std::string& text) {
  for (size_t i = 0; i < names.size(); ++i)
    if (text == names[i]) return static_cast<int64_t>(i);
  bad_value(name, text, "is not one of the choices.");
}

TValue parse_value(const std::string& name, const TTypeInfo* type, const std::string& text) {
  switch (type->Kind) {
    case TTypeKind::Integer: {
      if (is_colour(type)) return parse_colour(name, text);
      int64_t ident_value = 0;
      if (type->FromIdent && type->FromIdent(text, &ident_value)) return ident_value;
      int64_t low, high;
      integer_range(type, &low, &high);
      return parse_integer(name, text, low, high);
    }
    case TTypeKind::Enumeration: return index_of(name, type->Names, text);
    case TTypeKind::Set: {
      uint64_t bits = 0;
      std::stringstream items(text);
      for (std::string item; std::getline(items, item, ',');) {
        if (item.empty()) continue;
        bits |= uint64_t{1} << index_of(name, type->Element->Names, item);
      }
      return static_cast<int64_t>(bits);
    }
    case TTypeKind::Float: {
      const char* begin = text.c_str();
      char* end = nullptr;
      const double v = std::strtod(begin, &end);
      if (end == begin || *end != 0) bad_value(name, text, "is not a number.");
      const double limit = type->Size == 4 ? double(std::numeric_limits<float>::max()) : 1e300;
      if (!std::isfinite(v) || std::fabs(v) > limit) bad_value(name, text, "is out of range.");
      return v;
    }
    case TTypeKind::String: return UnicodeString(text);
    default: bad_value(name, text, "cannot be set from the page.");
  }
}

}  // namespace

// ---- What the page calls -----------------------------------------------------------------

std::string PropertyTable() {
  std::string out = "[";
  describe(button, "", out);
  return out + "]";
}

std::string ColourNames() {
  std::string out = "[";
  GetColorValues([&out](std::string_view ident) {
    int64_t value = 0;
    IdentToColor(ident, &value);
    if (out.size() > 1) out += ",";
    out += "{\"ident\":" + json_string(ident) + ",\"rgb\":" + colour_json(value) + "}";
  });
  return out + "]";
}

std::string SetProperty(std::string name, std::string text) {
  return transaction([&] {
    auto [object, prop] = resolve(name);
    const TValue value = parse_value(name, prop->Type, text);
    if (object == button && (name == "Width" || name == "Height") &&
        std::get<int64_t>(value) > kLargestSide)
      bad_value(name, text, "is larger than the page shows (" + std::to_string(kLargestSide) + " pixels).");
    prop->Set(object, value);
  });
}

// `bytes` is a file the user picked: a BMP becomes the picture, anything else is refused.
std::string SetPicture(std::string name, std::string bytes) {
  return transaction([&] {
    auto [object, prop] = resolve(name);
    if (bytes.empty()) {
      prop->Set(object, static_cast<TObject*>(nullptr));
      return;
    }
    if (bytes.size() < 2 || bytes[0] != 'B' || bytes[1] != 'M')
      throw Exception(u"The file is not a BMP picture (it does not start with \"BM\").");
    TMemoryStream stream(std::vector<uint8_t>(bytes.begin(), bytes.end()));
    TBitmap bitmap;
    bitmap.LoadFromStream(stream);
    prop->Set(object, static_cast<TObject*>(&bitmap));
  });
}

std::string FormText() {
  try {
    return stored_text();
  } catch (const Exception& e) {
    return "// The form cannot be stored: " + e.Message.ToUtf8();
  }
}

std::string LoadForm(std::string stored) {
  try {
    replace_form(stored);
    return "";
  } catch (const Exception& e) {
    return "This form cannot be loaded: " + e.Message.ToUtf8();
  } catch (const std::exception& e) {
    return std::string("This form cannot be loaded: ") + e.what();
  }
}

int Clicks() { return clicks; }

double LastPaintMilliseconds() { return last_paint_ms; }

EMSCRIPTEN_BINDINGS(playground) {
  emscripten::function("propertyTable", &PropertyTable);
  emscripten::function("colourNames", &ColourNames);
  emscripten::function("setProperty", &SetProperty);
  emscripten::function("setPicture", &SetPicture);
  emscripten::function("formText", &FormText);
  emscripten::function("loadForm", &LoadForm);
  emscripten::function("clicks", &Clicks);
  emscripten::function("lastPaintMilliseconds", &LastPaintMilliseconds);
}

namespace {

// When the button's paint is the only one waiting, it runs first and under the clock: the
// page shows how long its last paint took. Showing the pixels in the canvas comes after, with
// the rest of the messages.
void handle_messages() {
  if (button && button->HandleAllocated() && GetUpdateRect(button->Handle, nullptr, FALSE) &&
      !GetUpdateRect(form->Handle, nullptr, FALSE)) {
    const double start = emscripten_get_now();
    UpdateWindow(button->Handle);
    last_paint_ms = emscripten_get_now() - start;
  }
  Application->ProcessMessages();
}

}  // namespace

int main() {
  Ufmbtn::Register();
  std::ifstream file("/forms/Playground.dfm", std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  const std::string failure = LoadForm(text.str());
  if (!failure.empty()) {
    std::fprintf(stderr, "playground: %s\n", failure.c_str());
    return 1;
  }
  // The page's frames run the message loop: a browser cannot block in one.
  emscripten_set_main_loop(handle_messages, 0, false);
  return 0;
}
