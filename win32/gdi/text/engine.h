#pragma once
// The process's text state: the FreeType library and the caches of faces, strikes and fonts.
// Everything lives until the process ends, so the pointers handed out stay valid.
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>

#include "font.h"
#include "font_match.h"

namespace w32::text {

class Engine {
 public:
  static Engine& instance();

  // Calls that render glyphs or use the rasterizer hold this lock.
  std::mutex& mutex() { return mutex_; }
  FT_Library library() const { return library_; }

  // The font for a LOGFONTW, created on first request; nullptr only when no face at all can
  // be opened. Takes the lock itself.
  const Font* font_for(const LOGFONTW& lf);

 private:
  // A LOGFONTW's bytes, with whatever follows the face name's terminator cleared.
  struct FontKey {
    explicit FontKey(const LOGFONTW& lf);
    bool operator==(const FontKey& other) const {
      return std::memcmp(&lf, &other.lf, sizeof lf) == 0;
    }
    LOGFONTW lf;
  };
  struct FontKeyHash {
    size_t operator()(const FontKey& key) const;
  };

  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  Face* face_for(const FaceChoice& choice);
  Strike* strike_for(const StrikeKey& key);

  std::mutex mutex_;
  FT_Library library_ = nullptr;
  std::map<std::pair<std::string, int>, std::unique_ptr<Face>> faces_;  // null: unusable file
  std::map<StrikeKey, std::unique_ptr<Strike>> strikes_;
  std::unordered_map<FontKey, std::unique_ptr<Font>, FontKeyHash> fonts_;
};

}  // namespace w32::text
