// TranslateMessage: the characters a key press types, for a US keyboard layout.
#include "input.h"

namespace w32::user {

namespace {

constexpr char16_t shifted_digits[] = u")!@#$%^&*(";

// The character WM_KEYDOWN of `vk` types with the keys in `keys`, or 0.
char16_t typed_character(UINT vk, const KeyState& keys) {
  const bool shift = keys.down[VK_SHIFT];
  const bool control = keys.down[VK_CONTROL];
  if (vk >= 'A' && vk <= 'Z') {
    if (control) return static_cast<char16_t>(vk - 'A' + 1);  // Ctrl+A is U+0001
    const bool upper = shift != keys.toggled[VK_CAPITAL];
    return static_cast<char16_t>(upper ? vk : vk + ('a' - 'A'));
  }
  if (control) return 0;
  if (vk >= '0' && vk <= '9') return shift ? shifted_digits[vk - '0'] : static_cast<char16_t>(vk);
  switch (vk) {
    case VK_SPACE: return u' ';
    case VK_RETURN: return u'\r';
    case VK_BACK: return 0x08;
    case VK_TAB: return u'\t';
    case VK_ESCAPE: return 0x1B;
    default: return 0;
  }
}

}  // namespace

}  // namespace w32::user

using namespace w32::user;

BOOL TranslateMessage(const MSG* msg) {
  if (!msg) return FALSE;
  if (msg->message == WM_KEYUP) return TRUE;
  if (msg->message != WM_KEYDOWN) return FALSE;
  if (char16_t c = typed_character(static_cast<UINT>(msg->wParam), message_keys()))
    PostMessageW(msg->hwnd, WM_CHAR, c, msg->lParam);
  return TRUE;
}
