/*
 * Finds published properties, methods and classes by name in the static TClassInfo tables. Reads
 * and writes by name resolve the entry through the instance's own ClassInfo(), then call its
 * accessor. Results point into those tables and are not owned by the caller.
 */
#include "TypInfo.h"

#include <map>
#include <string>

void ThrowPropertyTypeError(const char* expected) {
  throw EPropertyError(UnicodeString("Invalid property value: expected ") + expected);
}

std::vector<const TPropInfo*> GetPropList(const TClassInfo& cls) {
  std::vector<const TClassInfo*> chain;
  // Inserting at the front puts the root class first.
  for (const TClassInfo* c = &cls; c; c = c->Parent) chain.insert(chain.begin(), c);
  std::vector<const TPropInfo*> list;
  for (const TClassInfo* c : chain) {
    for (const TPropInfo& p : c->Props) {
      // With A, B in the ancestor and C, A in the descendant, the list becomes B, C, A.
      std::erase_if(list, [&](const TPropInfo* q) { return std::string_view(q->Name) == p.Name; });
      list.push_back(&p);
    }
  }
  return list;
}

const TPropInfo* GetPropInfo(const TClassInfo& cls, std::string_view name) {
  // Starts at the class itself, so a descendant's entry hides an ancestor's of the same name.
  for (const TClassInfo* c = &cls; c; c = c->Parent)
    for (const TPropInfo& p : c->Props)
      if (name == p.Name) return &p;
  return nullptr;
}

const TMethodInfo* FindPublishedMethod(const TClassInfo& cls, std::string_view name) {
  for (const TClassInfo* c = &cls; c; c = c->Parent)
    for (const TMethodInfo& m : c->Methods)
      if (name == m.Name) return &m;
  return nullptr;
}

namespace {

const TPropInfo& RequireProp(TObject* instance, std::string_view name) {
  if (!instance) throw EPropertyError("No object to access property " + std::string(name));
  const TPropInfo* p = GetPropInfo(instance->ClassInfo(), name);
  if (!p)
    throw EPropertyError(UnicodeString(("Property " + std::string(name) + " does not exist in class ").c_str()) +
                         instance->ClassName());
  return *p;
}

std::map<std::string, const TClassInfo*, std::less<>>& Registry() {
  // Created on first use, so classes can register during static initialisation of other source
  // files. std::less<> lets find() take a string_view without building a string.
  static std::map<std::string, const TClassInfo*, std::less<>> classes;
  return classes;
}

}  // namespace

TValue GetPropValue(TObject* instance, std::string_view name) { return RequireProp(instance, name).Get(instance); }

void SetPropValue(TObject* instance, std::string_view name, const TValue& value) {
  const TPropInfo& p = RequireProp(instance, name);
  if (!p.Set) throw EPropertyError("Property " + std::string(name) + " is read-only");
  p.Set(instance, value);
}

// Keeps only the address, so cls must outlive the registry; registering a name again replaces the
// earlier class.
void RegisterClass(const TClassInfo& cls) { Registry()[cls.Name] = &cls; }

const TClassInfo* FindClass(std::string_view name) {
  auto it = Registry().find(name);
  return it == Registry().end() ? nullptr : it->second;
}
