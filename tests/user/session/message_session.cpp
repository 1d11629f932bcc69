// A scripted session's messages, written one per line to stdout. The same source is built
// against our subset and against the real user32 (run under wine64); run-message-session
// drives both with the same real pointer input and compares what they wrote.
// Only Win32 calls: nothing here knows which implementation it runs on.
#define UNICODE  // IDC_ARROW and the like name wide resources
#include <windows.h>

#include <cstdio>
#include <cstring>

#define W(s) reinterpret_cast<LPCWSTR>(u##s)

namespace {

HWND top = nullptr;
HWND child = nullptr;

const char* name_of(UINT msg) {
  switch (msg) {
    case WM_CREATE: return "WM_CREATE";
    case WM_SIZE: return "WM_SIZE";
    case WM_MOVE: return "WM_MOVE";
    case WM_SHOWWINDOW: return "WM_SHOWWINDOW";
    case WM_ACTIVATE: return "WM_ACTIVATE";
    case WM_SETFOCUS: return "WM_SETFOCUS";
    case WM_KILLFOCUS: return "WM_KILLFOCUS";
    case WM_LBUTTONDOWN: return "WM_LBUTTONDOWN";
    case WM_LBUTTONUP: return "WM_LBUTTONUP";
    case WM_LBUTTONDBLCLK: return "WM_LBUTTONDBLCLK";
    case WM_RBUTTONDOWN: return "WM_RBUTTONDOWN";
    case WM_RBUTTONUP: return "WM_RBUTTONUP";
    case WM_CAPTURECHANGED: return "WM_CAPTURECHANGED";
    case WM_DESTROY: return "WM_DESTROY";
    case WM_NCDESTROY: return "WM_NCDESTROY";
    default: return nullptr;
  }
}

void record(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  const char* name = name_of(msg);
  if (!name) return;
  // By family rather than by handle: messages arrive before CreateWindowExW returns one.
  const char* who = GetParent(hwnd) ? "child" : "top";
  switch (msg) {
    case WM_SIZE:
    case WM_MOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
      std::printf("%s %s %lu %d,%d\n", who, name, static_cast<unsigned long>(wparam),
                  static_cast<int>(static_cast<short>(LOWORD(lparam))),
                  static_cast<int>(static_cast<short>(HIWORD(lparam))));
      break;
    case WM_ACTIVATE:
      std::printf("%s %s %u\n", who, name, static_cast<unsigned>(LOWORD(wparam)));
      break;
    default:
      std::printf("%s %s\n", who, name);
  }
  std::fflush(stdout);
}

LRESULT CALLBACK session_proc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  record(hwnd, msg, wparam, lparam);
  switch (msg) {
    case WM_LBUTTONDOWN:
      if (hwnd == child) SetCapture(hwnd);
      break;
    case WM_LBUTTONUP:
      if (hwnd == child) ReleaseCapture();
      break;
    case WM_RBUTTONUP:
      DestroyWindow(top);  // the script's last step
      return 0;
    case WM_DESTROY:
      if (hwnd == top) PostQuitMessage(0);
      break;
    default:
      break;
  }
  return DefWindowProcW(hwnd, msg, wparam, lparam);
}

}  // namespace

int main(int argc, char** argv) {
  // Lets the caller start the program once without a session, e.g. to prepare Wine.
  if (argc > 1 && std::strcmp(argv[1], "--no-session") == 0) return 0;

  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = session_proc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  wc.lpszClassName = W("MessageSession");
  if (!RegisterClassExW(&wc)) return 1;

  // A frameless window, so that both implementations put its client area at the same place.
  top = CreateWindowExW(0, W("MessageSession"), W("message-session"), WS_POPUP, 40, 50, 300, 200,
                        nullptr, nullptr, wc.hInstance, nullptr);
  child = CreateWindowExW(0, W("MessageSession"), W(""), WS_CHILD | WS_VISIBLE, 20, 30, 100, 60,
                          top, nullptr, wc.hInstance, nullptr);
  if (!top || !child) return 1;
  ShowWindow(top, SW_SHOW);
  UpdateWindow(top);
  std::printf("ready\n");
  std::fflush(stdout);

  MSG m;
  while (GetMessageW(&m, nullptr, 0, 0) > 0) {
    TranslateMessage(&m);
    DispatchMessageW(&m);
  }
  return 0;
}
