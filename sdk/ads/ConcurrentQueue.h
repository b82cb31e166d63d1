// A first-in-first-out queue safe to use from any number of threads. Producers push into one
// of several lanes, each with its own lock, so producers on different threads do not wait for
// each other; PopUpTo merges the lanes' heads by their push tickets, so items come out oldest
// first and always in each producer's own order. TryPushBounded refuses an item when the queue
// already holds `limit` items, atomically with the check (one shared count, reserved before
// the item goes in). Count may include an item whose push is still under way.
#pragma once

#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace PlovexNS {

namespace QueueDetail {

constexpr std::size_t LaneCount = 16;

// The calling thread's lane, fixed for its life: threads take lanes in turn, so up to
// LaneCount threads each have a lane of their own.
inline std::size_t ThreadLane() {
  static std::atomic<std::size_t> nextLane{0};
  thread_local const std::size_t lane = nextLane.fetch_add(1, std::memory_order_relaxed) % LaneCount;
  return lane;
}

}  // namespace QueueDetail

template <class T>
class ConcurrentQueue {
 public:
  bool TryPushBounded(T item, std::size_t limit) {
    if (!Reserve(limit)) return false;
    Lane& lane = _lanes[QueueDetail::ThreadLane()];
    std::lock_guard lock(lane.mutex);
    // Taken under the lane's lock, so tickets rise along every lane.
    lane.Push(_nextTicket.fetch_add(1, std::memory_order_relaxed), std::move(item));
    return true;
  }
  // Up to `count` items from the head, in order.
  std::vector<T> PopUpTo(std::size_t count) {
    std::vector<T> taken;
    // Every lane held: no ticket below a taken one can still be on its way in.
    std::array<std::unique_lock<std::mutex>, QueueDetail::LaneCount> locks;
    std::size_t held = 0;
    for (std::size_t i = 0; i < QueueDetail::LaneCount; ++i) {
      locks[i] = std::unique_lock(_lanes[i].mutex);
      held += _lanes[i].Size();
    }
    taken.reserve(std::min(count, held));
    while (taken.size() < count) {
      Lane* oldest = nullptr;
      for (Lane& lane : _lanes) {
        if (lane.Size() > 0 && (oldest == nullptr || lane.HeadTicket() < oldest->HeadTicket())) oldest = &lane;
      }
      if (oldest == nullptr) break;
      taken.push_back(oldest->PopHead());
    }
    _count.fetch_sub(taken.size(), std::memory_order_release);
    return taken;
  }
  std::size_t Count() const { return _count.load(std::memory_order_acquire); }

 private:
  // A ring of entries that grows by doubling and never shrinks: a lane's storage is reused
  // after the first few batches instead of being freed on the consumer's thread.
  class alignas(64) Lane {
   public:
    std::mutex mutex;

    std::size_t Size() const { return _size; }
    std::uint64_t HeadTicket() const { return _tickets[_head]; }
    void Push(std::uint64_t ticket, T item) {
      if (_size == _items.size()) Grow();
      const std::size_t at = (_head + _size) % _items.size();
      _tickets[at] = ticket;
      _items[at].emplace(std::move(item));
      ++_size;
    }
    T PopHead() {
      T item = std::move(*_items[_head]);
      _items[_head].reset();
      _head = (_head + 1) % _items.size();
      --_size;
      return item;
    }

   private:
    void Grow() {
      const std::size_t capacity = _items.empty() ? 64 : _items.size() * 2;
      std::vector<std::uint64_t> tickets(capacity);
      std::vector<std::optional<T>> items(capacity);
      for (std::size_t i = 0; i < _size; ++i) {
        const std::size_t from = (_head + i) % _items.size();
        tickets[i] = _tickets[from];
        items[i] = std::move(_items[from]);
      }
      _tickets = std::move(tickets);
      _items = std::move(items);
      _head = 0;
    }

    std::vector<std::uint64_t> _tickets;
    std::vector<std::optional<T>> _items;
    std::size_t _head = 0;
    std::size_t _size = 0;
  };

  bool Reserve(std::size_t limit) {
    std::size_t held = _count.load(std::memory_order_relaxed);
    do {
      if (held >= limit) return false;
    } while (!_count.compare_exchange_weak(held, held + 1, std::memory_order_acq_rel, std::memory_order_relaxed));
    return true;
  }

  std::array<Lane, QueueDetail::LaneCount> _lanes;
  alignas(64) std::atomic<std::size_t> _count{0};
  alignas(64) std::atomic<std::uint64_t> _nextTicket{0};
};

}  // namespace PlovexNS
