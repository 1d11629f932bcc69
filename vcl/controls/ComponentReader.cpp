// Reading a binary form into an existing root component.
#include <string>

#include "Filer.h"

namespace {

bool IsIntegerTag(TValueType type) { return type == vaInt8 || type == vaInt16 || type == vaInt32 || type == vaInt64; }

bool IsStringTag(TValueType type) {
  return type == vaString || type == vaLString || type == vaWString || type == vaUTF8String;
}

// Whether `value` fits a `size`-byte integer, signed or unsigned.
bool FitsInteger(int64_t value, int size) {
  // Any int64_t fits 8 bytes, and the shift below would be undefined for 64 bits.
  if (size >= 8) return true;
  int64_t span = int64_t(1) << (8 * size);
  // Accepts the signed and the unsigned reading together: for 1 byte, span is 256 and -128 to 255
  // passes.
  return value >= -span / 2 && value < span;
}

// Exact, case-sensitive match. The index is the element's ordinal value, and -1 means there is no
// such name.
int IndexOf(std::span<const char* const> names, std::string_view name) {
  for (size_t i = 0; i < names.size(); ++i)
    if (name == names[i]) return static_cast<int>(i);
  return -1;
}

// A component reference read before the component it names may exist.
struct Fixup {
  TObject* instance;
  // Kept after ReadPropValue returns, so the property tables must live at least until
  // ResolveFixups.
  const TPropInfo* prop;
  std::string name;
  std::string path;
  // Together with `path` this lets a failed lookup be reported at the property, although the
  // reader has long moved on by then.
  int64_t offset;
};

// Loads one form, once. Load checks the header, then ReadObjectBody and ReadChild call each other
// down the tree while ReadProperty sets values. References to components wait in fixups_ until all
// objects exist, and only then does Loaded run.
class FormLoader {
 public:
  FormLoader(TStream& stream, TComponent* root) : reader_(stream), root_(root) {}
  void Load();

 private:
  void ReadObjectBody(TComponent* instance, const std::string& path, int depth);
  void ReadChild(TComponent* parent, const std::string& parentPath, int depth);
  void ReadProperty(TComponent* instance, const std::string& objectPath);
  void ReadPropValue(TObject* instance, const TPropInfo& prop, const std::string& path, int64_t offset);
  TPersistent* SubObject(TPersistent* instance, std::string_view name);
  void ResolveFixups();
  // Frees what this read created and clears the loading state of everything it touched.
  void Abandon();

