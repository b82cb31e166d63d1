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
#include <concepts>
#include <cstddef>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "framework/events/EventHandler.h"
#include "framework/events/ExactClass.h"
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
    const Slot* slot = SlotAt(id);
    return slot != nullptr && std::ranges::find(slot->Handlers(), handler) != slot->Handlers().end();
  }

  void Subscribe(int id, const Handler& handler) {
    if (!handler) {
      Engine::Log::Error("事件处理方法为空，无法订阅");
      return;
    }
    if (Check(id, handler)) {
      Engine::Log::Error("要订阅事件的处理方法已存在");
      return;
    }
    Slot& slot = SlotOf(id);
    auto grown = std::make_unique<Handler[]>(slot.count + 1);
    std::ranges::copy(slot.Handlers(), grown.get());
    grown[slot.count] = handler;
    Replace(slot, std::move(grown), slot.count + 1);
  }

  // Removes the last handler equal to handler; silent when there is none.
  void Unsubscribe(int id, const Handler& handler) {
    if (!handler) {
      Engine::Log::Error("事件处理方法为空，无法取消订阅");
      return;
    }
    const Slot* found = SlotAt(id);
    if (found == nullptr) return;
    const std::span<const Handler> handlers = found->Handlers();
    const auto last = std::find(handlers.rbegin(), handlers.rend(), handler);
    if (last == handlers.rend()) return;
    const auto removed = handlers.begin() + (std::distance(last, handlers.rend()) - 1);
    std::unique_ptr<Handler[]> shrunk;
    if (handlers.size() > 1) {
      shrunk = std::make_unique<Handler[]>(handlers.size() - 1);
      std::copy(removed + 1, handlers.end(), std::copy(handlers.begin(), removed, shrunk.get()));
    }
    Replace(SlotOf(id), std::move(shrunk), handlers.size() - 1);
  }

  // A is the argument's class as the thrower holds it; an object of exactly that class has A's
  // own Id and ClearRef called directly, one of a class derived from A the virtual ones. e is
  // left empty.
  template <std::derived_from<T> A>
  void Throw(Sender sender, std::unique_ptr<A>&& e) {
    if (!e) {
      Engine::Log::Error("Event args is invalid.");
      return;
    }
    // A local owner the compiler can keep in a register across the handlers' calls.
    std::unique_ptr<A> args = std::move(e);
    Dispatch(sender, IdOf(*args), *args);
    ReferencePool::Release(std::move(args));
  }

  // Drops every subscription.
  void Shutdown() {
    for (Slot& slot : m_SmallIds) Replace(slot, nullptr, 0);
    for (auto& [id, slot] : m_EventHandlers) Replace(slot, nullptr, 0);
    m_SmallIds.clear();
    m_EventHandlers.clear();
  }

 private:
  // One id's handlers: a flat array, replaced whole on every change, never changed in place.
  struct Slot {
    std::unique_ptr<const Handler[]> handlers;
    std::size_t count = 0;
    std::span<const Handler> Handlers() const { return {handlers.get(), count}; }
  };

  // Ids below this are kept in a plain array, so a throw finds its handlers without hashing.
  static constexpr int SmallIdLimit = 4096;

  template <typename A>
  static int IdOf(const A& e) {
    if constexpr (Detail::CanBeExactly<A> && requires { e.A::Id(); }) {
      if (Detail::IsExactly(e)) return e.A::Id();
    }
    return e.Id();
  }

  void Dispatch(Sender sender, int id, T& e) {
    const Slot* slot = SlotAt(id);
    if (slot == nullptr || slot->count == 0) return;
    if (slot->count == 1) {
      // Nothing reads the list after its only call, so the handler may change it freely.
      const Handler only = slot->handlers[0];
      only(sender, e);
      return;
    }
    DispatchAll(sender, slot->Handlers(), e);
  }

  // The slot itself may move while the handlers run, so its array and length come in by value.
  void DispatchAll(Sender sender, std::span<const Handler> handlers, T& e) {
    // While a throw walks a list, replaced lists are kept (see Replace), so this one stays whole
    // even if a handler changes the subscriptions.
    const ThrowScope scope(*this);
    for (const Handler& handler : handlers) handler(sender, e);
  }

  const Slot* SlotAt(int id) const {
    if (id >= 0 && id < SmallIdLimit) {
      const auto index = static_cast<std::size_t>(id);
      return index < m_SmallIds.size() ? &m_SmallIds[index] : nullptr;
    }
    const auto found = m_EventHandlers.find(id);
    return found == m_EventHandlers.end() ? nullptr : &found->second;
  }

  Slot& SlotOf(int id) {
    if (id >= 0 && id < SmallIdLimit) {
      const auto index = static_cast<std::size_t>(id);
      if (index >= m_SmallIds.size()) m_SmallIds.resize(index + 1);
      return m_SmallIds[index];
    }
    return m_EventHandlers[id];
  }

  // A list replaced while a throw walks lists waits until the outermost such throw ends, as a
  // handler may still be walking it.
  void Replace(Slot& slot, std::unique_ptr<Handler[]> handlers, std::size_t count) {
    if (m_ThrowDepth > 0 && slot.handlers != nullptr) m_Retired.push_back(std::move(slot.handlers));
    slot.handlers = std::move(handlers);
    slot.count = count;
  }

  struct ThrowScope {
    explicit ThrowScope(EventPool& pool) : pool(pool) { ++pool.m_ThrowDepth; }
    ~ThrowScope() {
      if (--pool.m_ThrowDepth == 0 && !pool.m_Retired.empty()) pool.m_Retired.clear();
    }
    ThrowScope(const ThrowScope&) = delete;
    ThrowScope& operator=(const ThrowScope&) = delete;
    EventPool& pool;
  };

  std::vector<Slot> m_SmallIds;
  std::unordered_map<int, Slot> m_EventHandlers;
  std::vector<std::unique_ptr<const Handler[]>> m_Retired;
  int m_ThrowDepth = 0;
};

}  // namespace Qorvin
