/*
 * Turns the published properties of the selected objects into rows of text, and typed text back
 * into property values. InspectorRows writes the whole form to text once to look up the Stored
 * flags, collects a map of rows per object and keeps what the maps share. SetPropertyText goes the
 * other way: it walks a dotted path to the owner of the property, parses the text by the kind of
 * the property's type and calls the setter. Parsing throws before the setter runs, so text that
 * does not fit leaves the property alone. Nothing is kept between calls.
 */
#include "DesignInspector.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <map>
#include <set>

#include "Filer.h"
#include "FormText.h"
#include "Graphics.h"
#include "Streams.h"

namespace {

// Colours have the Integer kind too and are told apart by the address of their type info, so this
// test has to come before a value is treated as a plain number.
bool IsColour(const TTypeInfo* type) { return type == TTypeInfoOf<TColor>::Get(); }

// Integer properties hold what their width and signedness allow.
void IntegerRange(const TTypeInfo* type, int64_t* low, int64_t* high) {
  // Signedness is read from the type's name; a type with another name gets a signed range. A Byte
  // of size 1 gives 0 to 255, a signed type of size 2 gives -32768 to 32767.
  const bool is_unsigned = std::strcmp(type->Name, "Byte") == 0 || std::strcmp(type->Name, "Word") == 0;
  const int bits = std::min(type->Size, 8) * 8;
  // 64 bits are handled apart because shifting a 64-bit one by 64 places is undefined.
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

// Marked noreturn so that functions with a result can end in a call to it.
[[noreturn]] void BadValue(const std::string& name, const std::string& text, const std::string& why) {
  throw Exception(name + ": \"" + text + "\" " + why);
}

// Takes the whole text or refuses it: "$1F" gives 31, while "12a" stops at the "a" and is refused.
int64_t ParseInteger(const std::string& name, const std::string& text, int64_t low, int64_t high) {
  const char* begin = text.c_str();
  char* end = nullptr;
  errno = 0;
  // A lone "$" is not treated as hex; it goes to the decimal branch, which finds no digits and
  // refuses it.
  const bool hex = text.size() > 1 && text[0] == '$';
  const long long v = hex ? static_cast<long long>(std::strtoull(begin + 1, &end, 16)) : std::strtoll(begin, &end, 10);
  // An end pointer that has not moved means no digits were read. In hex the reading starts one
  // character later, so the comparison shifts by one.
  if (end == begin + (hex ? 1 : 0) || *end != 0) BadValue(name, text, "is not a whole number.");
  // On overflow strtoll returns the nearest limit, which would pass the check against a full
  // 64-bit range; only errno, cleared above, reveals it.
  if (errno == ERANGE || v < low || v > high)
    BadValue(name, text, "is out of range (" + std::to_string(low) + " to " + std::to_string(high) + ").");
  return v;
}

// A colour as an identifier (clRed), #RRGGBB, $hex or a decimal number as stored.
int64_t ParseColour(const std::string& name, const std::string& text) {
  int64_t value = 0;
  // Names are tried first, then the # form, then plain numbers.
  if (IdentToColor(text, &value)) return value;
  if (text.size() == 7 && text[0] == '#' && std::all_of(text.begin() + 1, text.end(), ::isxdigit)) {
    const unsigned long rgb = std::strtoul(text.c_str() + 1, nullptr, 16);
    // RGB puts red in the lowest byte, so the digits cannot be used as one number: #FF8000 becomes
    // 0x0080FF.
    return int64_t(RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF));
  }
  // Only text that starts like a number goes on to ParseInteger; other text gets the message about
  // colours below.
  if (!text.empty() && (std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '-' || text[0] == '$')) {
    // The range spans both signed and unsigned 32-bit numbers, so one colour can be typed either
    // way: $FF000005 and -16777211 both end as -16777211 after the casts.
    const int64_t v = ParseInteger(name, text, std::numeric_limits<int32_t>::min(), std::numeric_limits<uint32_t>::max());
    return static_cast<int32_t>(static_cast<uint32_t>(v));
  }
  BadValue(name, text, "is not a colour (a name such as clRed, #RRGGBB or a number).");
}

// The position in the list is the stored ordinal. The comparison is exact, including case.
int64_t IndexOf(const std::string& name, std::span<const char* const> names, const std::string& text) {
  for (size_t i = 0; i < names.size(); ++i)
    if (text == names[i]) return static_cast<int64_t>(i);
  BadValue(name, text, "is not one of the choices.");
}

std::string Trim(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t");
  // Blank text has to return here, since substr with npos as its start would throw.
  if (a == std::string::npos) return "";
  return s.substr(a, s.find_last_not_of(" \t") - a + 1);
}

// Each kind returns the TValue alternative that CollectRows reads for it: int64_t for integers,
// enumerations and sets, double, UnicodeString or TObject pointer for the rest.
TValue ParseValue(const std::string& name, const TPropInfo& prop, const std::string& text, TComponent* root) {
  const TTypeInfo* type = prop.Type;
  switch (type->Kind) {
    case TTypeKind::Integer: {
      if (IsColour(type)) return ParseColour(name, text);
      int64_t ident_value = 0;
      // A type's own identifiers win over digits, which matches the rows, where a value with an
      // identifier is shown by it.
      if (type->FromIdent && type->FromIdent(text, &ident_value)) return ident_value;
      int64_t low, high;
      IntegerRange(type, &low, &high);
      return ParseInteger(name, text, low, high);
    }
    case TTypeKind::Enumeration: return IndexOf(name, type->Names, text);
    case TTypeKind::Set: {
      std::string inner = Trim(text);
      // The brackets are optional, but are removed only as a pair.
      if (!inner.empty() && inner.front() == '[' && inner.back() == ']') inner = inner.substr(1, inner.size() - 2);
      uint64_t bits = 0;
      size_t start = 0;
      // The bound includes the end so that the last item is read. For "a, b" the items start at 0
      // and 2, then start becomes 5, past the size of 4. Empty text makes one round with an empty
      // item, giving the empty set.
      while (start <= inner.size()) {
        size_t comma = inner.find(',', start);
        if (comma == std::string::npos) comma = inner.size();
        const std::string item = Trim(inner.substr(start, comma - start));
        // Items are joined with OR, so naming one twice changes nothing.
        if (!item.empty()) bits |= uint64_t{1} << IndexOf(name, type->Element->Names, item);
        start = comma + 1;
      }
      return static_cast<int64_t>(bits);
    }
    case TTypeKind::Float: {
      const char* begin = text.c_str();
      char* end = nullptr;
      const double v = std::strtod(begin, &end);
      if (end == begin || *end != 0) BadValue(name, text, "is not a number.");
      // A value for a 4-byte property has to fit a float: 1e39 is refused there but accepted for a
      // double.
      const double limit = type->Size == 4 ? double(std::numeric_limits<float>::max()) : 1e300;
      // strtod also reads "inf" and "nan"; isfinite turns them away.
      if (!std::isfinite(v) || std::fabs(v) > limit) BadValue(name, text, "is out of range.");
      return v;
    }
    case TTypeKind::String: return UnicodeString(text);
    case TTypeKind::Class: {
      const TClassInfo& cls = type->Class();
      // Only references to components have a text form; groups are edited through their members
      // and pictures by other means.
      if (!cls.InheritsFrom(TComponent::StaticClassInfo())) BadValue(name, text, "cannot be set as text.");
      // Empty text clears the reference, matching the empty entry in the row's choices.
      if (text.empty()) return static_cast<TObject*>(nullptr);
      TComponent* target = root ? root->FindComponent(UnicodeString(text)) : nullptr;
      // The found component must also be of the property's class or derived from it; without a
      // root no name can be found.
      if (!target || !target->ClassInfo().InheritsFrom(cls)) BadValue(name, text, "is not a component of the form that fits.");
      return static_cast<TObject*>(target);
    }
    case TTypeKind::Method: BadValue(name, text, "is an event: name its handler on the Events tab.");
  }
  BadValue(name, text, "cannot be set.");
}

// Writes the shortest digits that read back as the same number. A 4-byte value is narrowed first,
// otherwise 0.1 stored as a float would show as 0.10000000149011612.
std::string FloatText(double v, int size) {
  char digits[40];
  auto end = size == 4 ? std::to_chars(digits, digits + sizeof digits, static_cast<float>(v)).ptr
                       : std::to_chars(digits, digits + sizeof digits, v).ptr;
  return std::string(digits, end);
}

std::string ColourText(int64_t v) {
  std::string_view ident;
  if (ColorToIdent(v, &ident)) return std::string(ident);
  char hex[16];
  // A colour without a name is written as eight hex digits, a form ParseColour reads back:
  // 0x123456 gives $00123456. Going through uint32_t keeps a negative value at eight digits.
  std::snprintf(hex, sizeof hex, "$%08X", static_cast<unsigned>(static_cast<uint32_t>(v)));
  return hex;
}

std::vector<std::string> Names(std::span<const char* const> names) { return {names.begin(), names.end()}; }

// The names of the properties the stored form holds for `object`: the lines of its object
// in the form text, "Font.Color" for members.
std::set<std::string> StoredNames(const std::string& form_text, TComponent* root, TComponent* object) {
  std::set<std::string> names;
  // The colon is part of the header so that Button1 does not match the line of Button10.
  const std::string header = object == root ? "" : "  object " + object->Name.Get().ToUtf8() + ":";
  const std::string indent = object == root ? "  " : "    ";
  // For the form itself reading starts at once; its own header line has no indent and fails the
  // indent test below.
  bool inside = object == root;
  size_t start = 0;
  while (start < form_text.size()) {
    size_t end = form_text.find('\n', start);
    if (end == std::string::npos) end = form_text.size();
    const std::string line = form_text.substr(start, end - start);
    start = end + 1;
    if (!inside) {
      inside = !header.empty() && line.compare(0, header.size(), header) == 0;
      continue;
    }
    if (line.compare(0, indent.size(), indent) != 0 || line.size() == indent.size() || line[indent.size()] == ' ')
      continue;
    const std::string rest = line.substr(indent.size());
    if (rest.compare(0, 7, "object ") == 0 || rest == "end") {
      if (object != root) break;
      if (rest.compare(0, 7, "object ") == 0) break;  // the form's own lines come first
      continue;
    }
    // What stands before " =" is the name, so "Font.Color = clRed" yields Font.Color.
    const size_t eq = rest.find(" =");
    if (eq != std::string::npos) names.insert(rest.substr(0, eq));
  }
  return names;
}

bool IsStored(const std::set<std::string>& stored, const std::string& name) {
  // A group counts as stored when one of its members is. The dot sorts before letters and digits,
  // so the first entry not below "Font" is Font itself or a member such as Font.Color; a stored
  // FontSize does not match.
  auto it = stored.lower_bound(name);
  return it != stored.end() && (*it == name || it->compare(0, name.size() + 1, name + ".") == 0);
}

// The rows of one object, by name; `prefix` names the group it belongs to.
void CollectRows(TObject* object, const std::string& prefix, bool events, TComponent* root, bool several,
                 const std::set<std::string>& stored, std::map<std::string, std::pair<TInspectorRow, const TTypeInfo*>>& rows) {
  for (const TPropInfo* prop : GetPropList(object->ClassInfo())) {
    const TTypeInfo* type = prop->Type;
    const std::string name = prefix + prop->Name;
    // Properties without a setter get no row, as text could not be set back.
    if (!prop->Set || (several && name == "Name")) continue;
    // With events wanted, class properties are passed over as well, so held objects such as a font
    // are not searched for events.
    if ((type->Kind == TTypeKind::Method) != events) continue;
    const TValue value = prop->Get(object);
    TInspectorRow row{name, TEditorKind::String, type->Name, "", false, IsStored(stored, name), {}};
    switch (type->Kind) {
      case TTypeKind::Integer: {
        const int64_t v = std::get<int64_t>(value);
        std::string_view ident;
        if (IsColour(type)) {
          row.Editor = TEditorKind::Colour;
          row.Value = ColourText(v);
          GetColorValues([&row](std::string_view n) { row.Choices.emplace_back(n); });
        } else {
          row.Editor = TEditorKind::Integer;
          row.Value = type->ToIdent && type->ToIdent(v, &ident) ? std::string(ident) : std::to_string(v);
        }
        break;
      }
      case TTypeKind::Enumeration: {
        const int64_t v = std::get<int64_t>(value);
        // Boolean is an enumeration by kind and is picked out by name to get its own editor.
        row.Editor = std::strcmp(type->Name, "Boolean") == 0 ? TEditorKind::Boolean : TEditorKind::Enumeration;
        // A value outside the names is shown as a number, which keeps the index within the list.
        row.Value = v >= 0 && v < int64_t(type->Names.size()) ? type->Names[size_t(v)] : std::to_string(v);
        row.Choices = Names(type->Names);
        break;
      }
      case TTypeKind::Set: {
        const uint64_t bits = static_cast<uint64_t>(std::get<int64_t>(value));
        row.Editor = TEditorKind::Set;
        row.Value = "[";
        // The value has 64 bits, and a shift by more than 63 would be undefined.
        for (size_t i = 0; i < type->Element->Names.size() && i < 64; ++i) {
          if (!((bits >> i) & 1)) continue;
          // A length above one means that an item already follows the bracket.
          if (row.Value.size() > 1) row.Value += ",";
          row.Value += type->Element->Names[i];
        }
        row.Value += "]";
        row.Choices = Names(type->Element->Names);
        break;
      }
      case TTypeKind::Float:
        row.Editor = TEditorKind::Float;
        row.Value = FloatText(std::get<double>(value), type->Size);
        break;
      case TTypeKind::String:
        row.Editor = TEditorKind::String;
        row.Value = std::get<UnicodeString>(value).ToUtf8();
        break;
      case TTypeKind::Class: {
        const TClassInfo& cls = type->Class();
        TObject* held = std::get<TObject*>(value);
        row.Type = cls.Name;
        // Components are tested first, then graphics; another class is taken as a group of
        // members.
        if (cls.InheritsFrom(TComponent::StaticClassInfo())) {
          row.Editor = TEditorKind::Component;
          row.Value = held ? dynamic_cast<TComponent*>(held)->Name.Get().ToUtf8() : "";
          // The empty entry lets the reference be cleared.
          row.Choices.push_back("");
          for (int i = 0; root && i < root->ComponentCount(); ++i)
            if (root->Components(i)->ClassInfo().InheritsFrom(cls))
              row.Choices.push_back(root->Components(i)->Name.Get().ToUtf8());
        } else if (cls.InheritsFrom(TGraphic::StaticClassInfo())) {
          auto* graphic = dynamic_cast<TGraphic*>(held);
          row.Editor = TEditorKind::Picture;
          row.Value = !graphic || graphic->Empty ? "(None)"
                                                 : "(" + std::string(held->ClassInfo().Name) + " " +
                                                       std::to_string(int(graphic->Width)) + " x " +
                                                       std::to_string(int(graphic->Height)) + ")";
        } else {
          // This continue skips the emplace below, so a group holding no object has no row.
          if (!held) continue;
          row.Editor = TEditorKind::Group;
          row.Value = "(" + std::string(held->ClassInfo().Name) + ")";
          // Members join the same map under the longer prefix: Color inside Font becomes
          // Font.Color, the name ResolveProperty takes apart again.
          CollectRows(held, name + ".", events, root, several, stored, rows);
        }
        break;
      }
      case TTypeKind::Method: {
        const TEventValue& v = std::get<TEventValue>(value);
        row.Editor = TEditorKind::Event;
        row.Value = v.Assigned && v.Method ? v.Method->Name : "";
        break;
      }
    }
    // The type goes along with the row so that InspectorRows can compare it between objects.
    rows.emplace(name, std::make_pair(std::move(row), type));
  }
}

bool LessIgnoringCase(const std::string& a, const std::string& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    // The casts matter because tolower is undefined for negative char values, which bytes of UTF-8
    // text can be.
    return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
  });
}

}  // namespace

