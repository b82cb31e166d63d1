// The redeem module's timed work, hosted by a component the way routines are: HTTP requests
// whose answer is handed over on the main thread, and waits on scaled game time (so they stand
// still while the time scale is 0). Work whose host is destroyed or disabled before it finishes
// ends silently: no callback, and a request still in flight is cancelled. One per World
// (World::Service<RdmRoutines>()). Main thread only.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Signal.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/HttpRequestHandle.h"
#include "platform/net/HttpResponse.h"

#include <cstdint>
#include <functional>
#include <map>

namespace Engine {
class World;
}

namespace RdmNS {

class RdmRoutines {
 public:
  explicit RdmRoutines(Engine::World& world);

  void SendRequest(Engine::Handle<Engine::Component> host, Engine::Net::HttpRequest request,
                   std::function<void(const Engine::Net::HttpResponse&)> onDone);
  void WaitAndRun(Engine::Handle<Engine::Component> host, double scaledSeconds, std::function<void()> action);

  std::size_t PendingRequests() const { return _requests.size(); }
  std::size_t PendingWaits() const { return _waits.size(); }

 private:
  struct Host {
    Engine::Handle<Engine::Component> component;
    std::uint32_t disableCount = 0;
    bool IsStillRunning() const;
  };
  struct Request {
    Host host;
    Engine::Net::HttpRequestHandle handle;
  };
  struct Wait {
    Host host;
    double deadline = 0;
    std::function<void()> action;
  };

  static Host Capture(Engine::Handle<Engine::Component> component);
  void DropStoppedRequests();
  void RunDueWaits();

  Engine::World& _world;
  std::uint64_t _nextId = 1;
  std::map<std::uint64_t, Request> _requests;
  std::map<std::uint64_t, Wait> _waits;
  Engine::Connection _requestHook;
  Engine::Connection _waitHook;
};

}  // namespace RdmNS
