#pragma once
// Choosing font files with fontconfig.
#include <string>
#include <vector>

#include "win32/gdi.h"

namespace w32::text {

struct FaceChoice {
  std::string path;
  int index = 0;          // face index within the file, as FreeType takes it
  bool antialias = true;  // the font configuration smooths this face
};

// The files to try for a LOGFONTW, best first: the requested family (only if the machine has
// it), then the fallback sans face ("DejaVu Sans", then whatever fontconfig calls sans-serif).
// Every name the machine lacks thus ends on the same face. Besides the machine's own fonts,
// fontconfig is shown the captions' typeface, Wine's Tahoma (caption_fonts.def). Weight and
// italic steer the choice within a family; the caller synthesizes what the chosen file lacks.
std::vector<FaceChoice> match_faces(const LOGFONTW& lf);

// LOGFONTW's weight with FW_DONTCARE (0) read as FW_NORMAL (400), others held to 1..1000.
int requested_weight(const LOGFONTW& lf);

}  // namespace w32::text
