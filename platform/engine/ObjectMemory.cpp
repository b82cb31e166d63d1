#include "platform/engine/ObjectMemory.h"

#include <array>
#include <mutex>

#if defined(__SANITIZE_ADDRESS__)
#define NOTESWIPE_OBJECT_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define NOTESWIPE_OBJECT_ASAN 1
#endif
#endif
#if defined(NOTESWIPE_OBJECT_ASAN)
#include <sanitizer/asan_interface.h>
#endif

namespace Engine::Detail {
namespace {

constexpr std::size_t ClassBytes = 16;
constexpr std::size_t Classes = ObjectBlockLimit / ClassBytes;

struct FreeBlock {
  FreeBlock* next;
};

struct FreeLists {
  std::mutex mutex;
  std::array<FreeBlock*, Classes> heads{};
};

FreeLists& Lists() {
  // Never destroyed: objects freed by static destructors still find their list.
  static FreeLists* lists = new FreeLists();
  return *lists;
}

std::size_t ClassOf(std::size_t size) { return size == 0 ? 0 : (size - 1) / ClassBytes; }

// All but the link stays poisoned while a block is kept, so a use of a destroyed object is still
// caught although its memory is not given back.
void Poison([[maybe_unused]] FreeBlock* block, [[maybe_unused]] std::size_t index) {
#if defined(NOTESWIPE_OBJECT_ASAN)
  ASAN_POISON_MEMORY_REGION(reinterpret_cast<char*>(block) + sizeof(FreeBlock), (index + 1) * ClassBytes - sizeof(FreeBlock));
#endif
}
void Unpoison([[maybe_unused]] FreeBlock* block, [[maybe_unused]] std::size_t index) {
#if defined(NOTESWIPE_OBJECT_ASAN)
  ASAN_UNPOISON_MEMORY_REGION(block, (index + 1) * ClassBytes);
#endif
}

}  // namespace

void* TakeObjectBlock(std::size_t size) {
  const std::size_t index = ClassOf(size);
  if (index >= Classes) return ::operator new(size);
  FreeLists& lists = Lists();
  {
    const std::lock_guard lock(lists.mutex);
    if (FreeBlock* block = lists.heads[index]) {
      lists.heads[index] = block->next;
      Unpoison(block, index);
      return block;
    }
  }
  return ::operator new((index + 1) * ClassBytes);
}

void GiveObjectBlock(void* block, std::size_t size) noexcept {
  if (block == nullptr) return;
  const std::size_t index = ClassOf(size);
  if (index >= Classes) {
    ::operator delete(block);
    return;
  }
  FreeLists& lists = Lists();
  const std::lock_guard lock(lists.mutex);
  auto* free = ::new (block) FreeBlock{lists.heads[index]};
  lists.heads[index] = free;
  Poison(free, index);
}

}  // namespace Engine::Detail
