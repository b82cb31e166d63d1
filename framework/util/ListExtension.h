// Constant-time removal from a vector by giving up its order: the last element takes the place
// of the removed one. Misuse (an index past the end, a value not in the list) logs an error in
// the engine log and removes nothing. Main thread or the list's owner's thread.
#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "platform/log/Log.h"

namespace Qorvin {

class ListExtension {
 public:
  template <typename T, typename A>
  static void ExRemoveAt(std::vector<T, A>& ls, std::size_t index) {
    if (index >= ls.size()) {
      Engine::Log::Error("Index超过List索引");
      return;
    }
    if (index + 1 != ls.size()) ls[index] = std::move(ls.back());
    ls.pop_back();
  }

  template <typename T, typename A, typename V>
  static void ExRemove(std::vector<T, A>& ls, const V& data) {
    const auto it = std::find(ls.begin(), ls.end(), data);
    if (it == ls.end()) {
      Engine::Log::Error("移除数据不存在List中");
      return;
    }
    ExRemoveAt(ls, static_cast<std::size_t>(it - ls.begin()));
  }
};

}  // namespace Qorvin
