#pragma once
// Registered window classes, found by name (case-insensitive, as Win32 compares them) or atom.
#include "window.h"

namespace w32::user {

WindowClass* find_class(LPCWSTR name_or_atom);
std::u16string copy_wide(LPCWSTR text);  // empty for null

}  // namespace w32::user
