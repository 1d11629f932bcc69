#pragma once
// The process's text state: the FreeType library, the faces it opened, and bounded caches
// of strikes and fonts. A font or strike dropped from its cache lives on while someone
// still holds it.
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

#include "font.h"
#include "font_match.h"
#include "lru_cache.h"

namespace w32::text {

class Engine {
 public:
  // Fonts and strikes kept for re-use; a program that animates a caption's size or angle
  // cycles through them instead of growing.
  static constexpr size_t kFontCapacity = 64;
  static constexpr size_t kStrikeCapacity = 32;

  static Engine& instance();

  // Calls that render glyphs or use the rasterizer hold this lock.
  std::mutex& mutex() { return mutex_; }
  FT_Library library() const { return library_; }

  // The font for a LOGFONTW, created on first request; nullptr only when no face at all can
  // be opened. Takes the lock itself.
  FontRef font_for(const LOGFONTW& lf);

  size_t cached_fonts();
  size_t cached_strikes();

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
  struct StrikeKeyHash {
    size_t operator()(const StrikeKey& key) const;
  };

  Engine();
  ~Engine() = delete;
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  FontRef find_or_make_font(const LOGFONTW& lf);
  Face* face_for(const FaceChoice& choice);
  std::shared_ptr<Strike> strike_for(const StrikeKey& key);

  std::mutex mutex_;
  FT_Library library_ = nullptr;
  // One entry per font file ever matched (null: unusable file), so as many as the machine
  // has font files; strikes point into them.
  std::map<std::pair<std::string, int>, std::unique_ptr<Face>> faces_;
  LruCache<StrikeKey, std::shared_ptr<Strike>, StrikeKeyHash> strikes_{kStrikeCapacity};
  LruCache<FontKey, FontRef, FontKeyHash> fonts_{kFontCapacity};
  // The font found last and the request that found it: a program that makes its font anew
  // for every paint asks for the same one over and over.
  LOGFONTW last_request_{};
  FontRef last_font_;
};

}  // namespace w32::text
