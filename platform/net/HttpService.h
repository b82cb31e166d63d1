// The world's HTTP client: one HttpClient per World (World::Service<HttpService>()), whose
// finished responses are delivered every frame at the start of the Routines phase, so a routine
// waiting on a handle resumes in the same frame. Destroyed with the world, which joins the
// client's worker thread. Main thread only.
#pragma once

#include "platform/engine/Signal.h"
#include "platform/net/HttpClient.h"

namespace Engine {
class World;
}

namespace Engine::Net {

class HttpService {
 public:
  // Before the routine runner's hooks in the same phase.
  static constexpr int DeliveryOrder = -1000;

  explicit HttpService(World& world);

  HttpClient& Client() { return _client; }

 private:
  HttpClient _client;
  Connection _delivery;
};

}  // namespace Engine::Net
