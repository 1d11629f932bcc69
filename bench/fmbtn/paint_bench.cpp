// Time per paint of the framed button: the default 90 x 40 face, a face with a stretched
// picture and a 45 degree caption, and a full-HD face. Each paint runs the whole render and
// its copy to the (headless) window. The counter allocs/paint counts heap allocations per
// paint (per iteration of every benchmark here); buffer allocs counts those of 4 KiB and more
// (pixel buffers). The caption font handle is the only thing a paint may create.
// BM_PropertyChange and BM_ResizeByOnePixel time a change together with its paint.
// BM_ManyButtons* paint a form of 100 buttons: its first paint, and its repaint after every
// caption changed; the counter "per button" is the CPU time of that paint per button. The
// repaint is also timed on forms of one and of four buttons: the same work per button, with
// all the pixels in the processor's nearer caches.
// BM_MemoryFloor is the least any paint of that size costs: one fill of the face and one copy,
// by the raster's own fill and copy. The full-HD paint and its floor check every round.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "paint_faces.h"
#include "raster/blit.h"
#include "raster/raster.h"
#include "testing.h"

namespace {
std::atomic<long> allocations{0};
std::atomic<long> buffer_allocations{0};
}

// GCC takes the replaced pair below for a mismatched malloc and delete.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  ++allocations;
  if (size >= 4096) ++buffer_allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

// Every benchmark reports the same counters (the CSV output needs them in every row).
class TAllocationCount {
 public:
  explicit TAllocationCount(benchmark::State& state) : state_(state) {}
  ~TAllocationCount() {
    const double n = double(std::max<benchmark::IterationCount>(state_.iterations(), 1));
    state_.counters["allocs"] = double(allocations - allocations_) / n;
    state_.counters["buffer allocs"] = double(buffer_allocations - buffers_) / n;
  }
  // Work outside the timing, between PauseTiming and ResumeTiming, is not counted either.
  void PauseTiming() {
    state_.PauseTiming();
    paused_ = allocations;
    paused_buffers_ = buffer_allocations;
  }
  void ResumeTiming() {
    allocations_ += allocations - paused_;
    buffers_ += buffer_allocations - paused_buffers_;
    state_.ResumeTiming();
  }

 private:
  benchmark::State& state_;
  long allocations_ = allocations, buffers_ = buffer_allocations;
  long paused_ = 0, paused_buffers_ = 0;
};

// Kept out of line so that a profiler can single out the timed paints.
[[gnu::noinline]] void PaintRepeatedly(benchmark::State& state, TFMBtn& button) {
  for (auto _ : state) button.fnRender();
}

void Paint(benchmark::State& state, TFace face) {
  THostedButton host(face);
  TAllocationCount count(state);
  PaintRepeatedly(state, host.Button());
}

void BM_DefaultButton(benchmark::State& state) { Paint(state, TFace::Default); }
BENCHMARK(BM_DefaultButton);

void BM_PictureAndTurnedCaption(benchmark::State& state) { Paint(state, TFace::PictureAndTurnedCaption); }
BENCHMARK(BM_PictureAndTurnedCaption);

// The pixels of a window set to a colour no face has, so that a paint's reach can be counted
// afterwards.
constexpr uint32_t kNoFaceColour = 0x123456;

void MarkWindow(const w32::Surface& window) {
  for (int y = 0; y < window.height; ++y) std::fill_n(window.row(y), window.width, kNoFaceColour);
}

long PixelsChangedSinceMarked(const w32::Surface& window) {
  long changed = 0;
  for (int y = 0; y < window.height; ++y)
    changed += window.width - std::count(window.row(y), window.row(y) + window.width, kNoFaceColour);
  return changed;
}

// Times `paint` once a round and checks every round: the window is marked before and counted
// after, both outside the timing, and a round that changed other than `face` pixels of it
// ends the benchmark with the count. The marking leaves the window in the processor's caches
// and the face out of them, which slows a large paint; the floor it is compared to is timed
// the same way.
template <class Paint>
void PaintEachRoundChecked(benchmark::State& state, const w32::Surface& window, long face, Paint paint) {
  TAllocationCount count(state);
  for (auto _ : state) {
    count.PauseTiming();
    MarkWindow(window);
    count.ResumeTiming();
    paint();
    count.PauseTiming();
    const long painted = PixelsChangedSinceMarked(window);
    if (painted != face) {
      state.SkipWithError(("the window took " + std::to_string(painted) + " of the face's " + std::to_string(face) +
                           " pixels")
                              .c_str());
      break;
    }
    count.ResumeTiming();
  }
}

// Painted into a window of its own size; every timed paint must put the whole face into it.
void BM_FullHdButton(benchmark::State& state) {
  THostedButton host(TFace::FullHd);
  TFMBtn& button = host.Button();
  PaintEachRoundChecked(state, w32::testing::window_pixels(button.Parent->Handle), long{button.Width} * button.Height,
                        [&] { button.fnRender(); });
}
BENCHMARK(BM_FullHdButton)->Unit(benchmark::kMillisecond);

