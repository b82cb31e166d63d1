// A first-in-first-out queue safe to use from any number of threads: one lock around a deque,
// held only to move items in or out. TryPushBounded refuses an item when the queue already
// holds `limit` items, atomically with the check.
#pragma once

#include <algorithm>
#include <cstddef>
#include <deque>
#include <iterator>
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
    std::vector<T> taken;
    std::lock_guard lock(_mutex);
    const auto end = _items.begin() + static_cast<std::ptrdiff_t>(std::min(count, _items.size()));
    taken.reserve(static_cast<std::size_t>(end - _items.begin()));
    std::move(_items.begin(), end, std::back_inserter(taken));
    _items.erase(_items.begin(), end);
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
