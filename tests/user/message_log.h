#pragma once
// A window procedure that writes down every message it gets, and a fixture that gives each
// test a fresh headless world: a stopped clock, a recording window class, nothing left over.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "testing.h"
#include "windows.h"

namespace user_test {

struct Logged {
  HWND hwnd;
  UINT msg;
  WPARAM wparam;
  LPARAM lparam;
};

std::string message_name(UINT msg);

class MessageLog : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A window of the recording class; `name` labels it in the log.
  HWND make(const std::string& name, DWORD style, int x, int y, int w, int h, HWND parent = nullptr);
  HWND make_top(const std::string& name, int x = 100, int y = 100, int w = 200, int h = 150);
  HWND make_child(const std::string& name, HWND parent, int x, int y, int w, int h,
                  DWORD extra_style = WS_VISIBLE);

  // "name:WM_XXX" for each logged message, in order, leaving out those `skip` names.
  std::vector<std::string> trace(const std::vector<UINT>& skip = {}) const;
  std::vector<Logged> of(HWND hwnd, UINT msg) const;
  void clear() { log.clear(); }

  // Runs for one message of one window before the default handling; returning true skips it.
  std::function<bool(HWND, UINT, WPARAM, LPARAM, LRESULT&)> hook;

  static MessageLog* current;
  static LRESULT CALLBACK proc(HWND, UINT, WPARAM, LPARAM);

  std::vector<Logged> log;
  std::vector<std::pair<HWND, std::string>> names;
  w32::testing::MessageBoxRecorder message_boxes;
  const char16_t* dblclk_class = u"RecordingDbl";
  const char16_t* plain_class = u"RecordingPlain";
};

// Paints a window's whole client area in one colour, validating it.
void paint_solid(HWND hwnd, COLORREF colour);
COLORREF pixel_at(HWND top, int x, int y);

}  // namespace user_test
