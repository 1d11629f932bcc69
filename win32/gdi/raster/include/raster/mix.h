#pragma once
// Every raster operation as the classic pair of masks: destination = (destination AND keep)
// XOR flip. The masks are worked out once per call from the operation and its constant
// inputs, so each pixel loop is one branch-free expression; a plain copy is keep = 0 and a
// no-op keep = all ones, flip = 0.
#include <cstdint>

#include "win32/gdi.h"

namespace w32::raster {

constexpr uint32_t kPixelBits = 0xFFFFFF;

struct Mix {
  uint32_t keep = 0;
  uint32_t flip = 0;

  uint32_t operator()(uint32_t dst) const { return (dst & keep) ^ flip; }
  bool is_copy() const { return keep == 0; }
  bool is_nop() const { return keep == kPixelBits && flip == 0; }

  // Writes `pixel` as it is.
  static Mix copy(uint32_t pixel) { return {0, pixel & kPixelBits}; }

  // A SetROP2 mix of pen pixel P with the destination. The R2_* values are the 16 functions
  // of P and D: bit (P * 2 + D) of (mix - 1) is the result for those inputs.
  static Mix rop2(int mix, uint32_t pen) {
    if (mix == R2_COPYPEN) return copy(pen);
    const unsigned table = static_cast<unsigned>(mix - 1) & 0xF;
    auto result = [&](uint32_t d) {
      uint32_t r = 0;
      if (table & 1) r |= ~pen & ~d;
      if (table & 2) r |= ~pen & d;
      if (table & 4) r |= pen & ~d;
      if (table & 8) r |= pen & d;
      return r & kPixelBits;
    };
    const uint32_t on_black = result(0), on_white = result(kPixelBits);
    return {on_black ^ on_white, on_black};
  }
};

// A ternary ROP of a constant pattern P, a source S and the destination D. With P fixed the
// operation is, bit by bit, a mask pair that depends on S alone:
//   keep = keep0 ^ (S AND keep_s),  flip = flip0 ^ (S AND flip_s).
struct SourceMix {
  uint32_t keep0 = 0, keep_s = 0, flip0 = 0, flip_s = 0;

  uint32_t operator()(uint32_t src, uint32_t dst) const {
    return (dst & (keep0 ^ (src & keep_s))) ^ (flip0 ^ (src & flip_s));
  }

  // `rop` is the ROP index, bits 16..23 of the Win32 code: bit (P * 4 + S * 2 + D) is the
  // result for those inputs.
  static SourceMix rop3(uint8_t rop, uint32_t pattern) {
    // With a source and a destination of all zeros or all ones, each pattern bit picks one of
    // the two truth-table bits for those inputs.
    auto result = [&](int s, int d) {
      const uint32_t if_set = (rop >> (4 + s * 2 + d)) & 1 ? kPixelBits : 0;
      const uint32_t if_clear = (rop >> (s * 2 + d)) & 1 ? kPixelBits : 0;
      return ((pattern & if_set) | (~pattern & if_clear)) & kPixelBits;
    };
    const uint32_t s0d0 = result(0, 0), s0d1 = result(0, 1);
    const uint32_t s1d0 = result(1, 0), s1d1 = result(1, 1);
    const uint32_t keep0 = s0d0 ^ s0d1, keep1 = s1d0 ^ s1d1;
    return {keep0, keep0 ^ keep1, s0d0, s0d0 ^ s1d0};
  }

  // The same operation where the source is a constant.
  Mix with_source(uint32_t src) const { return {keep0 ^ (src & keep_s), flip0 ^ (src & flip_s)}; }
  bool is_source_copy() const { return keep0 == 0 && keep_s == 0 && flip0 == 0 && flip_s == kPixelBits; }
};

}  // namespace w32::raster
