#pragma once
// The framed button's own geometry: where the frames' corners lie, where each band between the
// frames is flooded from, and where a turned caption's text cell goes. Internal to the control
// and its tests; not part of the installed interface.
#include <array>

#include "Types.h"

namespace fmbtn::internal {

// The corners of a frame drawn along `rc`; Right and Bottom are taken as they are, so the
// right and bottom corners lie on the first column and row past the rectangle.
struct TFrameCorners {
  TPoint TopLeft, TopRight, BottomRight, BottomLeft;
};
TFrameCorners FrameCorners(const TRect& rc);
// Where each band between the frames starts its fill: halfway across the band, level with the
// middle of the outer rectangle. Indexed by eBtnBev.
std::array<TPoint, 4> BandSeeds(const TRect& outer, const TRect& inner);

// Where a caption's text cell goes relative to its turning point P: the offset of the cell's
// top-left corner (about which the glyphs turn) for a text of `extent` turned by `angle`
// degrees about its own centre (no pivot) or about `pivot`, measured from the corner.
TPoint TextCellOffset(TSize extent, float angle, const TPoint* pivot);

}  // namespace fmbtn::internal
