#pragma once
// Fonts and a plain pixel buffer for the text engine's tests.
#include <algorithm>
#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "text/text_engine.h"

namespace text_test {

inline LOGFONTW logfont(const std::u16string& face, LONG height, LONG escapement = 0) {
  LOGFONTW lf;
  std::memset(&lf, 0, sizeof lf);
  lf.lfHeight = height;
  lf.lfEscapement = escapement;
  lf.lfWeight = 400;
  std::copy_n(face.begin(), std::min<size_t>(face.size(), LF_FACESIZE - 1), lf.lfFaceName);
  return lf;
}

constexpr uint32_t kPaper = 0xFFFFFF;

// A white surface over a vector.
struct Canvas {
  Canvas(int width, int height) : pixels(size_t(width) * height, kPaper) {
    surface = {pixels.data(), width, height, width};
  }
  RECT all() const { return {0, 0, surface.width, surface.height}; }
  uint32_t at(int x, int y) const { return pixels[size_t(y) * surface.width + x]; }

  // The smallest rectangle holding every pixel that is no longer white; empty if none.
  RECT changed() const {
    RECT box{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    for (int y = 0; y < surface.height; ++y)
      for (int x = 0; x < surface.width; ++x)
        if (at(x, y) != kPaper) {
          box.left = std::min<LONG>(box.left, x);
          box.top = std::min<LONG>(box.top, y);
          box.right = std::max<LONG>(box.right, x + 1);
          box.bottom = std::max<LONG>(box.bottom, y + 1);
        }
    return box.left > box.right ? RECT{0, 0, 0, 0} : box;
  }
  int count(uint32_t value) const { return int(std::count(pixels.begin(), pixels.end(), value)); }
  int inked() const { return int(pixels.size()) - count(kPaper); }

  std::vector<uint32_t> pixels;
  w32::Surface surface;
};

}  // namespace text_test
