// The global event module (priority 100): a front over one EventPool of GlobalEventArgs. Throw is
// synchronous; the argument object is back in the reference pool when Throw returns, so handlers
// copy what they keep. Shutdown drops every subscription. Main thread only.
#pragma once

#include <concepts>
#include <memory>

#include "framework/core/ManagerBase.h"
#include "framework/events/EventPool.h"
#include "framework/events/GlobalEventArgs.h"
#include "framework/events/GlobalEventConfig.h"

namespace Qorvin {

using GlobalEventHandler = EventHandler<GlobalEventArgs>;

class EventManager : public ManagerBase {
 public:
  int Priority() const override { return 100; }

  void Subscribe(GlobalEventConfig type, const GlobalEventHandler& handler) {
    m_EventPool.Subscribe(static_cast<int>(type), handler);
  }
  void Unsubscribe(GlobalEventConfig type, const GlobalEventHandler& handler) {
    m_EventPool.Unsubscribe(static_cast<int>(type), handler);
  }
  // e may be held as its own class (DrawoutMoneyEventArgs and the like), which spares the
  // dispatch the virtual Id and ClearRef calls, or as any base; e is left empty.
  template <std::derived_from<GlobalEventArgs> A>
  void Throw(GlobalEventHandler::Sender sender, std::unique_ptr<A>&& e) {
    m_EventPool.Throw(sender, std::move(e));
  }
  bool Check(GlobalEventConfig type, const GlobalEventHandler& handler) const {
    return m_EventPool.Check(static_cast<int>(type), handler);
  }

  void InitModule() override {}
  void UpdateModule(float elapseSeconds, float realElapseSeconds) override {
    (void)elapseSeconds;
    (void)realElapseSeconds;
  }
  void ShutDownModule() override { m_EventPool.Shutdown(); }

 private:
  EventPool<GlobalEventArgs> m_EventPool;
};

}  // namespace Qorvin
