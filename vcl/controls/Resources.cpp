#include "Resources.h"

#include <algorithm>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "Filer.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

std::map<std::u16string, std::span<const uint8_t>>& Registry() {
  static std::map<std::u16string, std::span<const uint8_t>> forms;
  return forms;
}

#ifdef _WIN32
bool FindModuleResource(const UnicodeString& name, std::vector<uint8_t>& data) {
  const auto* wname = reinterpret_cast<const wchar_t*>(name.c_str());
  HRSRC info = FindResourceW(nullptr, wname, MAKEINTRESOURCEW(10));  // RT_RCDATA
  if (!info) return false;
  HGLOBAL handle = LoadResource(nullptr, info);
  const void* bytes = handle ? LockResource(handle) : nullptr;
  if (!bytes) return false;
  const auto* first = static_cast<const uint8_t*>(bytes);
  data.assign(first, first + SizeofResource(nullptr, info));
  return true;
}
#endif

}  // namespace

void RegisterFormResource(const char* name, const uint8_t* data, size_t size) {
  Registry()[std::u16string(UnicodeString(name).UpperCase().View())] = {data, size};
}

bool FindFormResource(const UnicodeString& name, std::vector<uint8_t>& data) {
  auto it = Registry().find(std::u16string(name.UpperCase().View()));
  if (it != Registry().end()) {
    data.assign(it->second.begin(), it->second.end());
    return true;
  }
#ifdef _WIN32
  return FindModuleResource(name, data);
#else
  return false;
#endif
}

// The form resources being read on this thread, outermost first. A form class whose stored
// description holds a form of that class again would read itself until the stack ran out.
thread_local std::vector<std::u16string> resources_being_read;

void ReadFormResource(TComponent* root, const UnicodeString& name) {
  std::u16string key(name.UpperCase().View());
  if (std::find(resources_being_read.begin(), resources_being_read.end(), key) != resources_being_read.end())
    throw EReadError("Resource " + name.ToUtf8() + " contains itself");
  std::vector<uint8_t> data;
  if (!FindFormResource(name, data)) throw EResNotFound("Resource " + name.ToUtf8() + " not found");
  TMemoryStream stream(std::move(data));
  resources_being_read.push_back(std::move(key));
  struct TReadEnds {
    ~TReadEnds() { resources_being_read.pop_back(); }
  } read_ends;
  ReadComponent(stream, root);
}
