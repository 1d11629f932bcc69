// fmbtn-soak [ITERATIONS] [--max-heap-growth-kb N]
// A long run of random property changes on a hosted button (5 % of them extreme values),
// each followed by a paint and the message pump, with clicks now and then and the button
// destroyed and made again every thousand iterations. At 10k, 100k and 1M iterations, and at
// the end, it prints the live GDI objects, the heap in use, the resident set size and the
// mean time of one iteration since the last report.
// Exit status 1 when GDI objects were left behind or, with --max-heap-growth-kb, when the
// heap in use grew by more than N KiB between the first report and the last.
#include <malloc.h>

#include <chrono>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "Forms.h"
#include "uFMBtn.h"
#include "testing.h"

namespace {

struct TMeasure {
  int gdi_objects;
  long heap_kb;
  long rss_kb;
};

TMeasure Measure() {
  long pages = 0, resident = 0;
  std::ifstream("/proc/self/statm") >> pages >> resident;
  return {w32::testing::live_gdi_objects(), static_cast<long>(mallinfo2().uordblks / 1024),
          resident * (sysconf(_SC_PAGESIZE) / 1024)};
}

class TSoak {
 public:
  TSoak() : random_(20261216) {
    w32::testing::use_headless_display();
    form_.ClientWidth = 200;
    form_.ClientHeight = 120;
    form_.Show();
    MakeButton();
  }
  ~TSoak() { delete button_; }

  void Step(long iteration) {
    if (iteration % 1000 == 999) {
      delete button_;
      MakeButton();
    }
    ChangeOneProperty();
    if (Chance(0.02)) Click();
    button_->Invalidate();
    w32::testing::run_until_idle();
  }

 private:
  void MakeButton() {
    button_ = new TFMBtn(&form_);
    button_->Parent = &form_;
    button_->SetBounds(10, 10, 120, 60);
  }

  bool Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(random_) < p; }
  int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

  // A value for an integer property: usually an ordinary one, 5 % of the time an extreme.
  int Integer(int low, int high) {
    static const int extremes[] = {INT_MIN, INT_MIN + 1, -10000000, -100000, -1, 0, 100000, 10000000, INT_MAX};
    if (Chance(0.05)) return extremes[Between(0, std::size(extremes) - 1)];
    return Between(low, high);
  }
  float Angle() {
    static const float extremes[] = {-1e30f, -360.f, 1e-30f, 720.5f, 1e30f, INFINITY, -INFINITY, NAN};
    if (Chance(0.05)) return extremes[Between(0, std::size(extremes) - 1)];
    return std::uniform_real_distribution<float>(-360.f, 360.f)(random_);
  }
  TColor Color() {
    static const TColor extremes[] = {TColor(0xFFFFFFFF), TColor(0xFF0000FF), TColor(0x7FFFFFFF), TColor(0x80000000)};
    if (Chance(0.05)) return extremes[Between(0, std::size(extremes) - 1)];
    if (Chance(0.3)) return TColor(0xFF000000u | unsigned(Between(0, 30)));  // a system colour
    return TColor(unsigned(Between(0, 0xFFFFFF)));
  }
  UnicodeString Caption() {
    std::u16string text(Chance(0.05) ? Between(200, 2000) : Between(0, 12), u'x');
    for (char16_t& c : text) c = char16_t(Chance(0.9) ? Between(0x20, 0x7E) : Between(0x80, 0xFFFD));
    return UnicodeString(text);
  }

