// A view over a stretch of one QorvinLinkedList: the nodes from First up to, not including,
// Terminal. A range made from a missing node or from First == Terminal logs "first == Terminal"
// and reports itself invalid (counts 0, enumerates nothing). It does not own its nodes; it reads
// as a stale view once they are removed from the list. Not thread-safe.
#pragma once

#include <cstddef>
#include <iterator>

#include "framework/collections/QorvinLinkedList.h"
#include "platform/log/Log.h"

namespace Qorvin::DataStruct {

template <typename T>
class QorvinLinkedListRange {
 public:
  using Node = QorvinLinkedListNode<T>;

  class iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using pointer = T*;
    using reference = T&;
    iterator() = default;
    iterator(Node* current, Node* terminal) : _current(current), _terminal(terminal) {}
    reference operator*() const { return _current->Value(); }
    pointer operator->() const { return &_current->Value(); }
    iterator& operator++() {
      _current = _current->Next();
      // A range whose terminal was removed ends at the end of the list instead of running off.
      if (_current == nullptr) _current = _terminal;
      return *this;
    }
    iterator operator++(int) { auto old = *this; ++*this; return old; }
    bool operator==(const iterator& other) const { return _current == other._current; }

   private:
    Node* _current = nullptr;
    Node* _terminal = nullptr;
  };

  // The empty range, as a multi-map answers for a key it does not hold.
  QorvinLinkedListRange() = default;
  QorvinLinkedListRange(Node* first, Node* terminal) : _first(first), _terminal(terminal) {
    if (!IsValid()) Engine::Log::Error("first == Terminal");
  }

  Node* First() const { return _first; }
  Node* Terminal() const { return _terminal; }
  bool IsValid() const { return _first != nullptr && _terminal != nullptr && _first != _terminal; }

  std::size_t Count() const {
    std::size_t count = 0;
    for (auto it = begin(); it != end(); ++it) ++count;
    return count;
  }

  bool Contains(const T& value) const {
    for (const T& item : *this) {
      if (item == value) return true;
    }
    return false;
  }

  iterator begin() const { return IsValid() ? iterator(_first, _terminal) : end(); }
  iterator end() const { return iterator(_terminal, _terminal); }

 private:
  Node* _first = nullptr;
  Node* _terminal = nullptr;
};

}  // namespace Qorvin::DataStruct
