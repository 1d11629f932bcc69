/*
 * Keeps the process-wide list of window classes and answers lookups by name or atom. Both
 * registration calls end in register_class, which checks the record and copies it into a
 * WindowClass; the info calls turn an entry back into a Win32 record through describe. Windows
 * point at entries, so one may leave the list only when its window count is zero. The rest answers
 * module, cursor and icon calls with made-up handles and the program's path.
 */
#include "classes.h"

#include <algorithm>
#include <filesystem>
#include <list>

#include "base/utf16.h"

namespace w32::user {

namespace {

std::list<WindowClass>& classes() {
  static auto* c = new std::list<WindowClass>;  // std::list: windows keep pointers to entries
  return *c;
}

// Folds ASCII letters only, so "Button" matches "BUTTON" while accented letters must match
// exactly.
char16_t fold(char16_t c) { return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 32) : c; }

bool same_name(const std::u16string& a, LPCWSTR b) {
  size_t i = 0;
  for (; i < a.size(); ++i)
    if (b[i] == 0 || fold(a[i]) != fold(b[i])) return false;
  // The loop stops at the end of b if b is shorter; this check rejects a longer one, so "Edit"
  // does not match "EditBox".
  return b[i] == 0;
}

ATOM next_atom() {
  static ATOM atom = 0xC000;  // where Win32 starts string atoms
  // Increments first, so the first class gets 0xC001.
  return ++atom;
}

ATOM register_class(const WNDCLASSEXW& wc) {
  // A name that is really a small integer is refused, because find_class would read it as an atom
  // and never compare it as text.
  if (!wc.lpszClassName || IS_INTRESOURCE(wc.lpszClassName) || wc.lpszClassName[0] == 0) return 0;
  // A name already in the list, in any ASCII case, fails with 0 and leaves the existing class
  // untouched.
  if (find_class(wc.lpszClassName) || wc.cbWndExtra < 0 || wc.cbClsExtra < 0) return 0;
  WindowClass c;
  // The name is copied, so the caller may free its string after registration.
  c.name = copy_wide(wc.lpszClassName);
  c.atom = next_atom();
  c.style = wc.style;
  c.proc = wc.lpfnWndProc;
  c.class_extra = wc.cbClsExtra;
  c.window_extra = wc.cbWndExtra;
  c.instance = wc.hInstance;
  c.icon = wc.hIcon;
  c.small_icon = wc.hIconSm;
  c.cursor = wc.hCursor;
  c.background = wc.hbrBackground;
  classes().push_back(std::move(c));
  return classes().back().atom;
}

WNDCLASSEXW describe(const WindowClass& c) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.style = c.style;
  wc.lpfnWndProc = c.proc;
  wc.cbClsExtra = c.class_extra;
  wc.cbWndExtra = c.window_extra;
  wc.hInstance = c.instance;
  wc.hIcon = c.icon;
  wc.hIconSm = c.small_icon;
  wc.hCursor = c.cursor;
  wc.hbrBackground = c.background;
  // Points into the class entry itself, so the pointer is good only while the class stays
  // registered.
  wc.lpszClassName = c.name.c_str();
  return wc;
}

}  // namespace

std::u16string copy_wide(LPCWSTR text) { return text ? std::u16string(text) : std::u16string(); }

WindowClass* find_class(LPCWSTR name_or_atom) {
  if (!name_or_atom) return nullptr;
  for (WindowClass& c : classes()) {
    if (IS_INTRESOURCE(name_or_atom) ? c.atom == static_cast<ATOM>(reinterpret_cast<uintptr_t>(name_or_atom))
                                     : same_name(c.name, name_or_atom))
      return &c;
  }
  return nullptr;
}

}  // namespace w32::user

using namespace w32::user;

ATOM RegisterClassExW(const WNDCLASSEXW* wc) {
  if (!wc || wc->cbSize != sizeof(WNDCLASSEXW)) return 0;
  return register_class(*wc);
}

