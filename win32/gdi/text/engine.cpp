#include "engine.h"

namespace w32::text {

Engine& Engine::instance() {
  static Engine engine;
  return engine;
}

Engine::Engine() {
  if (FT_Init_FreeType(&library_) != 0) library_ = nullptr;
}

Engine::~Engine() {
  // Fonts point into strikes, strikes into faces, faces into the library.
  fonts_.clear();
  strikes_.clear();
  faces_.clear();
  if (library_ != nullptr) FT_Done_FreeType(library_);
}

Engine::FontKey::FontKey(const LOGFONTW& from) : lf(from) {
  bool ended = false;
  for (WCHAR& c : lf.lfFaceName) {
    if (ended) c = 0;
    ended = ended || c == 0;
  }
}

size_t Engine::FontKeyHash::operator()(const FontKey& key) const {
  // FNV-1a over the record's 32-bit words (92 bytes: 23 words).
  static_assert(sizeof key.lf % sizeof(uint32_t) == 0);
  const auto* bytes = reinterpret_cast<const unsigned char*>(&key.lf);
  uint64_t hash = 0xcbf29ce484222325ull;
  for (size_t i = 0; i < sizeof key.lf; i += sizeof(uint32_t)) {
    uint32_t word;
    std::memcpy(&word, bytes + i, sizeof word);
    hash = (hash ^ word) * 0x100000001b3ull;
  }
  return static_cast<size_t>(hash);
}

const Font* Engine::font_for(const LOGFONTW& lf) {
  std::lock_guard lock(mutex_);
  const FontKey key(lf);
  if (const auto it = fonts_.find(key); it != fonts_.end()) return it->second.get();
  if (library_ == nullptr) return nullptr;

  Face* face = nullptr;
  for (const FaceChoice& choice : match_faces(lf)) {
    face = face_for(choice);
    if (face != nullptr) break;
  }
  if (face == nullptr) return nullptr;
  Strike* strike = strike_for(strike_spec(lf, *face));
  auto font = std::make_unique<Font>(make_font(lf, *strike));
  return fonts_.emplace(key, std::move(font)).first->second.get();
}

Face* Engine::face_for(const FaceChoice& choice) {
  auto [it, added] = faces_.try_emplace({choice.path, choice.index});
  if (added) it->second = open_face(library_, choice.path, choice.index);
  return it->second.get();
}

Strike* Engine::strike_for(const StrikeKey& key) {
  auto [it, added] = strikes_.try_emplace(key);
  if (added) it->second = std::make_unique<Strike>(key);
  return it->second.get();
}

}  // namespace w32::text
