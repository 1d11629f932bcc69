// The demonstration program and a program hosting a button, run on the X server named by
// DISPLAY (a private Xvfb: the test is started through with-xvfb), driven with real pointer
// events and read back from the screen.
#include <gtest/gtest.h>
// After GoogleTest: Xlib defines macros (None, Bool) that GoogleTest uses as names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <string>
#include <thread>

extern char** environ;

namespace {

using namespace std::chrono_literals;

// Polls `done` for up to five seconds.
bool Eventually(const std::function<bool()>& done) {
  for (auto until = std::chrono::steady_clock::now() + 5s; std::chrono::steady_clock::now() < until;) {
    if (done()) return true;
    std::this_thread::sleep_for(20ms);
  }
  return done();
}

// A program started by the test; killed if the test leaves it running.
class Program {
 public:
  explicit Program(const char* path) {
    int fds[2];
    if (pipe(fds) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    char* argv[] = {const_cast<char*>(path), nullptr};
    if (posix_spawn(&pid_, path, &actions, nullptr, argv, environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    out_ = fds[0];
    fcntl(out_, F_SETFL, O_NONBLOCK);
  }
  ~Program() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (out_ >= 0) close(out_);
  }
  // The exit code once the program has ended by itself, -1 if it does not within 5 seconds.
  int Wait() {
    int status = 0;
    if (!Eventually([&] { return waitpid(pid_, &status, WNOHANG) == pid_; })) return -1;
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string Output() {
    std::string text;
    char buffer[256];
    ssize_t n;
    while ((n = read(out_, buffer, sizeof buffer)) > 0) text.append(buffer, size_t(n));
    return text;
  }
  bool Started() const { return pid_ > 0; }

 private:
  pid_t pid_ = -1;
  int out_ = -1;
};

class EndToEndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dpy = XOpenDisplay(nullptr);
    ASSERT_NE(dpy, nullptr) << "start the test through tests/support/with-xvfb";
  }
  void TearDown() override {
    if (dpy) XCloseDisplay(dpy);
  }

  // The top-level window titled `title`, waiting for it to appear.
  Window FindWindow(const char* title) {
    Window found = 0;
    Eventually([&] {
      Window root_return, parent, *children = nullptr;
      unsigned count = 0;
      XQueryTree(dpy, DefaultRootWindow(dpy), &root_return, &parent, &children, &count);
      for (unsigned i = 0; i < count && !found; ++i) {
        char* name = nullptr;
        if (XFetchName(dpy, children[i], &name) && name) {
          if (std::strcmp(name, title) == 0) found = children[i];
          XFree(name);
        }
      }
      if (children) XFree(children);
      return found != 0;
    });
    return found;
  }

  // A pixel of the window as 0xRRGGBB.
  unsigned long Pixel(Window w, int x, int y) {
    XImage* image = XGetImage(dpy, w, x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image) return ~0ul;
    const unsigned long p = XGetPixel(image, 0, 0) & 0xFFFFFF;
    XDestroyImage(image);
    return p;
  }

  void MovePointer(Window w, int x, int y) {
    int sx = 0, sy = 0;
    Window child;
    XTranslateCoordinates(dpy, w, DefaultRootWindow(dpy), x, y, &sx, &sy, &child);
    XTestFakeMotionEvent(dpy, DefaultScreen(dpy), sx, sy, CurrentTime);
    XFlush(dpy);
  }
  void LeftButton(bool down) {
    XTestFakeButtonEvent(dpy, 1, down, CurrentTime);
    XFlush(dpy);
  }
  // As a window manager's close button does.
  void Close(Window w) {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = XInternAtom(dpy, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = long(XInternAtom(dpy, "WM_DELETE_WINDOW", False));
    XSendEvent(dpy, w, False, NoEventMask, &e);
    XFlush(dpy);
  }

  Display* dpy = nullptr;
};

TEST_F(EndToEndTest, DemoShowsTheButtonFollowsThePointerAndEndsWithExitCodeZero) {
  Program demo(FMBTN_DEMO);
  ASSERT_TRUE(demo.Started());
  const Window w = FindWindow("Form1");
  ASSERT_NE(w, 0u) << "no window titled Form1";
  XWindowAttributes attributes;
  XGetWindowAttributes(dpy, w, &attributes);
  EXPECT_EQ(attributes.width, 246);
  EXPECT_EQ(attributes.height, 97);

  // The default face at the client area's top left: black frame, light top band, dark right
  // band, the face colour inside, the form beside it.
  ASSERT_TRUE(Eventually([&] { return Pixel(w, 45, 3) == 0xC0C0C0; })) << std::hex << Pixel(w, 45, 3);
  EXPECT_EQ(Pixel(w, 0, 0), 0x000000u);
  EXPECT_EQ(Pixel(w, 89, 39), 0x000000u);
  EXPECT_EQ(Pixel(w, 87, 20), 0x808080u);
  const unsigned long face = Pixel(w, 200, 80);
  EXPECT_EQ(Pixel(w, 10, 10), face);
  EXPECT_EQ(Pixel(w, 91, 20), face);

  MovePointer(w, 45, 20);
  LeftButton(true);
  EXPECT_TRUE(Eventually([&] { return Pixel(w, 10, 10) != face; }));
  const unsigned long pressed = Pixel(w, 10, 10);
  EXPECT_EQ(pressed, 0xA0A0A0u) << "the button-shadow colour" << std::hex << pressed;
  std::this_thread::sleep_for(100ms);
  EXPECT_EQ(Pixel(w, 10, 10), pressed) << "stays down while held";
  LeftButton(false);
  EXPECT_TRUE(Eventually([&] { return Pixel(w, 10, 10) == face; }));

  Close(w);
  EXPECT_EQ(demo.Wait(), 0);
}

TEST_F(EndToEndTest, ARealClickRaisesOnClickOnce) {
  Program host(FMBTN_CLICK_HOST);
  ASSERT_TRUE(host.Started());
  const Window w = FindWindow("ClickHost");
  ASSERT_NE(w, 0u);
  ASSERT_TRUE(Eventually([&] { return Pixel(w, 45, 3) == 0xC0C0C0; }));
  MovePointer(w, 30, 20);
  LeftButton(true);
  LeftButton(false);
  EXPECT_TRUE(Eventually([&] { return host.Output() == "click\n"; }));
  std::this_thread::sleep_for(200ms);
  EXPECT_EQ(host.Output(), "");
  Close(w);
  EXPECT_EQ(host.Wait(), 0);
}

}  // namespace
