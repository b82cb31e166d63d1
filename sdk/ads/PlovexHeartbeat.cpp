/*
 * Logs a heartbeat and re-arms itself through PlovexBase::DelayRun, so the chain ends with its
 * host.
 */
#include "sdk/ads/PlovexHeartbeat.h"

#include "platform/engine/Time.h"
#include "sdk/ads/Plovex.h"
#include "sdk/ads/PlovexBase.h"
#include "sdk/ads/PlovexEvent.h"

namespace PlovexNS {

PlovexHeartbeat& PlovexHeartbeat::instance() {
  static PlovexHeartbeat heartbeat;
  return heartbeat;
}

void PlovexHeartbeat::StartToSend(Engine::Handle<Engine::Component> host) {
  // Half the interval, because Send doubles before waiting: 5 becomes a first delay of 10.
  nextInterval = interval / 2;
  Send(host);
}

void PlovexHeartbeat::Send(Engine::Handle<Engine::Component> host) {
  const auto passTime = static_cast<std::int64_t>(Engine::Time::ScaledTime());
  Plovex::Log(PlovexEvent::HEARTBEAT, PlovexParams{{"passTime", std::to_string(passTime)}});
  // The limit is tested before doubling, so 160 still becomes 320 and the next step gives 300.
  nextInterval = nextInterval < maxInterval ? 2 * nextInterval : maxInterval;
  PlovexBase::DelayRun(host, nextInterval, [this, host] { Send(host); });
}

}  // namespace PlovexNS
