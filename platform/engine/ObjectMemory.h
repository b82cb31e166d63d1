// Memory for scene objects, components and the engine's small per-object lists: freed blocks
// wait on free lists by size class and are handed out again, so an object made once as many have
// been destroyed before takes nothing from the heap. Blocks above the largest class come from the
// global heap. Kept blocks are never given back to the system (they are the working set of the
// busiest moment). Under the address sanitizer a kept block stays poisoned, so a use of a
// destroyed object is still reported. Thread-safe.
#pragma once

#include <cstddef>
#include <new>
#include <vector>

namespace Engine::Detail {

// The largest block kept on a free list, in bytes.
inline constexpr std::size_t ObjectBlockLimit = 4096;

void* TakeObjectBlock(std::size_t size);
void GiveObjectBlock(void* block, std::size_t size) noexcept;

// Derive from this to have new and delete of the class (and of every class derived from it) use
// the object blocks. Over-aligned types go to the global aligned heap.
struct ObjectBlockAllocated {
  static void* operator new(std::size_t size) { return TakeObjectBlock(size); }
  static void operator delete(void* block, std::size_t size) noexcept { GiveObjectBlock(block, size); }
  static void* operator new(std::size_t size, std::align_val_t align) { return ::operator new(size, align); }
  static void operator delete(void* block, std::size_t, std::align_val_t align) noexcept {
    ::operator delete(block, align);
  }
  static void* operator new(std::size_t, void* place) noexcept { return place; }
  static void operator delete(void*, void*) noexcept {}
};

// A standard allocator over the object blocks, for the engine's per-object containers (children,
// components, a build's scratch lists): a list that grows to a size many lists had before takes
// a block one of them gave back.
template <class T>
struct ObjectAllocator {
  static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__, "the blocks have the heap's default alignment");
  using value_type = T;

  ObjectAllocator() noexcept = default;
  template <class U>
  ObjectAllocator(const ObjectAllocator<U>&) noexcept {}  // NOLINT: rebinding is implicit

  T* allocate(std::size_t n) {
    if (n > ObjectBlockLimit / sizeof(T)) {
      if (n > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
      return static_cast<T*>(::operator new(n * sizeof(T)));
    }
    return static_cast<T*>(TakeObjectBlock(n * sizeof(T)));
  }
  void deallocate(T* p, std::size_t n) noexcept {
    if (n > ObjectBlockLimit / sizeof(T)) {
      ::operator delete(p);
      return;
    }
    GiveObjectBlock(p, n * sizeof(T));
  }

  template <class U>
  friend bool operator==(const ObjectAllocator&, const ObjectAllocator<U>&) noexcept {
    return true;
  }
};

template <class T>
using ObjectVector = std::vector<T, ObjectAllocator<T>>;

}  // namespace Engine::Detail
