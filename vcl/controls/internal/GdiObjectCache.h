#pragma once
// GDI objects kept by the settings they were made from, after their last user has let go: a
// paint sets a pen's width and colour, and a brush's colour, many times over and back again,
// and each setting that comes back finds its object here instead of GDI making and deleting
// one at every change. The least recently used object gives way to a new one.
#include <array>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>

// `Key` is compared byte for byte: a record of plain fields without padding, value-initialized.
template <class Key, class Object>
class TGdiObjectCache {
  static_assert(std::has_unique_object_representations_v<Key>, "keys compare byte for byte");

 public:
  static constexpr std::size_t Capacity = 16;

  // The object kept for `key`, or the one `make()` returns (it throws when GDI refuses), which
  // is kept from now on. The reference is the cache's own: copy it before the next call.
  template <class Make>
  const Object& FindOrMake(const Key& key, Make make) {
    // A hit ends the scan; only a miss looks for the entry to give way.
    for (TEntry& e : entries_) {
      if (e.object && std::memcmp(&e.key, &key, sizeof(Key)) == 0) {
        e.last_use = ++clock_;
        return e.object;
      }
    }
    TEntry* oldest = &entries_[0];
    for (TEntry& e : entries_)
      if (e.last_use < oldest->last_use) oldest = &e;
    Object made = make();
    *oldest = TEntry{key, std::move(made), ++clock_};
    return oldest->object;
  }

  // Lets go of the kept objects that nobody else holds. Those in use stay, so that settings
  // made again still share them.
  void ReleaseUnused() {
    for (TEntry& e : entries_)
      if (e.object.use_count() == 1) e = TEntry{};
  }

 private:
  struct TEntry {
    Key key{};
    Object object;
    uint64_t last_use = 0;  // 0: empty
  };
  std::array<TEntry, Capacity> entries_{};
  uint64_t clock_ = 0;
};
