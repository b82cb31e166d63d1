// Memory for tween cores and their callback blocks: freed blocks wait on free lists by size
// class and are handed out again, so starting a tween once as many have run before allocates
// nothing. Blocks above the largest class come from the global heap. Kept blocks are never given
// back to the system (they are the working set of the busiest moment). Thread-safe.
#pragma once

#include <cstddef>

namespace Engine::Detail {

void* TakeTweenBlock(std::size_t size);
void GiveTweenBlock(void* block, std::size_t size) noexcept;

// Derive from this to have new and delete of the class use the tween blocks.
struct TweenBlockAllocated {
  static void* operator new(std::size_t size) { return TakeTweenBlock(size); }
  static void operator delete(void* block, std::size_t size) noexcept { GiveTweenBlock(block, size); }
};

}  // namespace Engine::Detail
