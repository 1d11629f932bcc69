#pragma once
// How many GDI objects are alive, for the testing room's leak checks.

namespace w32::gdi {

// Live GDI objects (DCs, bitmaps, pens, brushes, fonts, regions), stock objects excluded.
int live_objects();

}  // namespace w32::gdi
