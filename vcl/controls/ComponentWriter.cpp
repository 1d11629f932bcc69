// Writing a component tree as a binary form. The default-value rule lives here: a property
// is stored only when its value says something a freshly created object would not.
#include <string>

#include "Filer.h"

namespace {

// Walks the tree depth first and writes it in the order FormLoader reads it. Property names and
// values go straight to the stream, so each decision to leave something out comes before its name
// is written.
class FormSaver {
 public:
  FormSaver(TStream& stream, TComponent* root) : writer_(stream), root_(root) {}

  void Save() {
    writer_.WriteSignature();
    WriteObject(root_);
  }

 private:
  void WriteObject(TComponent* component);
  void WriteProperties(TPersistent* instance, const std::string& prefix);
  void WriteProperty(TPersistent* instance, const TPropInfo& prop, const std::string& prefix);

  TWriter writer_;
  TComponent* root_;
};

void FormSaver::WriteObject(TComponent* component) {
  writer_.WriteClassName(component->ClassName().ToUtf8());
  writer_.WriteStr(component->Name.Get().ToUtf8());
  WriteProperties(component, "");
  // Both list ends are written even when the lists are empty, because the reader expects both.
  writer_.WriteListEnd();
  // The order in which GetChildren reports the children is the order in which they are created on
  // loading.
  component->GetChildren([this](TComponent* child) { WriteObject(child); }, root_);
  writer_.WriteListEnd();
}

void FormSaver::WriteProperties(TPersistent* instance, const std::string& prefix) {
  for (const TPropInfo* prop : GetPropList(instance->ClassInfo())) {
    // The name travels in the object header; read-only values cannot be loaded back.
    if (!prop->Set || (prefix.empty() && std::string_view(prop->Name) == "Name")) continue;
    WriteProperty(instance, *prop, prefix);
  }
  writer_.WriteDefinedProperties(instance, prefix);
}

// Writes the name and value, or nothing at all. A name without a value would make the reader take
// the next name for the value.
void FormSaver::WriteProperty(TPersistent* instance, const TPropInfo& prop, const std::string& prefix) {
  const TTypeInfo& type = *prop.Type;
  TValue value = prop.Get(instance);
  std::string name = prefix + prop.Name;
  switch (type.Kind) {
    case TTypeKind::Integer:
    case TTypeKind::Enumeration:
    case TTypeKind::Set: {
      int64_t v = std::get<int64_t>(value);
      // A property without a Default is stored whatever its value: Left is written even at 0,
      // while a Cursor of crDefault is not.
      if (prop.Default && *prop.Default == v) return;
      writer_.WriteStr(name);
      if (type.Kind == TTypeKind::Set) {
        std::vector<std::string> elements;
        for (size_t bit = 0; bit < 64; ++bit) {
          if (!((uint64_t(v) >> bit) & 1)) continue;
          // The reader finds elements by name only, so a bit without one could not be loaded back.
          if (bit >= type.Element->Names.size()) throw EWriteError(name + ": set holds an element without a name");
          elements.push_back(type.Element->Names[bit]);
        }
        return writer_.WriteSet(elements);
      }
      if (type.Kind == TTypeKind::Enumeration) {
        if (v < 0 || uint64_t(v) >= type.Names.size()) throw EWriteError(name + ": value without a name");
        return writer_.WriteIdent(type.Names[v]);
      }
      std::string_view ident;
      // Values without an identifier fall back to the plain number, which the reader accepts as
      // well.
      if (type.ToIdent && type.ToIdent(v, &ident)) return writer_.WriteIdent(ident);
      return writer_.WriteInteger(v);
    }
    case TTypeKind::Float: {
      double v = std::get<double>(value);
      // Floats are left out at zero; their Default is not consulted.
      if (v == 0) return;
      writer_.WriteStr(name);
      if (type.Size == 4) return writer_.WriteSingle(static_cast<float>(v));
      return writer_.WriteFloatOfDouble(v);
    }
    case TTypeKind::String: {
      const UnicodeString& v = std::get<UnicodeString>(value);
      if (v.IsEmpty()) return;
      writer_.WriteStr(name);
      return writer_.WriteString(v);
    }
    case TTypeKind::Class: {
      TObject* object = std::get<TObject*>(value);
      if (!object) return;
      if (type.Class().InheritsFrom(TComponent::StaticClassInfo())) {
        UnicodeString target = dynamic_cast<TComponent*>(object)->Name;
        if (target.IsEmpty()) return;  // an unnamed component cannot be found again
        writer_.WriteStr(name);
        return writer_.WriteIdent(target.ToUtf8());
      }
      // The object itself leaves no entry. Its properties are written under longer names, such as
      // Font.Height, which ReadProperty takes apart at the dots.
      if (auto* sub = dynamic_cast<TPersistent*>(object)) WriteProperties(sub, name + ".");
      return;
    }
    case TTypeKind::Method: {
      const TEventValue& v = std::get<TEventValue>(value);
      // Only handlers on the root are stored, because the reader looks methods up there and
      // nowhere else.
      if (!v.Assigned || !v.Method || v.Target != root_) return;
      writer_.WriteStr(name);
      return writer_.WriteIdent(v.Method->Name);
    }
  }
}

}  // namespace

void WriteComponent(TStream& stream, TComponent* root) { FormSaver(stream, root).Save(); }