  TReader reader_;
  TComponent* root_;
  std::vector<TComponent*> loaded_;   // root first, then in the order read
  std::vector<TComponent*> created_;  // the ones this read made, freed again on failure
  std::vector<Fixup> fixups_;
};

// An error of the object or property at `path`, whose stored form starts at `offset`.
EReadError ErrorIn(const std::string& path, int64_t offset, const std::string& reason) {
  return EReadError("Error reading " + path + " (byte " + std::to_string(offset) + "): " + reason, reason, 0, 0, path,
                    offset);
}

// A reader's error inside the property at `path`: its place in the stream stays the reader's.
EReadError ErrorIn(const std::string& path, const EReadError& inner) {
  return EReadError("Error reading " + path + ": " + inner.Message.ToUtf8(), inner.Reason, 0, 0, path, inner.ByteOffset);
}

// Reads the root's header, its body and all children, then resolves references. The root must
// exist already; its children are created or, when inherited, found.
void FormLoader::Load() {
  reader_.ReadSignature();
  TFilerFlags flags;
  int childPos = 0;
  reader_.ReadPrefix(flags, childPos);
  int64_t offset = reader_.Position();
  std::string className = reader_.ReadStr();
  std::string name = reader_.ReadStr();
  std::string rootClass = root_->ClassName().ToUtf8();
  // The class must match exactly; a stream for a base or derived class is refused before the root
  // is touched.
  if (className != rootClass)
    throw ErrorIn(name, offset, "stream holds a " + className + ", not a " + rootClass);

  // Entered before anything in the try block can throw, so that Abandon clears the root's flags
  // too.
  loaded_.push_back(root_);
  root_->ComponentState << csLoading << csReading;
  std::string path = name.empty() ? className : name;
  try {
    if (!name.empty() && root_->Name.Get().ToUtf8() != name) root_->Name = UnicodeString(name);
    ReadObjectBody(root_, path, 0);
    ResolveFixups();
  } catch (const EReadError&) {
    // Handled ahead of the general case below, so that an error that already carries its place is
    // not wrapped again.
    Abandon();
    throw;
  } catch (const Exception& e) {
    Abandon();
    throw ErrorIn(path, offset, e.Message.ToUtf8());
  } catch (...) {
    Abandon();
    throw;
  }
  // csReading goes from all objects before the first Loaded runs, so a Loaded that looks at
  // another component finds it fully read. csLoading is left alone here.
  for (TComponent* c : loaded_) c->ComponentState >> csReading;
  for (TComponent* c : loaded_) c->Loaded();
}

void FormLoader::Abandon() {
  // The flags come first: loaded_ also lists created components, and its pointers to them dangle
  // after the deletes.
  for (TComponent* c : loaded_) c->ComponentState >> csLoading >> csReading;
  // Newest first, so a child goes before the parent that was created ahead of it. A component that
  // failed while being named or parented is in created_ only.
  for (auto it = created_.rbegin(); it != created_.rend(); ++it) delete *it;
}

// An object body is two lists, properties and then child objects, each with its own end marker.
// FormSaver::WriteObject writes the same shape.
void FormLoader::ReadObjectBody(TComponent* instance, const std::string& path, int depth) {
  while (!reader_.EndOfList()) ReadProperty(instance, path);
  reader_.ReadListEnd();
  while (!reader_.EndOfList()) {
    // Each level recurses on the stack, so the stream must not choose the depth. The root's body
    // is depth 0, which allows kMaxFormNesting levels of children below it.
    if (depth >= kMaxFormNesting) reader_.Error("Objects nested too deeply in " + path);
    ReadChild(instance, path, depth + 1);
  }
  reader_.ReadListEnd();
}

void FormLoader::ReadChild(TComponent* parent, const std::string& parentPath, int depth) {
  int64_t offset = reader_.Position();
  TFilerFlags flags;
  int childPos = 0;
  reader_.ReadPrefix(flags, childPos);
  std::string className = reader_.ReadStr();
  std::string name = reader_.ReadStr();
  std::string path = parentPath + "." + (name.empty() ? className : name);
  if (flags.Contains(ffInline)) throw ErrorIn(path, offset, "inline objects are not supported");

  TComponent* child = nullptr;
  if (flags.Contains(ffInherited)) {
    // Looked up among the root's components and not under `parent`. It is not added to created_,
    // because a failed read must not free a component that existed before.
    child = root_->FindComponent(UnicodeString(name));
    if (!child || child->ClassName().ToUtf8() != className)
      throw ErrorIn(path, offset, "no inherited " + className + " named " + name);
    child->ComponentState << csLoading << csReading;
  } else {
    const TClassInfo* cls = FindClass(className);
    // A class that is known but has no Create, such as TControl, is refused in the same way.
    if (!cls || !cls->Create) throw ErrorIn(path, offset, "class " + className + " not found");
    try {
      // The root owns components of every level; nesting is expressed only by the parent set
      // below.
      child = cls->Create(root_);
      // Recorded at once, so that a failure in the next lines still frees it.
      created_.push_back(child);
      // Set before the name and the parent, so that code run by those setters already sees a
      // component being loaded.
      child->ComponentState << csLoading << csReading;
      if (!name.empty()) child->Name = UnicodeString(name);
      child->SetParentComponent(parent);
    } catch (const Exception& e) {
      throw ErrorIn(path, offset, e.Message.ToUtf8());
    }
  }
  // Entered before its body is read, which keeps parents ahead of their children in loaded_.
  loaded_.push_back(child);
  ReadObjectBody(child, path, depth);
}

// The published sub-object `name` of `instance` (Font in Font.Height).
TPersistent* FormLoader::SubObject(TPersistent* instance, std::string_view name) {
  const TPropInfo* prop = GetPropInfo(instance->ClassInfo(), name);
  if (!prop) reader_.Error("Property " + std::string(name) + " does not exist");
  // A property of a component type is a reference stored by name. Following it would let one
  // object's properties change another component.
  if (prop->Type->Kind != TTypeKind::Class || prop->Type->Class().InheritsFrom(TComponent::StaticClassInfo()))
    reader_.Error("Property " + std::string(name) + " does not hold a stored object");
  // A null pointer passes through the cast as null and is reported below.
  auto* object = dynamic_cast<TPersistent*>(std::get<TObject*>(prop->Get(instance)));
  if (!object) reader_.Error("Property " + std::string(name) + " holds no object");
  return object;
}

void FormLoader::ReadProperty(TComponent* instance, const std::string& objectPath) {
  int64_t offset = reader_.Position();
  std::string name = reader_.ReadStr();
  std::string path = objectPath + "." + name;
  try {
    TPersistent* target = instance;
    std::string_view rest = name;
    // For Font.Height one pass makes target the Font object and leaves "Height" in rest; a name
    // without a dot skips the loop.
    for (size_t dot = rest.find('.'); dot != std::string_view::npos; dot = rest.find('.')) {
      target = SubObject(target, rest.substr(0, dot));
      rest.remove_prefix(dot + 1);
    }
    const TPropInfo* prop = GetPropInfo(target->ClassInfo(), rest);
    if (!prop) {
      // A name that is not published may still be one the object reads itself; only when that
      // fails too is it an error.
      if (reader_.ReadDefinedProperty(target, rest)) return;
      reader_.Error("Property " + std::string(rest) + " does not exist in " + target->ClassName().ToUtf8());
    }
    if (!prop->Set) reader_.Error("Property " + std::string(rest) + " is read-only");
    ReadPropValue(target, *prop, path, offset);
  } catch (const EReadError& e) {
    // The reader's error keeps its own byte position, which is more exact than the start of the
    // property. Other exceptions, such as those from setters, get `offset`.
    throw ErrorIn(path, e);
  } catch (const Exception& e) {
    throw ErrorIn(path, offset, e.Message.ToUtf8());
  }
}

// Checks each value's tag before reading it, so that an error names the value's first byte.
void FormLoader::ReadPropValue(TObject* instance, const TPropInfo& prop, const std::string& path, int64_t offset) {
  const TTypeInfo& type = *prop.Type;
  TValueType tag = reader_.NextValue();
  auto expect = [&](bool ok, const char* what) {
    if (!ok) reader_.Error(std::string("Expected ") + what + " for type " + type.Name);
  };
  switch (type.Kind) {
    case TTypeKind::Integer: {
      expect(tag == vaIdent || IsIntegerTag(tag), "an integer");
      int64_t value = 0;
      if (tag == vaIdent) {
        std::string ident = reader_.ReadIdent();
        // A type without FromIdent accepts numbers only.
        if (!type.FromIdent || !type.FromIdent(ident, &value))
          reader_.Error("Unknown identifier " + ident + " for type " + type.Name);
      } else {
        value = reader_.ReadInt64();
      }
      if (!FitsInteger(value, type.Size))
        reader_.Error("Value " + std::to_string(value) + " out of range for type " + type.Name);
      return prop.Set(instance, value);
    }
    case TTypeKind::Enumeration: {
      expect(tag == vaIdent || tag == vaFalse || tag == vaTrue, "an identifier");
      // False and true have tags of their own, but their text is looked up in Names like that of
      // other values.
      std::string ident = reader_.ReadIdent();
      int index = IndexOf(type.Names, ident);
      if (index < 0) reader_.Error(ident + " is not a value of " + type.Name);
      return prop.Set(instance, int64_t(index));
    }
    case TTypeKind::Set: {
      expect(tag == vaSet, "a set");
      uint64_t bits = 0;
      for (const std::string& element : reader_.ReadSet()) {
        int index = IndexOf(type.Element->Names, element);
        if (index < 0) reader_.Error(element + " is not a value of " + type.Element->Name);
        // Each element sets the bit of its ordinal: elements 0 and 2 give 1 | 4 = 5. Repeating an
        // element changes nothing.
        bits |= uint64_t(1) << index;
      }
      return prop.Set(instance, int64_t(bits));
    }
    case TTypeKind::Float: {
      expect(IsIntegerTag(tag) || tag == vaExtended || tag == vaDouble || tag == vaSingle || tag == vaCurrency ||
                 tag == vaDate,
             "a number");
      // Currency arrives as a count of ten-thousandths: 12500 becomes 1.25.
      double value = tag == vaCurrency ? static_cast<double>(reader_.ReadCurrency()) / 10000
                     : tag == vaDate   ? reader_.ReadDate()
                                       : static_cast<double>(reader_.ReadFloat());
      return prop.Set(instance, value);
    }
    case TTypeKind::String:
      expect(IsStringTag(tag), "a string");
      return prop.Set(instance, reader_.ReadString());
    case TTypeKind::Class: {
      expect(tag == vaIdent || tag == vaNil, "a component name or nil");
      // Nil is read this way too, so the value is consumed before the tag decides what to do with
      // it.
      std::string ident = reader_.ReadIdent();
      if (tag == vaNil) return prop.Set(instance, static_cast<TObject*>(nullptr));
      if (!type.Class().InheritsFrom(TComponent::StaticClassInfo())) reader_.Error("Property holds an object stored by its own properties");
      // Not set yet: the named component may come later in the stream.
      fixups_.push_back({instance, &prop, ident, path, offset});
      return;
    }
    case TTypeKind::Method: {
      expect(tag == vaIdent || tag == vaNil, "a method name or nil");
      std::string ident = reader_.ReadIdent();
      if (tag == vaNil) return prop.Set(instance, TEventValue{});
      // Methods need no fixup, since they are looked up on the root, which exists already. The
      // signature has to fit the event's type.
      const TMethodInfo* method = root_->FindMethod(ident, *type.Signature);
      if (!method) reader_.Error("Method " + ident + " not found in " + root_->ClassName().ToUtf8());
      return prop.Set(instance, TEventValue{root_, method, true});
    }
  }
}

void FormLoader::ResolveFixups() {
  for (const Fixup& f : fixups_) {
    UnicodeString name(f.name);
    // The root is tested by itself because FindComponent searches the components it owns.
    TComponent* target = root_->Name.Get() == name ? root_ : root_->FindComponent(name);
    if (!target) throw ErrorIn(f.path, f.offset, "component " + f.name + " not found");
    try {
      f.prop->Set(f.instance, static_cast<TObject*>(target));
    } catch (const Exception& e) {
      throw ErrorIn(f.path, f.offset, e.Message.ToUtf8());
    }
  }
}

}  // namespace

// A failed read frees the components it made, but property values already set on the root stay as
// they are.
void ReadComponent(TStream& stream, TComponent* root) { FormLoader(stream, root).Load(); }
