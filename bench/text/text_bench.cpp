// Speed of the text engine on a button caption: drawing and measuring with warm caches, and
// finding the font of a LOGFONTW seen before.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "text/text_engine.h"

namespace {

constexpr char16_t kCaption[] = u"FmBtn";
constexpr int kCaptionLength = 5;

LOGFONTW caption_font(LONG escapement) {
  LOGFONTW lf;
  std::memset(&lf, 0, sizeof lf);
  lf.lfHeight = -11;
  lf.lfWeight = 400;
  lf.lfEscapement = escapement;
  std::memcpy(lf.lfFaceName, u"Tahoma", sizeof u"Tahoma");
  return lf;
}

// Args: surface width, height, escapement in tenths of a degree.
void BM_DrawCaption(benchmark::State& state) {
  const int width = int(state.range(0)), height = int(state.range(1));
  std::vector<uint32_t> pixels(size_t(width) * height, 0xF0F0F0);
  const w32::Surface surface{pixels.data(), width, height, width};
  const RECT clip{0, 0, width, height};
  const w32::text::FontRef font = w32::text::font_for(caption_font(LONG(state.range(2))));
  const w32::text::DrawArgs args{.x = width / 2 - 15, .y = height / 2 - 7, .color = 0};
  for (auto _ : state) {
    w32::text::draw(surface, clip, font, kCaption, kCaptionLength, args);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_DrawCaption)
    ->Args({90, 40, 0})
    ->Args({90, 40, 450})
    ->Args({1920, 1080, 0})
    ->Args({1920, 1080, 450});

void BM_ExtentCaption(benchmark::State& state) {
  const w32::text::FontRef font = w32::text::font_for(caption_font(LONG(state.range(0))));
  for (auto _ : state) benchmark::DoNotOptimize(w32::text::extent(font, kCaption, kCaptionLength));
}
BENCHMARK(BM_ExtentCaption)->Arg(0)->Arg(450);

void BM_FontForSeenLogfont(benchmark::State& state) {
  const LOGFONTW lf = caption_font(0);
  w32::text::font_for(lf);
  for (auto _ : state) benchmark::DoNotOptimize(w32::text::font_for(lf));
}
BENCHMARK(BM_FontForSeenLogfont);

}  // namespace
