#pragma once
// Small GDI helpers of the graphics classes: memory DCs and the bitmaps they draw on.
#include <windows.h>

#include <climits>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>

// Extents of TRects are 64-bit; GDI takes int.
inline int ClampToInt(int64_t value) {
  return value < INT_MIN ? INT_MIN : value > INT_MAX ? INT_MAX : static_cast<int>(value);
}

// A 32-bit top-down DIB section, its rows 0x00RRGGBB pixels; null when GDI refuses the size.
HBITMAP CreateTopDownDib(int width, int height, void** bits);

// A memory DC with `bitmap` selected while the object lives; the bitmap is not owned.
// EOutOfResources when no DC can be made.
class TMemoryDC {
 public:
  explicit TMemoryDC(HBITMAP bitmap);
  TMemoryDC(const TMemoryDC&) = delete;
  TMemoryDC& operator=(const TMemoryDC&) = delete;
  ~TMemoryDC();
  HDC Handle() const { return dc_; }

 private:
  HDC dc_;
  HGDIOBJ old_bitmap_;
};

// A bitmap made for one job, selected into a memory DC, both freed with the object.
// EOutOfResources when GDI refuses.
class TScratchBitmap {
 public:
  enum TKind { Color, Monochrome };
  TScratchBitmap(int width, int height, TKind kind);
  TScratchBitmap(const TScratchBitmap&) = delete;
  TScratchBitmap& operator=(const TScratchBitmap&) = delete;
  ~TScratchBitmap();
  HDC Handle() const { return dc_->Handle(); }

 private:
  HBITMAP bitmap_;
  std::unique_ptr<TMemoryDC> dc_;
};

// Hands a freed block to the next allocation of its type instead of returning it to the heap:
// the GDI objects of pens, brushes and fonts come and go (a caption font at every paint), and
// a bitmap's image at every resize. Used on the GUI thread only.
template <class T>
class TRecyclingAllocator {
 public:
  using value_type = T;
  TRecyclingAllocator() = default;
  template <class U>
  TRecyclingAllocator(const TRecyclingAllocator<U>&) noexcept {}

  T* allocate(std::size_t n) {
    if (n != 1 || !free_) return static_cast<T*>(::operator new(n * sizeof(T)));
    return reinterpret_cast<T*>(std::exchange(free_, free_->next));
  }
  void deallocate(T* block, std::size_t n) noexcept {
    static_assert(sizeof(T) >= sizeof(TFreeBlock) && alignof(T) >= alignof(TFreeBlock));
    if (n != 1) {
      ::operator delete(block);
      return;
    }
    free_ = ::new (static_cast<void*>(block)) TFreeBlock{free_};
  }
  template <class U>
  bool operator==(const TRecyclingAllocator<U>&) const noexcept {
    return true;
  }

 private:
  struct TFreeBlock {
    TFreeBlock* next;
  };
  static inline TFreeBlock* free_ = nullptr;
};
