// The analytics heartbeat: "heartbeat" with the whole seconds of scaled game time since the start
// ("passTime"), sent at start and then after 10, 20, 40, 80, 160, 320 and from then on 300 s of
// scaled game time, in routines on the host. Main thread only.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

#include <cstdint>

namespace PlovexNS {

class PlovexHeartbeat {
 public:
  static PlovexHeartbeat& instance();

  void StartToSend(Engine::Handle<Engine::Component> host);

  std::int32_t interval = 10;
  std::int32_t maxInterval = 300;
  std::int32_t nextInterval = 0;

 private:
  void Send(Engine::Handle<Engine::Component> host);
};

}  // namespace PlovexNS
