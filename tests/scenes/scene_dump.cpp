/*
 * Reads text headers and raw pixel blocks from one binary stream. Each getline stops right at the
 * first pixel byte, and read_scene then consumes exactly the declared pixels, so the next getline
 * starts at the next header.
 */
#include "scene_dump.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace {

// Holds a scene's pixel buffer to at most 4096 * 4096 * 4 bytes, 64 MiB.
constexpr int kMaxSide = 4096;

[[noreturn]] void fail(const std::string& path, const std::string& what) {
  throw std::runtime_error(path + ": " + what);
}

SceneImage read_scene(std::istream& in, const std::string& path, const std::string& header) {
  std::istringstream fields(header);
  std::string tag, kind;
  SceneImage scene;
  size_t note_count = 0;
  if (!(fields >> tag >> scene.name >> kind >> scene.width >> scene.height >> note_count) ||
      tag != "scene" || kind != "pixels")
    fail(path, "bad scene header '" + header + "'");
  if (scene.width <= 0 || scene.height <= 0 || scene.width > kMaxSide || scene.height > kMaxSide)
    fail(path, "scene " + scene.name + " has a bad size");
  scene.notes.resize(note_count);
  for (long long& note : scene.notes)
    if (!(fields >> note)) fail(path, "scene " + scene.name + " lacks notes");

  const size_t count = static_cast<size_t>(scene.width) * scene.height;
  std::vector<unsigned char> bytes(count * 4);
  if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
    fail(path, "scene " + scene.name + " is cut short");
  scene.pixels.resize(count);
  // Built byte by byte, so the host's byte order doesn't matter: 33 22 11 00 gives 0x00112233. The
  // top byte is widened to unsigned first, as shifting it by 24 could reach an int's sign bit.
  for (size_t i = 0; i < count; ++i)
    scene.pixels[i] = bytes[4 * i] | (bytes[4 * i + 1] << 8) | (bytes[4 * i + 2] << 16) |
                      (static_cast<uint32_t>(bytes[4 * i + 3]) << 24);
  return scene;
}

}  // namespace

std::vector<SceneImage> read_scene_dump(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) fail(path, "cannot be read");
  std::string line;
  if (!std::getline(in, line) || line != "gdi-scenes 1") fail(path, "is not a scene dump");
  std::vector<SceneImage> scenes;
  while (std::getline(in, line)) scenes.push_back(read_scene(in, path, line));
  // The loop also ends on a read error; only end of file means the dump was read whole.
  if (!in.eof()) fail(path, "cannot be read to its end");
  return scenes;
}
