// A static recycler of lists: Allocate hands out the most recently recycled list (its storage
// kept, contents gone) or a new one. Main thread only.
#pragma once

#include <utility>
#include <vector>

namespace Qorvin {

template <typename T>
class ListPool {
 public:
  static std::vector<T> Allocate() {
    if (m_CacheStack.empty()) return {};
    std::vector<T> list = std::move(m_CacheStack.back());
    m_CacheStack.pop_back();
    return list;
  }
  static void Recycle(std::vector<T> list) {
    list.clear();
    m_CacheStack.push_back(std::move(list));
  }
  static std::size_t CachedCount() { return m_CacheStack.size(); }

 private:
  inline static std::vector<std::vector<T>> m_CacheStack;
};

}  // namespace Qorvin
