// fmbtn-snapshot FORM OUT.png: renders a stored form (text or binary) headless, after its
// first paint, and writes the form's client area as a PNG picture.
#include <cstdio>

#include "System.h"
#include "snapshot.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: fmbtn-snapshot FORM OUT.png\n");
    return 2;
  }
  try {
    const TFormSnapshot snapshot = RenderFormSnapshot(ReadFileBytes(argv[1]));
    if (!WriteSnapshotPng(snapshot, argv[2])) {
      std::fprintf(stderr, "fmbtn-snapshot: cannot write %s\n", argv[2]);
      return 1;
    }
  } catch (const Exception& e) {
    std::fprintf(stderr, "fmbtn-snapshot: %s: %s\n", argv[1], e.Message.ToUtf8().c_str());
    return 1;
  }
  return 0;
}
