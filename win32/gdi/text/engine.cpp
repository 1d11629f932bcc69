/*
 * Turns a LOGFONTW into a shared font, reusing earlier results where it can. A request is compared
 * with the last one, then looked up in the font cache; on a miss the matched faces are tried in
 * order until one opens, a strike is found or made for it, and the new font is cached. The private
 * helpers rely on the lock font_for takes, which is not recursive, so its caller must not already
 * hold it.
 */
#include "engine.h"

#include <algorithm>
#include <iterator>

namespace w32::text {
namespace {

// FNV-1a over words.
struct Fnv {
  uint64_t hash = 0xcbf29ce484222325ull;
  void add(uint64_t word) { hash = (hash ^ word) * 0x100000001b3ull; }
};

}  // namespace

Engine& Engine::instance() {
  // Never destroyed: font handles that outlive main still hold fonts, whose strikes need
  // the faces and the library.
  static Engine* engine = new Engine;
  return *engine;
}

Engine::Engine() {
  if (FT_Init_FreeType(&library_) != 0) library_ = nullptr;
}

Engine::FontKey::FontKey(const LOGFONTW& from) : lf(from) {
  // Clearing the tail lets names that differ only in leftovers after the terminator compare and
  // hash as equal bytes. A name without a terminator is left as it is.
  WCHAR* const name_end = std::end(lf.lfFaceName);
  std::fill(std::find(lf.lfFaceName, name_end, WCHAR{0}), name_end, WCHAR{0});
}

size_t Engine::FontKeyHash::operator()(const FontKey& key) const {
  static_assert(sizeof key.lf % sizeof(uint32_t) == 0);
  const auto* bytes = reinterpret_cast<const unsigned char*>(&key.lf);
  Fnv fnv;
  size_t i = 0;
  for (; i + sizeof(uint64_t) <= sizeof key.lf; i += sizeof(uint64_t)) {
    uint64_t words;
    std::memcpy(&words, bytes + i, sizeof words);
    fnv.add(words);
  }
  // The assert leaves either nothing or one 4-byte word here: a 92-byte LOGFONTW is eleven 8-byte
  // words plus this one.
  if (i < sizeof key.lf) {
    uint32_t word;
    std::memcpy(&word, bytes + i, sizeof word);
    fnv.add(word);
  }
  return static_cast<size_t>(fnv.hash);
}

size_t Engine::StrikeKeyHash::operator()(const StrikeKey& key) const {
  Fnv fnv;
  fnv.add(reinterpret_cast<uintptr_t>(key.face));
  fnv.add(static_cast<uint64_t>(key.em_x));
  fnv.add(static_cast<uint64_t>(key.em_y));
  fnv.add(static_cast<uint64_t>(key.tenths));
  fnv.add(uint64_t{key.gray} | uint64_t{key.embolden} << 1 | uint64_t{key.oblique} << 2);
  return static_cast<size_t>(fnv.hash);
}

FontRef Engine::font_for(const LOGFONTW& lf) {
  std::lock_guard lock(mutex_);
  if (last_font_ != nullptr && std::memcmp(&lf, &last_request_, sizeof lf) == 0) return last_font_;
  FontRef font = find_or_make_font(lf);
  if (font != nullptr) {
    last_request_ = lf;
    last_font_ = font;
  }
  return font;
}

FontRef Engine::find_or_make_font(const LOGFONTW& lf) {
  const FontKey key(lf);
  if (const FontRef* cached = fonts_.find(key)) return *cached;
  if (library_ == nullptr) return nullptr;

  Face* face = nullptr;
  Smoothing smoothing{lf.lfQuality, true};
  for (const FaceChoice& choice : match_faces(lf)) {
    face = face_for(choice);
    // Set before the break, so it belongs to the choice that opened.
    smoothing.antialias = choice.antialias;
    if (face != nullptr) break;
  }
  if (face == nullptr) return nullptr;
  auto strike = strike_for(strike_spec(lf, *face, smoothing));
  return fonts_.insert(key, std::make_shared<const Font>(make_font(lf, std::move(strike))));
}

size_t Engine::cached_fonts() {
  std::lock_guard lock(mutex_);
  return fonts_.size();
}

size_t Engine::cached_strikes() {
  std::lock_guard lock(mutex_);
  return strikes_.size();
}

Face* Engine::face_for(const FaceChoice& choice) {
  auto [it, added] = faces_.try_emplace({choice.path, choice.index});
  // A failed open stays in the map as null, so that file is not tried again.
  if (added) it->second = open_face(library_, choice.path, choice.index);
  return it->second.get();
}

std::shared_ptr<Strike> Engine::strike_for(const StrikeKey& key) {
  if (const auto* cached = strikes_.find(key)) return *cached;
  return strikes_.insert(key, std::make_shared<Strike>(key));
}

}  // namespace w32::text
