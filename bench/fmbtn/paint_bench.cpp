// Time per paint of the framed button: the default 90 x 40 face, a face with a stretched
// picture and a 45 degree caption, and a full-HD face. Each paint runs the whole render and
// its copy to the (headless) window. The counter allocs/paint counts heap allocations per
// paint; the caption font handle is the only thing a paint may create.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "Forms.h"
#include "uFMBtn.h"
#include "testing.h"

namespace {
std::atomic<long> allocations{0};
}

// GCC takes the replaced pair below for a mismatched malloc and delete.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  ++allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

struct THostedButton {
  TForm form{nullptr};
  TFMBtn* button;

  THostedButton(int width, int height) {
    w32::testing::use_headless_display();
    form.ClientWidth = width;
    form.ClientHeight = height;
    form.Show();
    button = new TFMBtn(&form);
    button->Parent = &form;
    button->Width = width;
    button->Height = height;
    w32::testing::run_until_idle();
  }
};

void Paint(benchmark::State& state, THostedButton& host) {
  host.button->fnRender();  // warm: buffers sized, font cached
  const long before = allocations;
  for (auto _ : state) host.button->fnRender();
  state.counters["allocs/paint"] = double(allocations - before) / double(state.iterations());
}

void BM_DefaultButton(benchmark::State& state) {
  THostedButton host(90, 40);
  Paint(state, host);
}
BENCHMARK(BM_DefaultButton);

void BM_PictureAndTurnedCaption(benchmark::State& state) {
  THostedButton host(90, 40);
  TBitmap picture;
  picture.Width = 32;
  picture.Height = 32;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) picture.Canvas->Pixels[x][y] = (x + y) % 8 < 4 ? clRed : clFuchsia;
  host.button->FmPicture = &picture;
  host.button->FmBkTransparentColor = clFuchsia;
  host.button->FmTextRatAng_Deg = 45;
  Paint(state, host);
}
BENCHMARK(BM_PictureAndTurnedCaption);

void BM_FullHdButton(benchmark::State& state) {
  THostedButton host(1920, 1080);
  Paint(state, host);
}
BENCHMARK(BM_FullHdButton)->Unit(benchmark::kMillisecond);

}  // namespace
