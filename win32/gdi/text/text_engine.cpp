// GDI's text calls over FreeType and fontconfig. First cut: fonts and metrics only.
#include "text_engine.h"

namespace w32::text {

struct Font {
  LOGFONTW lf;
};

const Font* font_for(const LOGFONTW&) { return nullptr; }

TEXTMETRICW metrics(const Font*) { return TEXTMETRICW{}; }

SIZE extent(const Font*, const char16_t*, int) { return SIZE{0, 0}; }

void draw(const Surface&, const RECT&, const Font*, const char16_t*, int, const DrawArgs&) {}

}  // namespace w32::text