  void ChangeOneProperty() {
    TFMBtn& b = *button_;
    // The button's own size stays ordinary: a huge one is a surface the platform refuses.
    const std::function<void()> changes[] = {
        [&] { b.FmWidthOuter = Integer(0, 8); },
        [&] { b.FmWidthInner = Integer(0, 8); },
        [&] { b.FmGapH = Integer(-5, 10); },
        [&] { b.FmGapV = Integer(-5, 10); },
        [&] { b.FmCornerWidth = Integer(0, 5); },
        [&] { b.FmTextOfxX = Integer(-30, 30); },
        [&] { b.FmTextOfxY = Integer(-30, 30); },
        [&] { b.FmTextHeight = Integer(-40, 40); },
        [&] { b.FmTextWidth = Integer(0, 20); },
        [&] { b.FmTextRatAng_Deg = Angle(); },
        [&] { b.FmTextPos = eBtnTextPos(Between(0, 8)); },
        [&] { b.FmTextRatCnt = Chance(0.5); },
        [&] { b.FmLatch = Chance(0.5); },
        [&] { b.FmPreProcess = Chance(0.5); },
        [&] { b.Caption = Caption(); },
        [&] { b.FmTextColor = Color(); },
        [&] { b.FmBKUpColor = Color(); },
        [&] { b.FmBKDwnColor = Color(); },
        [&] { b.FmCornerColor = Color(); },
        [&] { b.FmBkTransparentColor = Color(); },
        [&] { b.FmOuterColorTop = Color(); },
        [&] { b.FmInnerColorLeft = Color(); },
        [&] { b.FmEdgeColorBottom = Color(); },
        [&] { b.SetBounds(Integer(-20, 80), Integer(-20, 60), Between(0, 190), Between(0, 110)); },
        [&] { LoadPicture(); },
    };
    changes[Between(0, std::size(changes) - 1)]();
  }

  void LoadPicture() {
    TBitmap picture;
    picture.SetSize(Between(0, 16), Between(0, 16));
    if (picture.Width > 0 && picture.Height > 0) picture.Canvas->Pixels[0][0] = Color();
    button_->FmPicture = &picture;
  }

  void Click() {
    RECT r;
    GetWindowRect(button_->Handle, &r);
    const POINT at{r.left + 2, r.top + 2};
    w32::testing::press(at);
    w32::testing::release(at);
  }

  std::mt19937 random_;
  TForm form_{nullptr};
  TFMBtn* button_ = nullptr;
};

// `microseconds_per_change`: the mean wall time of one iteration since the last report.
void Report(long iteration, const TMeasure& m, double microseconds_per_change) {
  std::printf("%9ld iterations: %4d live GDI objects, heap in use %8ld KiB, RSS %8ld KiB, %7.1f us per change\n",
              iteration, m.gdi_objects, m.heap_kb, m.rss_kb, microseconds_per_change);
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  long iterations = 1000000;
  long max_heap_growth_kb = -1;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--max-heap-growth-kb") == 0 && i + 1 < argc) max_heap_growth_kb = std::atol(argv[++i]);
    else iterations = std::atol(argv[i]);
  }
  int exceptions = 0;
  int paint_exceptions = 0;
  // A paint that raises (a face too large for its buffer) reaches the application's handler;
  // counted here instead of a message each.
  Application->OnException = [&paint_exceptions](TObject*, Exception*) { ++paint_exceptions; };
  TMeasure first{};
  TMeasure last{};
  bool have_first = false;
  {
    TSoak soak;
    auto stretch_start = std::chrono::steady_clock::now();
    long stretch_first = 1;
    for (long i = 1; i <= iterations; ++i) {
      try {
        soak.Step(i);
      } catch (const Exception& e) {
        if (++exceptions <= 5) std::printf("iteration %ld: %s\n", i, e.Message.ToUtf8().c_str());
      }
      if (i == 10000 || i == 100000 || i == 1000000 || i == iterations || (i == 1000 && iterations < 100000)) {
        const auto now = std::chrono::steady_clock::now();
        const double microseconds = std::chrono::duration<double, std::micro>(now - stretch_start).count();
        last = Measure();
        Report(i, last, microseconds / double(i - stretch_first + 1));
        stretch_start = now;
        stretch_first = i + 1;
        if (!have_first) first = last, have_first = true;
      }
    }
  }
  std::printf("%d exceptions from property changes, %d from paints\n", exceptions, paint_exceptions);
  bool ok = true;
  if (last.gdi_objects != first.gdi_objects) {
    std::printf("live GDI objects went from %d to %d\n", first.gdi_objects, last.gdi_objects);
    ok = false;
  }
  if (max_heap_growth_kb >= 0 && last.heap_kb - first.heap_kb > max_heap_growth_kb) {
    std::printf("the heap in use grew by %ld KiB (at most %ld allowed)\n", last.heap_kb - first.heap_kb,
                max_heap_growth_kb);
    ok = false;
  }
  return ok ? 0 : 1;
}
