#include <algorithm>
#include <unordered_map>

#include "window.h"

namespace w32::user {

namespace {

struct Table {
  std::unordered_map<HWND, std::unique_ptr<Window>> windows;
  std::vector<Window*> top_levels;
  uintptr_t next_handle = 0x20000;
};

Table& table() {
  static Table* t = new Table;  // lives as long as the process
  return *t;
}

}  // namespace

HWND desktop_handle() { return reinterpret_cast<HWND>(uintptr_t{0x10010}); }

Window* find_window(HWND hwnd) {
  if (hwnd == nullptr) return nullptr;
  auto& windows = table().windows;
  auto it = windows.find(hwnd);
  return it == windows.end() ? nullptr : it->second.get();
}

Window& add_window(std::unique_ptr<Window> window) {
  Table& t = table();
  t.next_handle += 2;
  window->handle = reinterpret_cast<HWND>(t.next_handle);
  Window& w = *window;
  t.windows.emplace(w.handle, std::move(window));
  return w;
}

void remove_window(HWND hwnd) {
  Window* w = find_window(hwnd);
  if (!w) return;
  auto& list = siblings_of(*w);
  list.erase(std::remove(list.begin(), list.end(), w), list.end());
  table().windows.erase(hwnd);
}

std::vector<Window*>& top_levels() { return table().top_levels; }

std::vector<Window*>& siblings_of(Window& w) {
  return w.parent ? w.parent->children : table().top_levels;
}

}  // namespace w32::user
