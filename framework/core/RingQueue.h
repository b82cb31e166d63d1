// A first-in-first-out queue on one growing ring buffer (a power of two long): once it has grown
// to its working size, pushing and popping allocate nothing (a std::deque frees and takes blocks
// as it moves). Not thread-safe.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace Qorvin {

template <typename T>
class RingQueue {
 public:
  std::size_t Size() const { return _count; }
  bool Empty() const { return _count == 0; }

  void Push(T value) {
    if (_count == _ring.size()) Grow();
    _ring[(_head + _count) & (_ring.size() - 1)] = std::move(value);
    ++_count;
  }
  // The oldest element; the queue must not be empty.
  T Pop() {
    T oldest = std::move(_ring[_head]);
    _ring[_head] = T();
    _head = (_head + 1) & (_ring.size() - 1);
    --_count;
    return oldest;
  }
  // Calls visit(element) for every element, oldest first.
  template <typename Visitor>
  void ForEach(Visitor&& visit) const {
    for (std::size_t i = 0; i < _count; ++i) visit(_ring[(_head + i) & (_ring.size() - 1)]);
  }
  // Drops the elements for which remove(element) is true, keeping the order of the rest.
  template <typename Predicate>
  void RemoveIf(Predicate&& remove) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < _count; ++i) {
      T& element = At(i);
      if (remove(element)) continue;
      if (kept != i) At(kept) = std::move(element);
      ++kept;
    }
    for (std::size_t i = kept; i < _count; ++i) At(i) = T();
    _count = kept;
  }
  void Clear() {
    for (auto& slot : _ring) slot = T();
    _head = 0;
    _count = 0;
  }

 private:
  T& At(std::size_t index) { return _ring[(_head + index) & (_ring.size() - 1)]; }
  void Grow() {
    std::vector<T> grown(_ring.empty() ? 8 : _ring.size() * 2);
    for (std::size_t i = 0; i < _count; ++i) grown[i] = std::move(At(i));
    _ring = std::move(grown);
    _head = 0;
  }

  std::vector<T> _ring;
  std::size_t _head = 0;
  std::size_t _count = 0;
};

}  // namespace Qorvin
