// The browser display of the WebAssembly build: the top-level window shown last is drawn into
// the page's canvas (Module.canvas), and pointer and key events on the canvas become the same
// input the X11 display reports. The only file that talks to the page.
//
// A browser cannot block: take_input never waits. The program handles its messages from the
// page's frame callback instead of a blocking loop, and a blocking loop meets "no input can
// arrive" (GetMessageW then answers WM_QUIT) rather than hanging the page.
#include <emscripten.h>

#include <algorithm>
#include <deque>
#include <map>
#include <memory>
#include <vector>

#include "display/display.h"
#include "windows.h"

namespace w32::display {

namespace {

// Event kinds as the page's listeners pass them.
enum CanvasEvent { pointer_move = 0, pointer_down = 1, pointer_up = 2, key_down = 3, key_up = 4 };

struct PendingInput {
  NativeWindow window;
  int kind;
  int x, y;  // canvas pixels; for keys, x is the virtual-key code
  int button;
};

// clang-format off
EM_JS(void, canvas_attach, (int window), {
  const canvas = Module.canvas;
  if (!canvas) return;
  canvas.fmbtnWindow = window;
  if (canvas.fmbtnListening) return;
  canvas.fmbtnListening = true;
  // The pointer's place in canvas pixels, whatever size the page shows the canvas at.
  const at = (e) => {
    const box = canvas.getBoundingClientRect();
    const sx = box.width > 0 ? canvas.width / box.width : 1;
    const sy = box.height > 0 ? canvas.height / box.height : 1;
    return [Math.floor((e.clientX - box.left) * sx), Math.floor((e.clientY - box.top) * sy)];
  };
  const post = (kind, x, y, button) =>
    Module._w32_canvas_input(canvas.fmbtnWindow, kind, x, y, button);
  // DOM numbers the buttons left 0, middle 1, right 2; Win32's order is left, right, middle.
  const ours = [0, 2, 1];
  canvas.addEventListener('pointerdown', (e) => {
    if (e.button > 2) return;
    canvas.setPointerCapture(e.pointerId);  // the release comes here, as with an X grab
    const [x, y] = at(e);
    post(1, x, y, ours[e.button]);
    e.preventDefault();
  });
  canvas.addEventListener('pointerup', (e) => {
    if (e.button > 2) return;
    const [x, y] = at(e);
    post(2, x, y, ours[e.button]);
    e.preventDefault();
  });
  canvas.addEventListener('pointermove', (e) => {
    const [x, y] = at(e);
    post(0, x, y, 0);
  });
  canvas.addEventListener('contextmenu', (e) => e.preventDefault());
  const keys = { Enter: 0x0D, Escape: 0x1B, Backspace: 0x08, Tab: 0x09, ' ': 0x20,
                 Shift: 0x10, Control: 0x11, Alt: 0x12, ArrowLeft: 0x25, ArrowUp: 0x26,
                 ArrowRight: 0x27, ArrowDown: 0x28, Home: 0x24, End: 0x23, Delete: 0x2E };
  const vk = (e) => {
    if (/^Key[A-Z]$/.test(e.code)) return e.code.charCodeAt(3);
    if (/^Digit[0-9]$/.test(e.code)) return e.code.charCodeAt(5);
    return keys[e.key] || 0;
  };
  const onKey = (kind) => (e) => {
    const code = vk(e);
    if (!code) return;
    post(kind, code, 0, 0);
    e.preventDefault();
  };
  canvas.addEventListener('keydown', onKey(3));
  canvas.addEventListener('keyup', onKey(4));
});

EM_JS(void, canvas_resize, (int width, int height), {
  const canvas = Module.canvas;
  if (!canvas) return;
  if (canvas.width !== width) canvas.width = width;
  if (canvas.height !== height) canvas.height = height;
});

// Puts the `dirty_width` x `dirty_height` pixels at (x, y) of the `width` x `height` RGBA image
// at `rgba` (bytes red, green, blue, alpha) into the canvas at the same place. The ImageData is
// a view on the module's memory, kept from one call to the next: the canvas copies the dirty
// part straight out of the module, and no array is made or copied per paint. A new view is
// made only when the image moves or changes size, or the memory grows (which detaches the old
// buffer).
EM_JS(void, canvas_put, (const uint32_t* rgba, int width, int height, int x, int y, int dirty_width,
                         int dirty_height), {
  const canvas = Module.canvas;
  if (!canvas) return;
  let image = canvas.fmbtnImage;
  if (!image || image.data.buffer !== HEAPU8.buffer || image.data.byteOffset !== rgba ||
      image.width !== width || image.height !== height) {
    image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4), width, height);
    canvas.fmbtnImage = image;
  }
  canvas.getContext('2d').putImageData(image, 0, 0, x, y, dirty_width, dirty_height);
});

// clang-format on

class Canvas final : public Display {
 public:
  bool headless() const override { return false; }
  // The page is the screen; windows are placed on it as on any screen.
  SIZE screen_size() override { return {1024, 768}; }
  std::optional<POINT> pointer_position() override { return std::nullopt; }

