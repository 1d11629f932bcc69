#pragma once
// The raster room's one contract: the coordinates that reach a pixel loop are already clipped
// to the surface (and to the DC's clip). The GDI calls cut their shapes before any per-pixel
// work; the sanitizer build checks here that they did.
#include <cstdio>
#include <cstdlib>

#ifdef W32_RASTER_CHECKS
#define RASTER_EXPECTS(condition)                                                                \
  do {                                                                                           \
    if (!(condition)) {                                                                          \
      std::fprintf(stderr, "%s:%d: raster contract broken: %s\n", __FILE__, __LINE__, #condition); \
      std::abort();                                                                              \
    }                                                                                            \
  } while (0)
#else
#define RASTER_EXPECTS(condition) ((void)0)
#endif
