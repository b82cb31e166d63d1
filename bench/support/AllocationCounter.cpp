#include "bench/support/AllocationCounter.h"

#include <array>
#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// One counter per thread, each on its own cache line, so counting adds no shared write to an
// allocation: the slots are summed when the count is read. A thread takes a free slot on its
// first allocation and gives it back when it ends; the counts stay in the slot, so the sum only
// grows. Threads beyond the slots share the last one (still correct, only slower).
struct alignas(64) Slot {
  std::atomic<std::uint64_t> count{0};
  std::atomic<bool> taken{false};
};

constexpr std::size_t SlotCount = 256;
constinit std::array<Slot, SlotCount> slots;

Slot* TakeSlot() {
  for (std::size_t i = 0; i + 1 < SlotCount; ++i) {
    bool expected = false;
    if (!slots[i].taken.load(std::memory_order_relaxed) &&
        slots[i].taken.compare_exchange_strong(expected, true, std::memory_order_acquire)) {
      return &slots[i];
    }
  }
  return &slots[SlotCount - 1];
}

// Gives the slot back when its thread ends. Allocations after that (other thread-locals'
// destructors) still count in the same slot, shared with whoever takes it next.
struct SlotRelease {
  Slot* slot = nullptr;
  ~SlotRelease() {
    if (slot != nullptr && slot != &slots[SlotCount - 1]) slot->taken.store(false, std::memory_order_release);
  }
};

constinit thread_local Slot* threadSlot = nullptr;

void CountOne() {
  if (threadSlot == nullptr) {
    threadSlot = TakeSlot();
    thread_local SlotRelease release;
    release.slot = threadSlot;
  }
  threadSlot->count.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace

// Out of line so the compiler cannot pair the malloc/free inside with new/delete expressions.
[[gnu::noinline]] void* operator new(std::size_t size) {
  CountOne();
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace Bench {

std::uint64_t AllocationCount() {
  std::uint64_t total = 0;
  for (const Slot& slot : slots) total += slot.count.load(std::memory_order_relaxed);
  return total;
}

}  // namespace Bench
