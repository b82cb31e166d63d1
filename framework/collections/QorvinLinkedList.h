// A doubly linked list that recycles its nodes: removed nodes wait in a first-in-first-out free
// queue and are reused by the next adds, so a list in steady use allocates nothing. Node
// pointers stay valid while the list lives (a recycled node belongs to no list: List() is null).
// Misuse of a node from another list throws std::invalid_argument; RemoveFirst/RemoveLast on an
// empty list log an error and do nothing. Not thread-safe.
#pragma once

#include <cstddef>
#include <iterator>
#include <list>
#include <span>
#include <stdexcept>
#include <utility>

#include "platform/log/Log.h"

namespace Qorvin::DataStruct {

template <typename T>
class QorvinLinkedList;

template <typename T>
class QorvinLinkedListNode {
 public:
  T& Value() { return _value; }
  const T& Value() const { return _value; }
  // The list that holds the node, or null while the node waits in a free queue.
  const QorvinLinkedList<T>* List() const { return _list; }
  QorvinLinkedListNode* Next() const;
  QorvinLinkedListNode* Previous() const;

 private:
  friend class QorvinLinkedList<T>;
  T _value{};
  // Where the node sits in its std::list; splicing between the list and the free queue keeps it
  // valid, which is what makes recycling allocation-free.
  typename std::list<QorvinLinkedListNode>::iterator _self;
  QorvinLinkedList<T>* _list = nullptr;
};

template <typename T>
class QorvinLinkedList {
 public:
  using Node = QorvinLinkedListNode<T>;

 private:
  using NodeList = std::list<Node>;

  template <typename It, typename V>
  class ValueIterator {
   public:
    using iterator_category = std::bidirectional_iterator_tag;
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using pointer = V*;
    using reference = V&;
    ValueIterator() = default;
    explicit ValueIterator(It it) : _it(it) {}
    reference operator*() const { return _it->_value; }
    pointer operator->() const { return &_it->_value; }
    ValueIterator& operator++() { ++_it; return *this; }
    ValueIterator operator++(int) { auto old = *this; ++_it; return old; }
    ValueIterator& operator--() { --_it; return *this; }
    ValueIterator operator--(int) { auto old = *this; --_it; return old; }
    bool operator==(const ValueIterator& other) const { return _it == other._it; }

   private:
    It _it{};
  };

 public:
  using iterator = ValueIterator<typename NodeList::iterator, T>;
  using const_iterator = ValueIterator<typename NodeList::const_iterator, const T>;

  QorvinLinkedList() = default;
  // Nodes point back at their list, so a list stays where it was made.
  QorvinLinkedList(const QorvinLinkedList&) = delete;
  QorvinLinkedList& operator=(const QorvinLinkedList&) = delete;

  std::size_t Count() const { return m_LinkedList.size(); }
  std::size_t CachedNodeCount() const { return m_CachedNodes.size(); }
  bool IsReadOnly() const { return false; }
  Node* First() { return m_LinkedList.empty() ? nullptr : &m_LinkedList.front(); }
  const Node* First() const { return m_LinkedList.empty() ? nullptr : &m_LinkedList.front(); }
  Node* Last() { return m_LinkedList.empty() ? nullptr : &m_LinkedList.back(); }
  const Node* Last() const { return m_LinkedList.empty() ? nullptr : &m_LinkedList.back(); }

  Node* AddFirst(T value) { return Place(m_LinkedList.begin(), std::move(value)); }
  Node* AddLast(T value) { return Place(m_LinkedList.end(), std::move(value)); }
  Node* Add(T value) { return AddLast(std::move(value)); }
  Node* AddBefore(Node* node, T value) { return Place(Own(node)._self, std::move(value)); }
  Node* AddAfter(Node* node, T value) {
    return Place(std::next(Own(node)._self), std::move(value));
  }

  bool Remove(const T& value) {
    Node* node = Find(value);
    if (node == nullptr) return false;
    Recycle(*node);
    return true;
  }
  void Remove(Node* node) { Recycle(Own(node)); }

  void RemoveFirst() {
    if (m_LinkedList.empty()) {
      Engine::Log::Error("First is invalid.");
      return;
    }
    Recycle(m_LinkedList.front());
  }
  void RemoveLast() {
    if (m_LinkedList.empty()) {
      Engine::Log::Error("Last is invalid.");
      return;
    }
    Recycle(m_LinkedList.back());
  }

  Node* Find(const T& value) {
    for (Node& node : m_LinkedList) {
      if (node._value == value) return &node;
    }
    return nullptr;
  }
  const Node* Find(const T& value) const {
    for (const Node& node : m_LinkedList) {
      if (node._value == value) return &node;
    }
    return nullptr;
  }
  bool Contains(const T& value) const { return Find(value) != nullptr; }

  // Copies the values, first to last, into array from index on; throws std::out_of_range when
  // they do not fit.
  void CopyTo(std::span<T> array, std::size_t index) const {
    if (index > array.size() || array.size() - index < Count()) {
      throw std::out_of_range("QorvinLinkedList::CopyTo: array too small");
    }
    for (const Node& node : m_LinkedList) array[index++] = node._value;
  }

  void Clear() {
    for (Node& node : m_LinkedList) Reset(node);
    m_CachedNodes.splice(m_CachedNodes.end(), m_LinkedList);
  }
  void ClearCachedNode() { m_CachedNodes.clear(); }

  iterator begin() { return iterator(m_LinkedList.begin()); }
  iterator end() { return iterator(m_LinkedList.end()); }
  const_iterator begin() const { return const_iterator(m_LinkedList.begin()); }
  const_iterator end() const { return const_iterator(m_LinkedList.end()); }

 private:
  friend class QorvinLinkedListNode<T>;

  Node& Own(Node* node) {
    if (node == nullptr || node->_list != this) {
      throw std::invalid_argument("QorvinLinkedList: node does not belong to this list");
    }
    return *node;
  }

  Node* Place(typename NodeList::iterator pos, T value) {
    typename NodeList::iterator it;
    if (m_CachedNodes.empty()) {
      it = m_LinkedList.emplace(pos);
      it->_self = it;
    } else {
      it = m_CachedNodes.begin();
      m_LinkedList.splice(pos, m_CachedNodes, it);
    }
    it->_value = std::move(value);
    it->_list = this;
    return &*it;
  }

  static void Reset(Node& node) {
    node._value = T{};
    node._list = nullptr;
  }

  void Recycle(Node& node) {
    Reset(node);
    m_CachedNodes.splice(m_CachedNodes.end(), m_LinkedList, node._self);
  }

  NodeList m_LinkedList;
  NodeList m_CachedNodes;
};

template <typename T>
QorvinLinkedListNode<T>* QorvinLinkedListNode<T>::Next() const {
  if (_list == nullptr) return nullptr;
  auto it = std::next(_self);
  return it == _list->m_LinkedList.end() ? nullptr : &*it;
}

template <typename T>
QorvinLinkedListNode<T>* QorvinLinkedListNode<T>::Previous() const {
  if (_list == nullptr || _self == _list->m_LinkedList.begin()) return nullptr;
  return &*std::prev(_self);
}

}  // namespace Qorvin::DataStruct
