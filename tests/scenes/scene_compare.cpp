// scene_compare OURS.dump GDI32.dump KNOWN-DIFFERENCES OUT-DIR
// Compares the scenes our subset drew with those real GDI drew, prints one line per scene,
// and writes ours, gdi32 and difference pictures of every scene that differs into OUT-DIR.
// Fails when a scene differs more than known_differences.txt allows, or when the two dumps
// or the list don't name the same scenes.
#include <cstdio>
#include <map>
#include <stdexcept>
#include <string>

#include "known_differences.h"
#include "png_io.h"
#include "scene_comparison.h"
#include "scene_dump.h"

namespace {

void write_png(const std::string& path, int width, int height, std::vector<uint32_t> pixels) {
  if (!w32::write_png(w32::Surface{pixels.data(), width, height, width}, path.c_str()))
    throw std::runtime_error(path + ": cannot be written");
}

void write_pictures(const std::string& dir, const SceneImage& ours, const SceneImage& gdi) {
  const std::string base = dir + "/" + ours.name;
  write_png(base + ".ours.png", ours.width, ours.height, ours.pixels);
  write_png(base + ".gdi32.png", gdi.width, gdi.height, gdi.pixels);
  if (ours.width == gdi.width && ours.height == gdi.height)
    write_png(base + ".diff.png", gdi.width, gdi.height, difference_picture(ours, gdi));
}

int compare(const std::string& ours_path, const std::string& gdi_path,
            const std::string& known_path, const std::string& out_dir) {
  const std::vector<SceneImage> ours = read_scene_dump(ours_path);
  std::map<std::string, SceneImage> gdi;
  for (SceneImage& scene : read_scene_dump(gdi_path)) gdi.emplace(scene.name, std::move(scene));
  KnownDifferences known = read_known_differences(known_path);

  int failures = 0, differing = 0;
  for (const SceneImage& scene : ours) {
    const auto theirs = gdi.find(scene.name);
    if (theirs == gdi.end()) {
      std::printf("%-24s MISSING from the gdi32 dump\n", scene.name.c_str());
      ++failures;
      continue;
    }
    long long limit = 0;
    if (const auto entry = known.find(scene.name); entry != known.end()) {
      limit = entry->second;
      known.erase(entry);
    }
    const SceneVerdict verdict = compare_pixel_scene(scene, theirs->second, limit);
    std::printf("%-24s %s\n", scene.name.c_str(), verdict.detail.c_str());
    if (verdict.differences) {
      ++differing;
      write_pictures(out_dir, scene, theirs->second);
    }
    failures += !verdict.ok;
    gdi.erase(theirs);
  }
  for (const auto& [name, scene] : gdi) {
    std::printf("%-24s MISSING from our dump\n", name.c_str());
    ++failures;
  }
  for (const auto& [name, limit] : known) {
    std::printf("%-24s listed in %s but no such scene\n", name.c_str(), known_path.c_str());
    ++failures;
  }
  std::printf("\n%zu scenes, %d differing, %d failing; pictures of differing scenes in %s\n",
              ours.size(), differing, failures, out_dir.c_str());
  return failures ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: scene_compare OURS.dump GDI32.dump KNOWN-DIFFERENCES OUT-DIR\n");
    return 2;
  }
  try {
    return compare(argv[1], argv[2], argv[3], argv[4]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "scene_compare: %s\n", e.what());
    return 2;
  }
}