ATOM RegisterClassW(const WNDCLASSW* wc) {
  if (!wc) return 0;
  // Filled in field order; the final nullptr is hIconSm, which the older record lacks.
  WNDCLASSEXW ex{sizeof(WNDCLASSEXW), wc->style, wc->lpfnWndProc, wc->cbClsExtra, wc->cbWndExtra,
                 wc->hInstance, wc->hIcon, wc->hCursor, wc->hbrBackground, wc->lpszMenuName,
                 wc->lpszClassName, nullptr};
  return register_class(ex);
}

BOOL UnregisterClassW(LPCWSTR class_name, HINSTANCE) {
  WindowClass* c = find_class(class_name);
  if (!c || c->windows > 0) return FALSE;
  // Compares addresses rather than names, so exactly the entry that was found is erased, and c
  // dangles from here on.
  classes().remove_if([c](const WindowClass& x) { return &x == c; });
  return TRUE;
}

BOOL GetClassInfoExW(HINSTANCE, LPCWSTR class_name, LPWNDCLASSEXW wc) {
  WindowClass* c = find_class(class_name);
  if (!c || !wc) return FALSE;
  *wc = describe(*c);
  // The atom doubles as the TRUE result, so callers should test for nonzero and not compare with
  // TRUE.
  return c->atom;
}

BOOL GetClassInfoW(HINSTANCE, LPCWSTR class_name, LPWNDCLASSW wc) {
  WindowClass* c = find_class(class_name);
  if (!c || !wc) return FALSE;
  WNDCLASSEXW ex = describe(*c);
  *wc = WNDCLASSW{ex.style, ex.lpfnWndProc, ex.cbClsExtra, ex.cbWndExtra, ex.hInstance,
                  ex.hIcon, ex.hCursor, ex.hbrBackground, nullptr, ex.lpszClassName};
  return c->atom;
}

int GetClassNameW(HWND hwnd, LPWSTR buffer, int size) {
  Window* w = find_window(hwnd);
  if (!w || !buffer || size <= 0) return 0;
  const std::u16string& name = w->window_class->name;
  // One place is kept for the null: "Button" with size 5 gives n = 4, stores "Butt" and returns 4.
  const int n = std::min(static_cast<int>(name.size()), size - 1);
  std::copy_n(name.data(), n, buffer);
  buffer[n] = 0;
  return n;
}

HMODULE GetModuleHandleW(LPCWSTR module_name) {
  // One module: the program. Its handle only has to be stable and non-null.
  return module_name ? nullptr : reinterpret_cast<HMODULE>(uintptr_t{0x400000});
}

// The program's file; truncated to `size` characters with the terminating null, as on Windows.
DWORD GetModuleFileNameW(HMODULE module, LPWSTR buffer, DWORD size) {
  if (module && module != GetModuleHandleW(nullptr)) return 0;
  if (!buffer || size == 0) return 0;
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return 0;
  const std::u16string name = w32::text::from_utf8(program.string().c_str());
  const DWORD n = std::min<DWORD>(static_cast<DWORD>(name.size()), size - 1);
  std::copy_n(name.data(), n, buffer);
  buffer[n] = 0;
  // A cut name returns size, a complete one its length. With size 10, a 9-character path returns 9
  // and a 20-character path stores 9 characters and returns 10.
  return n < name.size() ? size : n;
}

// Cursors and icons are not drawn by this subset; the handles only have to be non-null.
HCURSOR LoadCursorW(HINSTANCE, LPCWSTR name) {
  // Only the low 16 bits of the name are used: IDC_ARROW, 32512 or 0x7F00, becomes 0x37F00.
  // LoadIconW starts at 0x38000, so IDI_APPLICATION becomes 0x3FF00.
  return reinterpret_cast<HCURSOR>(uintptr_t{0x30000} + (reinterpret_cast<uintptr_t>(name) & 0xFFFF));
}

HICON LoadIconW(HINSTANCE, LPCWSTR name) {
  return reinterpret_cast<HICON>(uintptr_t{0x38000} + (reinterpret_cast<uintptr_t>(name) & 0xFFFF));
}

HCURSOR SetCursor(HCURSOR cursor) {
  // One cursor for the whole process, null until the first call; it is only remembered so that
  // callers can put the previous one back.
  static HCURSOR current = nullptr;
  HCURSOR previous = current;
  current = cursor;
  return previous;
}
