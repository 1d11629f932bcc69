// Time per paint of the framed button: the default 90 x 40 face, a face with a stretched
// picture and a 45 degree caption, and a full-HD face. Each paint runs the whole render and
// its copy to the (headless) window. The counter allocs/paint counts heap allocations per
// paint; the caption font handle is the only thing a paint may create.
// BM_PropertyChange and BM_ResizeByOnePixel time what a change costs on top of its paint;
// buffer allocs counts allocations of 4 KiB and more (pixel buffers).
// BM_MemoryFloor is the least any paint of that size costs: one fill of the face and one copy.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "paint_faces.h"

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

// Kept out of line so that a profiler can single out the timed paints.
[[gnu::noinline]] void PaintRepeatedly(benchmark::State& state, TFMBtn& button) {
  for (auto _ : state) button.fnRender();
}

void Paint(benchmark::State& state, TFace face) {
  THostedButton host(face);
  const long before = allocations;
  PaintRepeatedly(state, host.Button());
  state.counters["allocs/paint"] = double(allocations - before) / double(state.iterations());
}

void BM_DefaultButton(benchmark::State& state) { Paint(state, TFace::Default); }
BENCHMARK(BM_DefaultButton);

void BM_PictureAndTurnedCaption(benchmark::State& state) { Paint(state, TFace::PictureAndTurnedCaption); }
BENCHMARK(BM_PictureAndTurnedCaption);

void BM_FullHdButton(benchmark::State& state) { Paint(state, TFace::FullHd); }
BENCHMARK(BM_FullHdButton)->Unit(benchmark::kMillisecond);

// A property that needs no new geometry (the caption's angle), set and painted.
void BM_PropertyChange(benchmark::State& state) {
  THostedButton host(TFace::Default);
  TFMBtn& button = host.Button();
  float angle = 0;
  const long before = allocations;
  for (auto _ : state) {
    angle = angle == 0 ? 10 : 0;
    button.FmTextRatAng_Deg = angle;
    button.fnRender();
  }
  state.counters["allocs/change"] = double(allocations - before) / double(state.iterations());
}
BENCHMARK(BM_PropertyChange);

// The button one pixel wider, then back, each time painted.
void BM_ResizeByOnePixel(benchmark::State& state) {
  THostedButton host(TFace::Default);
  TFMBtn& button = host.Button();
  int width = 90;
  const long before = allocations, buffers_before = buffer_allocations;
  for (auto _ : state) {
    width = width == 90 ? 91 : 90;
    button.Width = width;
    button.fnRender();
  }
  state.counters["allocs/resize"] = double(allocations - before) / double(state.iterations());
  state.counters["buffer allocs/resize"] = double(buffer_allocations - buffers_before) / double(state.iterations());
}
BENCHMARK(BM_ResizeByOnePixel);

void BM_MemoryFloor(benchmark::State& state) {
  const size_t pixels = size_t(state.range(0)) * size_t(state.range(1));
  std::vector<uint32_t> face(pixels), window(pixels);
  uint32_t color = 0xF0F0F0;
  for (auto _ : state) {
    std::fill(face.begin(), face.end(), color);
    std::memcpy(window.data(), face.data(), pixels * sizeof(uint32_t));
    benchmark::DoNotOptimize(window.data());
    color ^= 1;
  }
}
BENCHMARK(BM_MemoryFloor)->ArgNames({"w", "h"})->Args({90, 40});
BENCHMARK(BM_MemoryFloor)->ArgNames({"w", "h"})->Args({1920, 1080})->Unit(benchmark::kMillisecond);

}  // namespace
