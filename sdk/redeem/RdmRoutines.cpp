/*
 * Keeps pending requests and waits in maps by id, each with a snapshot of its host. Two hooks in
 * the Routines phase go over them: one drops requests whose host has stopped, the other drops such
 * waits and runs the due ones. The host is checked again just before a callback runs.
 */
#include "sdk/redeem/RdmRoutines.h"

#include "platform/engine/World.h"
#include "platform/net/HttpService.h"

#include <vector>

namespace RdmNS {

RdmRoutines::RdmRoutines(Engine::World& world)
    : _world(world),
      _requestHook(world.AddFrameHook(Engine::FramePhase::Routines, [this] { DropStoppedRequests(); })),
      _waitHook(world.AddFrameHook(Engine::FramePhase::Routines, [this] { RunDueWaits(); })) {}

// Comparing the disable count with the captured one also catches a host that was disabled and
// enabled again between two checks; its old work stays ended.
bool RdmRoutines::Host::IsStillRunning() const {
  const Engine::Component* live = component.Get();
  return live != nullptr && !live->IsBeingDestroyed() && live->DisableCount() == disableCount;
}

RdmRoutines::Host RdmRoutines::Capture(Engine::Handle<Engine::Component> component) {
  const Engine::Component* live = component.Get();
  return Host{component, live != nullptr ? live->DisableCount() : 0};
}

void RdmRoutines::SendRequest(Engine::Handle<Engine::Component> host, Engine::Net::HttpRequest request,
                              std::function<void(const Engine::Net::HttpResponse&)> onDone) {
  const Host captured = Capture(host);
  if (!captured.IsStillRunning()) return;  // a routine cannot start on a host that is gone
  const std::uint64_t id = _nextId++;
  auto handle = _world.Service<Engine::Net::HttpService>().Client().Send(
      std::move(request), [this, id, onDone = std::move(onDone)](const Engine::Net::HttpResponse& response) {
        const auto it = _requests.find(id);
        if (it == _requests.end()) return;
        // Read before the erase, which destroys the entry. Erasing before onDone means the
        // finished request no longer counts as pending while the callback runs.
        const bool running = it->second.host.IsStillRunning();
        _requests.erase(it);
        if (running && onDone) onDone(response);
      });
  _requests.emplace(id, Request{captured, std::move(handle)});
}

void RdmRoutines::WaitAndRun(Engine::Handle<Engine::Component> host, double scaledSeconds,
                             std::function<void()> action) {
  const Host captured = Capture(host);
  if (!captured.IsStillRunning()) return;
  // The deadline is in game time: a 10-second wait started at 12.0 is due in the first pass where
  // the time is at least 22.0.
  _waits.emplace(_nextId++, Wait{captured, _world.Time().time + scaledSeconds, std::move(action)});
}

void RdmRoutines::DropStoppedRequests() {
  for (auto it = _requests.begin(); it != _requests.end();) {
    it = it->second.host.IsStillRunning() ? std::next(it) : _requests.erase(it);  // cancels the transfer
  }
}

void RdmRoutines::RunDueWaits() {
  // Collected first: an action may start new waits.
  std::vector<std::uint64_t> due;
  for (auto it = _waits.begin(); it != _waits.end();) {
    if (!it->second.host.IsStillRunning()) {
      it = _waits.erase(it);
      continue;
    }
    if (it->second.deadline <= _world.Time().time) due.push_back(it->first);
    ++it;
  }
  // Due actions run in the order their waits were created, not by deadline. A wait started by one
  // of them is not in this list, so even a zero-second one is left for a later pass.
  for (const std::uint64_t id : due) {
    const auto it = _waits.find(id);
    if (it == _waits.end()) continue;
    auto action = std::move(it->second.action);
    // Checked again because an earlier action in this loop may have disabled or destroyed this
    // host.
    const bool running = it->second.host.IsStillRunning();
    _waits.erase(it);
    if (running && action) action();
  }
}

}  // namespace RdmNS
