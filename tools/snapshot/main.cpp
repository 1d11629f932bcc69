// fmbtn-snapshot FORM OUT.png [FORM OUT.png]...: renders each stored form (text or binary)
// headless, after its first paint, and writes the form's client area as a PNG picture. Several
// pairs share one start of the program (under Wine, that start costs more than a render).
#include <cstdio>

#include "Streams.h"
#include "System.h"
#include "snapshot.h"

namespace {

// Renders one form into one picture; false, with a message, when either fails.
bool Snapshot(const char* form, const char* picture) {
  try {
    const TFormSnapshot snapshot = RenderFormSnapshot(ReadFileBytes(UnicodeString(form)));
    if (!WriteSnapshotPng(snapshot, picture)) {
      std::fprintf(stderr, "fmbtn-snapshot: cannot write %s\n", picture);
      return false;
    }
  } catch (const Exception& e) {
    std::fprintf(stderr, "fmbtn-snapshot: %s: %s\n", form, e.Message.ToUtf8().c_str());
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || argc % 2 != 1) {
    std::fprintf(stderr, "usage: fmbtn-snapshot FORM OUT.png [FORM OUT.png]...\n");
    return 2;
  }
  // Every pair is tried; one that fails does not stop the others.
  bool all_written = true;
  for (int i = 1; i + 1 < argc; i += 2) all_written = Snapshot(argv[i], argv[i + 1]) && all_written;
  return all_written ? 0 : 1;
}