  NativeWindow create_window(HWND hwnd, const RECT& screen_rect) override {
    const NativeWindow id = next_id_++;
    windows_[id] = Record{hwnd, screen_rect, false};
    return id;
  }

  void destroy_window(NativeWindow window) override {
    windows_.erase(window);
    std::erase_if(pending_, [window](const PendingInput& p) { return p.window == window; });
    if (shown_ == window) show_another();
  }

  void set_title(NativeWindow, const std::u16string&) override {}

  void set_visible(NativeWindow window, bool visible) override {
    auto it = windows_.find(window);
    if (it == windows_.end()) return;
    it->second.visible = visible;
    if (visible) {
      show(window);
    } else if (shown_ == window) {
      show_another();
    }
  }

  void place(NativeWindow window, const RECT& screen_rect) override {
    auto it = windows_.find(window);
    if (it == windows_.end()) return;
    it->second.rect = screen_rect;
    if (shown_ == window) size_canvas(it->second);
  }

  void show_pixels(NativeWindow window, const Surface& pixels, const RECT& area) override {
    if (window != shown_ || pixels.empty()) return;
    const RECT r{std::max<LONG>(area.left, 0), std::max<LONG>(area.top, 0),
                 std::min<LONG>(area.right, pixels.width), std::min<LONG>(area.bottom, pixels.height)};
    if (r.left >= r.right || r.top >= r.bottom) return;
    // The image has the window's size; only the dirty rows and columns are brought up to date.
    // WebAssembly is little-endian: a COLORREF with an opaque top byte is the four RGBA bytes.
    rgba_.resize(static_cast<size_t>(pixels.width) * static_cast<size_t>(pixels.height));
    for (int y = r.top; y < r.bottom; ++y) {
      const uint32_t* row = pixels.row(y);
      uint32_t* out = rgba_.data() + static_cast<size_t>(y) * static_cast<size_t>(pixels.width);
      for (int x = r.left; x < r.right; ++x) out[x] = colorref_from_pixel(row[x]) | 0xFF000000u;
    }
    canvas_put(rgba_.data(), pixels.width, pixels.height, r.left, r.top, r.right - r.left, r.bottom - r.top);
  }

  bool take_input(InputSink& sink, int) override {
    if (exposed_ && shown_) {
      // A window newly shown in the canvas is drawn afresh, as after an X expose.
      exposed_ = false;
      const Record& record = windows_.at(shown_);
      sink.exposed(record.hwnd, RECT{0, 0, record.rect.right - record.rect.left,
                                     record.rect.bottom - record.rect.top});
    }
    while (!pending_.empty()) {
      const PendingInput p = pending_.front();
      pending_.pop_front();
      deliver(sink, p);
    }
    return false;  // nothing more can arrive while the program runs: the page waits for it
  }

  void add_input(const PendingInput& input) {
    if (windows_.count(input.window)) pending_.push_back(input);
  }

 private:
  struct Record {
    HWND hwnd;
    RECT rect;
    bool visible;
  };

  void show(NativeWindow window) {
    shown_ = window;
    const Record& record = windows_.at(window);
    size_canvas(record);
    canvas_attach(static_cast<int>(window));
    exposed_ = true;
  }

  void show_another() {
    shown_ = 0;
    for (auto it = windows_.rbegin(); it != windows_.rend(); ++it) {
      if (it->second.visible) {
        show(it->first);
        return;
      }
    }
  }

  static void size_canvas(const Record& record) {
    canvas_resize(std::max<LONG>(record.rect.right - record.rect.left, 1),
                  std::max<LONG>(record.rect.bottom - record.rect.top, 1));
  }

  void deliver(InputSink& sink, const PendingInput& p) {
    auto it = windows_.find(p.window);
    if (it == windows_.end()) return;
    const Record& record = it->second;
    const POINT screen{record.rect.left + p.x, record.rect.top + p.y};
    switch (p.kind) {
      case pointer_move: sink.pointer_moved(screen); break;
      case pointer_down: sink.pointer_button(screen, p.button, true); break;
      case pointer_up: sink.pointer_button(screen, p.button, false); break;
      case key_down: sink.key(static_cast<UINT>(p.x), true); break;
      case key_up: sink.key(static_cast<UINT>(p.x), false); break;
      default: break;
    }
  }

 private:
  std::map<NativeWindow, Record> windows_;  // in creation order: ids only grow
  std::deque<PendingInput> pending_;
  std::vector<uint32_t> rgba_;  // the window's pixels as RGBA, as the canvas takes them
  NativeWindow next_id_ = 1;
  NativeWindow shown_ = 0;
  bool exposed_ = false;
};

Canvas* the_canvas = nullptr;

}  // namespace

std::unique_ptr<Display> open_canvas() {
  auto canvas = std::make_unique<Canvas>();
  the_canvas = canvas.get();
  return canvas;
}

}  // namespace w32::display

// Called by the page's listeners.
extern "C" EMSCRIPTEN_KEEPALIVE void w32_canvas_input(int window, int kind, int x, int y, int button) {
  using namespace w32::display;
  if (the_canvas) the_canvas->add_input(PendingInput{static_cast<NativeWindow>(window), kind, x, y, button});
}
