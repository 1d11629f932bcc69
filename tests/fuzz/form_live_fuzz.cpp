// Stored forms, text or binary, read into live components and painted headless as the
// snapshot tool does: bad input raises an exception of the class library and nothing else,
// and the form, read or refused, leaves no GDI object behind.
#include <string>
#include <vector>

#include "Graphics.h"
#include "System.h"
#include "fuzz_promise.h"
#include "snapshot.h"
#include "testing.h"

namespace {

void Render(const std::vector<uint8_t>& form) {
  try {
    RenderFormSnapshot(form);
  } catch (const Exception&) {
  } catch (const std::exception& e) {
    BrokenPromise(std::string("reading or painting a form raised an undocumented exception: ") + e.what());
  }
}

// Pens, brushes and fonts kept for reuse are not counted as left behind.
int GdiObjectsInUse() {
  ReleaseKeptGraphicsObjects();
  return w32::testing::live_gdi_objects();
}

}  // namespace

// The first form made creates what lives as long as the program (the application object,
// stock objects, the text engine); later ones are measured against that.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const std::string warm_up = "object Form: TForm1\n  Caption = 'x'\nend\n";
  Render(std::vector<uint8_t>(warm_up.begin(), warm_up.end()));
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const int before = GdiObjectsInUse();
  Render(std::vector<uint8_t>(data, data + size));
  const int after = GdiObjectsInUse();
  if (after != before)
    BrokenPromise("the form left " + std::to_string(after - before) + " GDI objects behind");
  return 0;
}
