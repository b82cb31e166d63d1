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
    const auto found = m_EventHandlers.find(id);
    if (found == m_EventHandlers.end()) return false;
    const auto& list = *found->second;
    return std::find(list.begin(), list.end(), handler) != list.end();
  }

  void Subscribe(int id, const Handler& handler) {
    if (!handler) {
      Engine::Log::Error("事件处理方法为空，无法订阅");
      return;
    }
    auto found = m_EventHandlers.find(id);
    if (found != m_EventHandlers.end() && !found->second->empty()) {
      if (Check(id, handler)) {
        Engine::Log::Error("要订阅事件的处理方法已存在");
        return;
      }
      auto grown = std::make_shared<List>(*found->second);
      grown->push_back(handler);
      found->second = std::move(grown);
      return;
    }
    m_EventHandlers[id] = std::make_shared<List>(List{handler});
  }

  // Removes the last handler equal to handler; silent when there is none.
  void Unsubscribe(int id, const Handler& handler) {
    if (!handler) {
      Engine::Log::Error("事件处理方法为空，无法取消订阅");
      return;
    }
    const auto found = m_EventHandlers.find(id);
    if (found == m_EventHandlers.end()) return;
    const List& list = *found->second;
    const auto last = std::find(list.rbegin(), list.rend(), handler);
    if (last == list.rend()) return;
    auto shrunk = std::make_shared<List>(list);
    shrunk->erase(shrunk->begin() + (std::distance(last, list.rend()) - 1));
    found->second = std::move(shrunk);
  }

  void Throw(Sender sender, std::unique_ptr<T> e) { HandleEvent(sender, std::move(e)); }

  // Drops every subscription.
  void Shutdown() { m_EventHandlers.clear(); }

 private:
  using List = std::vector<Handler>;

  void HandleEvent(Sender sender, std::unique_ptr<T> e) {
    if (!e) {
      Engine::Log::Error("Event args is invalid.");
      return;
    }
    const auto found = m_EventHandlers.find(e->Id());
    if (found != m_EventHandlers.end() && !found->second->empty()) {
      // Holding the list keeps it whole even if a handler changes the subscriptions.
      const std::shared_ptr<const List> handlers = found->second;
      for (const Handler& handler : *handlers) handler(sender, *e);
    }
    ReferencePool::Release(std::move(e));
  }

  // Lists are replaced, never changed in place, so a running throw keeps the one it started with.
  std::unordered_map<int, std::shared_ptr<const List>> m_EventHandlers;
};

}  // namespace Qorvin