// A property that needs no new geometry (the caption's angle), set and painted.
void BM_PropertyChange(benchmark::State& state) {
  THostedButton host(TFace::Default);
  TFMBtn& button = host.Button();
  float angle = 0;
  TAllocationCount count(state);
  for (auto _ : state) {
    angle = angle == 0 ? 10 : 0;
    button.FmTextRatAng_Deg = angle;
    button.fnRender();
  }
}
BENCHMARK(BM_PropertyChange);

// The button one pixel wider, then back, each time painted. One round before the count: the
// first resize finds no memory of an earlier one to reuse.
void BM_ResizeByOnePixel(benchmark::State& state) {
  THostedButton host(TFace::Default);
  TFMBtn& button = host.Button();
  for (int width : {91, 90}) {
    button.Width = width;
    button.fnRender();
  }
  int width = 90;
  TAllocationCount count(state);
  for (auto _ : state) {
    width = width == 90 ? 91 : 90;
    button.Width = width;
    button.fnRender();
  }
}
BENCHMARK(BM_ResizeByOnePixel);

// Reports the time per button of each iteration's paint, from the CPU time.
void CountPerButton(benchmark::State& state, int buttons) {
  state.counters["per button"] =
      benchmark::Counter(buttons, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The first paint of a form of 100 buttons, shown just before; the form is made and freed
// outside the timing.
void BM_ManyButtonsFirstPaint(benchmark::State& state) {
  {
    TAllocationCount count(state);
    for (auto _ : state) {
      count.PauseTiming();
      auto grid = std::make_unique<TButtonGrid>(10);
      grid->Show();
      count.ResumeTiming();
      HandleWaitingMessages();
      count.PauseTiming();
      grid.reset();
      count.ResumeTiming();
    }
  }
  CountPerButton(state, 100);  // after the count: adding a counter allocates
}
BENCHMARK(BM_ManyButtonsFirstPaint);

// Kept out of line so that a profiler can single out the timed repaints.
[[gnu::noinline]] void ChangeCaptionsAndRepaint(TButtonGrid& grid, const UnicodeString& caption) {
  grid.SetCaptions(caption);
  HandleWaitingMessages();
}

// Every caption of the form changed, then the form's repaint. Counted from the second
// round on: the first one after the first paint still fills the GDI object pools.
void BM_ManyButtonsCaptionsChanged(benchmark::State& state) {
  const int side = int(state.range(0));
  TButtonGrid grid(side);
  grid.Show();
  HandleWaitingMessages();
  const UnicodeString captions[2] = {u"Start", u"FmBtn"};
  grid.SetCaptions(captions[0]);
  HandleWaitingMessages();
  int next = 0;
  {
    TAllocationCount count(state);
    for (auto _ : state) ChangeCaptionsAndRepaint(grid, captions[next ^= 1]);
  }
  CountPerButton(state, side * side);  // after the count: adding a counter allocates
}
BENCHMARK(BM_ManyButtonsCaptionsChanged)->ArgName("side")->Arg(1)->Arg(2)->Arg(10);

// The least a paint of the face's size can cost: the face filled and copied to a window, by
// the same fill and the same copy that a paint ends in. The window's rows are as long as those
// of the window the paint copies into (its form's, frame included), so the copy goes row by
// row as the paint's does. The full-HD floor is checked round by round as the full-HD paint
// is (checked:1), so both meet the same caches.
void BM_MemoryFloor(benchmark::State& state) {
  const int width = int(state.range(0)), height = int(state.range(1));
  const bool checked = state.range(2) != 0;
  ptrdiff_t window_stride = 0;
  {
    THostedButton host(width == 90 ? TFace::Default : TFace::FullHd);
    window_stride = w32::testing::window_pixels(host.Button().Parent->Handle).stride;
  }
  std::vector<uint32_t> face_pixels(size_t(width) * size_t(height));
  std::vector<uint32_t> window_pixels(size_t(window_stride) * size_t(height));
  const w32::Surface face{face_pixels.data(), width, height, width};
  const w32::Surface window{window_pixels.data(), width, height, window_stride};
  w32::raster::Blit copy{};
  copy.width = copy.src_width = width;
  copy.height = copy.src_height = height;
  copy.clip = window.bounds();
  copy.src_bounds = face.bounds();
  uint32_t color = 0xF0F0F0;
  auto fill_and_copy = [&] {
    w32::raster::fill_rect(face, face.bounds(), w32::raster::Mix::copy(color));
    w32::raster::blit(window, face, copy);
    benchmark::DoNotOptimize(window.pixels);
    color ^= 1;
  };
  if (checked) {
    PaintEachRoundChecked(state, window, long{width} * height, fill_and_copy);
    return;
  }
  TAllocationCount count(state);
  for (auto _ : state) fill_and_copy();
}
BENCHMARK(BM_MemoryFloor)->ArgNames({"w", "h", "checked"})->Args({90, 40, 0});
BENCHMARK(BM_MemoryFloor)->ArgNames({"w", "h", "checked"})->Args({1920, 1080, 1})->Unit(benchmark::kMillisecond);

}  // namespace
