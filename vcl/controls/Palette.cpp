#include "Palette.h"

#include <algorithm>
#include <span>
#include <utility>

namespace {

std::vector<std::pair<UnicodeString, std::vector<const TClassInfo*>>>& Pages() {
  static std::vector<std::pair<UnicodeString, std::vector<const TClassInfo*>>> pages;
  return pages;
}

void Register(const UnicodeString& page, std::span<const TClassInfo* const> classes) {
  for (const TClassInfo* cls : classes) {
    if (!cls) throw EComponentError("Cannot register a null class on palette page " + page.ToUtf8());
    if (!cls->InheritsFrom(TComponent::StaticClassInfo())) throw EComponentError(std::string(cls->Name) + " is not a component class");
  }
  auto& pages = Pages();
  auto it = std::find_if(pages.begin(), pages.end(), [&](const auto& p) { return p.first == page; });
  if (it == pages.end()) it = pages.insert(pages.end(), {page, {}});
  for (const TClassInfo* cls : classes) {
    RegisterClass(*cls);
    if (std::find(it->second.begin(), it->second.end(), cls) == it->second.end()) it->second.push_back(cls);
  }
}

}  // namespace

void RegisterComponents(const UnicodeString& page, std::initializer_list<const TClassInfo*> classes) {
  Register(page, std::span<const TClassInfo* const>(classes.begin(), classes.size()));
}

void RegisterComponents(const UnicodeString& page, const TClassInfo* const* classes, int high_index) {
  if (high_index < 0) return;
  if (!classes) throw EComponentError("Cannot register classes from a null array");
  Register(page, std::span<const TClassInfo* const>(classes, static_cast<size_t>(high_index) + 1));
}

std::vector<UnicodeString> PalettePages() {
  std::vector<UnicodeString> names;
  for (const auto& p : Pages()) names.push_back(p.first);
  return names;
}

std::vector<const TClassInfo*> PaletteClasses(const UnicodeString& page) {
  for (const auto& p : Pages())
    if (p.first == page) return p.second;
  return {};
}
