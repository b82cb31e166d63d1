// Integer-keyed synchronous events over argument objects of class T (or its subclasses). A throw
// calls every handler subscribed to the argument's Id, in subscription order, before it returns,
// then gives the argument back to the reference pool. A throw uses the handler list as it stood
// when it began: handlers added or removed meanwhile count from the next throw, so a receiver must
// outlive a throw that removes it (scene components do: their destruction waits for the frame's
// end unless destroyed at once). An exception from a handler ends the dispatch and the argument
// is dropped, not pooled. Misuse is logged as an error in the engine log and skipped. Main
// thread only; a throw allocates nothing.
#pragma once

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <vector>

#include "framework/events/EventHandler.h"
#include "framework/events/ReferencePool.h"
#include "platform/log/Log.h"

namespace Qorvin {

template <typename T>
class EventPool {
 public:
  using Handler = EventHandler<T>;
  using Sender = typename Handler::Sender;

  // True when the handlers of id hold one equal to handler.
  bool Check(int id, const Handler& handler) const {
    if (!handler) {
      Engine::Log::Error("事件处理方法为空");
      return false;
    }
    const List* list = ListOf(id);
    return list != nullptr && std::find(list->begin(), list->end(), handler) != list->end();
  }

  void Subscribe(int id, const Handler& handler) {
    if (!handler) {
      Engine::Log::Error("事件处理方法为空，无法订阅");
      return;
    }
    std::unique_ptr<const List>& slot = SlotOf(id);
    if (slot != nullptr && !slot->empty()) {
      if (Check(id, handler)) {
        Engine::Log::Error("要订阅事件的处理方法已存在");
        return;
      }
      auto grown = std::make_unique<List>(*slot);
      grown->push_back(handler);
      Replace(slot, std::move(grown));
      return;
    }
    Replace(slot, std::make_unique<List>(List{handler}));
  }

  // Removes the last handler equal to handler; silent when there is none.
  void Unsubscribe(int id, const Handler& handler) {
    if (!handler) {
      Engine::Log::Error("事件处理方法为空，无法取消订阅");
      return;
    }
    const List* list = ListOf(id);
    if (list == nullptr) return;
    const auto last = std::find(list->rbegin(), list->rend(), handler);
    if (last == list->rend()) return;
    auto shrunk = std::make_unique<List>(*list);
    shrunk->erase(shrunk->begin() + (std::distance(last, list->rend()) - 1));
    Replace(SlotOf(id), std::move(shrunk));
  }

  void Throw(Sender sender, std::unique_ptr<T> e) { HandleEvent(sender, std::move(e)); }

  // Drops every subscription.
  void Shutdown() {
    for (auto& slot : m_SmallIds) Replace(slot, nullptr);
    for (auto& [id, slot] : m_EventHandlers) Replace(slot, nullptr);
    m_SmallIds.clear();
    m_EventHandlers.clear();
  }

 private:
  using List = std::vector<Handler>;

  // Ids below this are kept in a plain array, so a throw finds its handlers without hashing.
  static constexpr int SmallIdLimit = 4096;

  void HandleEvent(Sender sender, std::unique_ptr<T> e) {
    if (!e) {
      Engine::Log::Error("Event args is invalid.");
      return;
    }
    if (const List* handlers = ListOf(e->Id()); handlers != nullptr && !handlers->empty()) {
      // While a throw runs, replaced lists are kept (see Replace), so this one stays whole even if
      // a handler changes the subscriptions.
      const ThrowScope scope(*this);
      for (const Handler& handler : *handlers) handler(sender, *e);
    }
    ReferencePool::Release(std::move(e));
  }

  const List* ListOf(int id) const {
    if (id >= 0 && id < SmallIdLimit) {
      return static_cast<std::size_t>(id) < m_SmallIds.size() ? m_SmallIds[static_cast<std::size_t>(id)].get() : nullptr;
    }
    const auto found = m_EventHandlers.find(id);
    return found == m_EventHandlers.end() ? nullptr : found->second.get();
  }

  std::unique_ptr<const List>& SlotOf(int id) {
    if (id >= 0 && id < SmallIdLimit) {
      const auto index = static_cast<std::size_t>(id);
      if (index >= m_SmallIds.size()) m_SmallIds.resize(index + 1);
      return m_SmallIds[index];
    }
    return m_EventHandlers[id];
  }

  // Lists are replaced, never changed in place; one replaced during a throw waits until the
  // outermost throw ends, as a handler may still be walking it.
  void Replace(std::unique_ptr<const List>& slot, std::unique_ptr<const List> list) {
    if (m_ThrowDepth > 0 && slot != nullptr) m_Retired.push_back(std::move(slot));
    slot = std::move(list);
  }

  struct ThrowScope {
    explicit ThrowScope(EventPool& pool) : pool(pool) { ++pool.m_ThrowDepth; }
    ~ThrowScope() {
      if (--pool.m_ThrowDepth == 0) pool.m_Retired.clear();
    }
    ThrowScope(const ThrowScope&) = delete;
    ThrowScope& operator=(const ThrowScope&) = delete;
    EventPool& pool;
  };

  std::vector<std::unique_ptr<const List>> m_SmallIds;
  std::unordered_map<int, std::unique_ptr<const List>> m_EventHandlers;
  std::vector<std::unique_ptr<const List>> m_Retired;
  int m_ThrowDepth = 0;
};

}  // namespace Qorvin
