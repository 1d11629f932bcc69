#pragma once
// Writes pictures for a person to look at when scenes differ.
#include <cstdint>
#include <string>
#include <vector>

// An RGB PNG of width * height pixels, 0x00RRGGBB, rows top down. Throws
// std::runtime_error when the file cannot be written.
void write_png(const std::string& path, int width, int height, const std::vector<uint32_t>& pixels);
