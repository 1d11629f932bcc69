#include <algorithm>
#include <unordered_map>

#include "window.h"

namespace w32::user {

namespace {

struct Table {
  std::unordered_map<HWND, std::unique_ptr<Window>> windows;
  std::vector<Window*> top_levels;
  uintptr_t next_handle = 0x20000;
  // The window found last (null and null when none). Handling one message asks for the same
  // window many times in a row: the dispatch, the window procedure's data, the update region,
  // the paint's DC.
  HWND last_found = nullptr;
  Window* last_window = nullptr;
};

Table& table() {
  static Table* t = new Table;  // lives as long as the process
  return *t;
}

}  // namespace

HWND desktop_handle() { return reinterpret_cast<HWND>(uintptr_t{0x10010}); }

Window* find_window(HWND hwnd) {
  Table& t = table();
  if (hwnd == t.last_found) return t.last_window;
  auto it = t.windows.find(hwnd);
  if (it == t.windows.end()) return nullptr;
  t.last_found = hwnd;
  t.last_window = it->second.get();
  return t.last_window;
}

void remember_found(Window& w) {
  Table& t = table();
  t.last_found = w.handle;
  t.last_window = &w;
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
  Table& t = table();
  if (t.last_found == hwnd) {
    t.last_found = nullptr;
    t.last_window = nullptr;
  }
  t.windows.erase(hwnd);
}

std::vector<Window*>& top_levels() { return table().top_levels; }

std::vector<Window*>& siblings_of(Window& w) {
  return w.parent ? w.parent->children : table().top_levels;
}

}  // namespace w32::user
