#pragma once
// Renders a stored form headless, after its first paint, and hands back its client area.
#include <cstdint>
#include <string>
#include <vector>

// The client area of a rendered form, pixels 0x00RRGGBB in top-down rows.
struct TFormSnapshot {
  int Width = 0;
  int Height = 0;
  std::vector<uint32_t> Pixels;
};

// `form` is a stored form, text or binary (TStoredForm), whose root class is TForm, the
// demonstration's TForm1 or another registered form class; its components (any number of
// TFMBtn among them) are created as it says.
// Exceptions of the class library for a form that cannot be read, for the first exception a
// component raised while the form was shown and painted (its message then starts with the
// component's name: "Button1: Out of system resources"), and EOutOfResources for a form that
// is larger than the largest window, whose picture would be cut.
TFormSnapshot RenderFormSnapshot(const std::vector<uint8_t>& form);

// Writes the snapshot as a PNG file; false when the file cannot be written.
bool WriteSnapshotPng(const TFormSnapshot& snapshot, const std::string& path);
