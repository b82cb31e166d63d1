// A multi-map that keeps every value of every key in one recycling linked list: the values of a
// key are contiguous and followed by a terminal node holding TValue{}, and the key's range runs
// from its first value to that terminal. Adding and removing values allocate nothing once the
// list's free queue holds enough nodes (a new key still adds one map entry). Ranges handed out
// are views that go stale when their key's values change. Not thread-safe.
#pragma once

#include <cstddef>
#include <functional>
#include <unordered_map>

#include "framework/collections/QorvinLinkedList.h"
#include "framework/collections/QorvinLinkedListRange.h"

namespace Qorvin::DataStruct {

template <typename TKey, typename TValue, typename Hash = std::hash<TKey>,
          typename KeyEqual = std::equal_to<TKey>>
class QorvinMultiDictionary {
 public:
  using Range = QorvinLinkedListRange<TValue>;
  using Map = std::unordered_map<TKey, Range, Hash, KeyEqual>;

  std::size_t Count() const { return _rangeDict.size(); }

  // The key's range; the empty (invalid) range for an absent key.
  Range operator[](const TKey& key) const {
    auto it = _rangeDict.find(key);
    return it == _rangeDict.end() ? Range() : it->second;
  }

  bool TryGetValue(const TKey& key, Range& range) const {
    auto it = _rangeDict.find(key);
    if (it == _rangeDict.end()) return false;
    range = it->second;
    return true;
  }

  bool Contains(const TKey& key) const { return _rangeDict.contains(key); }
  bool Contains(const TKey& key, const TValue& value) const {
    auto it = _rangeDict.find(key);
    return it != _rangeDict.end() && it->second.Contains(value);
  }

  void Add(const TKey& key, TValue value) {
    auto it = _rangeDict.find(key);
    if (it != _rangeDict.end()) {
      _LinkedList.AddBefore(it->second.Terminal(), std::move(value));
      return;
    }
    auto* first = _LinkedList.AddLast(std::move(value));
    auto* terminal = _LinkedList.AddLast(TValue{});
    _rangeDict.emplace(key, Range(first, terminal));
  }

  bool Remove(const TKey& key, const TValue& value) {
    auto it = _rangeDict.find(key);
    if (it == _rangeDict.end()) return false;
    Range& range = it->second;
    for (auto* node = range.First(); node != nullptr && node != range.Terminal();
         node = node->Next()) {
      if (!(node->Value() == value)) continue;
      if (node == range.First()) {
        auto* next = node->Next();
        if (next == range.Terminal()) {
          _LinkedList.Remove(next);
          _rangeDict.erase(it);
        } else {
          range = Range(next, range.Terminal());
        }
      }
      _LinkedList.Remove(node);
      return true;
    }
    return false;
  }

  bool RemoveAll(const TKey& key) {
    auto it = _rangeDict.find(key);
    if (it == _rangeDict.end()) return false;
    const Range range = it->second;
    _rangeDict.erase(it);
    auto* node = range.First();
    while (node != nullptr) {
      auto* next = node->Next();
      const bool wasTerminal = node == range.Terminal();
      _LinkedList.Remove(node);
      if (wasTerminal) break;
      node = next;
    }
    return true;
  }

  void Clear() {
    _rangeDict.clear();
    _LinkedList.Clear();
  }

  // Every value of every key in list order, terminals included; for inspection and tests.
  const QorvinLinkedList<TValue>& Values() const { return _LinkedList; }

  typename Map::const_iterator begin() const { return _rangeDict.begin(); }
  typename Map::const_iterator end() const { return _rangeDict.end(); }

 private:
  QorvinLinkedList<TValue> _LinkedList;
  Map _rangeDict;
};

}  // namespace Qorvin::DataStruct
