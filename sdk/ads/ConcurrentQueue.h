// A first-in-first-out queue safe to use from any number of threads: one lock around a deque.
// TryPushBounded refuses an item when the queue already holds `limit` items, atomically with
// the check.
#pragma once

#include <cstddef>
#include <deque>
#include <mutex>
#include <utility>
#include <vector>

namespace PlovexNS {

template <class T>
class ConcurrentQueue {
 public:
  bool TryPushBounded(T item, std::size_t limit) {
    std::lock_guard lock(_mutex);
    if (_items.size() >= limit) return false;
    _items.push_back(std::move(item));
    return true;
  }
  // Up to `count` items from the head, in order.
  std::vector<T> PopUpTo(std::size_t count) {
    std::lock_guard lock(_mutex);
    std::vector<T> taken;
    taken.reserve(std::min(count, _items.size()));
    while (!_items.empty() && taken.size() < count) {
      taken.push_back(std::move(_items.front()));
      _items.pop_front();
    }
    return taken;
  }
  std::size_t Count() const {
    std::lock_guard lock(_mutex);
    return _items.size();
  }

 private:
  mutable std::mutex _mutex;
  std::deque<T> _items;
};

}  // namespace PlovexNS