std::vector<TInspectorRow> InspectorRows(TComponent* root, const std::vector<TPersistent*>& objects, bool events) {
  if (objects.empty()) return {};
  TMemoryStream stream;
  WriteComponent(stream, root);
  const std::string form_text = ObjectBinaryToText(stream.Bytes());
  const bool several = objects.size() > 1;

  std::map<std::string, std::pair<TInspectorRow, const TTypeInfo*>> shared;
  for (size_t i = 0; i < objects.size(); ++i) {
    auto* component = dynamic_cast<TComponent*>(objects[i]);
    // An object that is not a component has no lines of its own in the form text, so its rows are
    // not marked as stored.
    const std::set<std::string> stored = component ? StoredNames(form_text, root, component) : std::set<std::string>{};
    std::map<std::string, std::pair<TInspectorRow, const TTypeInfo*>> rows;
    CollectRows(objects[i], "", events, root, several, stored, rows);
    if (i == 0) {
      shared = std::move(rows);
      continue;
    }
    // Only what all of them publish, with the same type; differing values are shown as mixed.
    for (auto it = shared.begin(); it != shared.end();) {
      auto other = rows.find(it->first);
      if (other == rows.end() || other->second.second != it->second.second) {
        // Erasing ends the iterator's life, so the loop goes on from the one erase returns.
        it = shared.erase(it);
        continue;
      }
      TInspectorRow& row = it->second.first;
      // The row still holds the first object's text, and later objects are compared with that.
      // Values a, b, a therefore stay mixed.
      if (row.Value != other->second.first.Value) row.Mixed = true;
      // One object with a stored value is enough to mark the shared row.
      row.Stored = row.Stored || other->second.first.Stored;
      ++it;
    }
  }

  std::vector<TInspectorRow> out;
  for (auto& [name, entry] : shared) {
    // Cleared only after all comparisons are done, since they need the first object's text.
    if (entry.first.Mixed) entry.first.Value.clear();
    out.push_back(std::move(entry.first));
  }
  // Alphabetical by the group or property name, a group's members right after the group.
  std::sort(out.begin(), out.end(), [](const TInspectorRow& a, const TInspectorRow& b) {
    // "Font" is a prefix of "Font.Color" and so comes first, and the dot keeps the members ahead
    // of a name such as FontSize.
    return LessIgnoringCase(a.Name, b.Name);
  });
  return out;
}

std::pair<TObject*, const TPropInfo*> ResolveProperty(TObject* object, const std::string& path) {
  size_t start = 0;
  for (;;) {
    const size_t dot = path.find('.', start);
    const std::string part = path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
    // A null object, left by an empty reference or by a step through a plain value, ends in the
    // same exception as an unknown name.
    const TPropInfo* prop = object ? GetPropInfo(object->ClassInfo(), part) : nullptr;
    if (!prop) throw Exception("There is no property " + path + " here.");
    if (dot == std::string::npos) return {object, prop};
    const TValue held = prop->Get(object);
    // get_if gives null when the property holds no object, so a path such as Width.X fails in the
    // next round.
    const auto* held_object = std::get_if<TObject*>(&held);
    object = held_object ? *held_object : nullptr;
    start = dot + 1;
  }
}

void SetPropertyText(TObject* object, const std::string& path, const std::string& text, TComponent* root) {
  auto [owner, prop] = ResolveProperty(object, path);
  if (!prop->Set) throw Exception("Property " + path + " is read-only.");
  // The owner can be an object held by the one passed in: for Font.Color the setter is called on
  // the font. References are still looked up on root.
  prop->Set(owner, ParseValue(path, *prop, text, root));
}
