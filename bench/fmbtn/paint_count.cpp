// Paints one of the measured faces a given number of times, for an instruction count under
// valgrind (bench/paint-instructions): `PaintCounted` holds the counted paints and nothing else.
//   fmbtn_paint_count default|picture|grid1|grid10 PAINTS
// default and picture: the lone fnRender of that face, as BM_DefaultButton and
// BM_PictureAndTurnedCaption time it; gridN: every caption of a form of N x N buttons changed
// and the form repainted, as BM_ManyButtonsCaptionsChanged/side:N times it (PAINTS counts
// buttons painted, a whole number of repaints).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "paint_faces.h"

namespace {

[[gnu::noinline]] void PaintCounted(TFMBtn& button, long paints) {
  for (long i = 0; i < paints; ++i) button.fnRender();
}

const UnicodeString kCaptions[2] = {u"Start", u"FmBtn"};

[[gnu::noinline]] void PaintCounted(TButtonGrid& grid, long repaints) {
  for (long i = 0; i < repaints; ++i) {
    grid.SetCaptions(kCaptions[i & 1]);
    HandleWaitingMessages();
  }
}

int Usage() {
  std::fputs("usage: fmbtn_paint_count default|picture|grid1|grid10 PAINTS\n", stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return Usage();
  const std::string face = argv[1];
  char* end = nullptr;
  const long paints = std::strtol(argv[2], &end, 10);
  if (*argv[2] == '\0' || *end != '\0' || paints < 0) return Usage();
  if (face == "default" || face == "picture") {
    THostedButton host(face == "default" ? TFace::Default : TFace::PictureAndTurnedCaption);
    PaintCounted(host.Button(), paints);
    return 0;
  }
  if (face == "grid1" || face == "grid10") {
    const int side = face == "grid1" ? 1 : 10;
    const long buttons = long{side} * side;
    if (paints % buttons != 0) return Usage();
    TButtonGrid grid(side);
    grid.Show();
    HandleWaitingMessages();
    grid.SetCaptions(kCaptions[1]);  // the first repaint fills the GDI object pools
    HandleWaitingMessages();
    PaintCounted(grid, paints / buttons);
    return 0;
  }
  return Usage();
}
