/*
 * Records success pulses under a mutex and passes each one on to a replaceable shake hook.
 */
#include "platform/services/HapticsPulse.h"

namespace Engine::Services {

void HapticsPulse::PlaySuccess() {
  std::function<void(double)> hook;
  {
    std::lock_guard lock(_mutex);
    ++_successCount;
    _lastPulse = std::chrono::steady_clock::now();
    // Copied so that the hook runs after the lock is released; a hook calling back into this class
    // would otherwise deadlock on the non-recursive mutex.
    hook = _shakeHook;
  }
  if (hook) hook(ShakeSeconds);
}

std::uint64_t HapticsPulse::SuccessCount() const {
  std::lock_guard lock(_mutex);
  return _successCount;
}

std::optional<std::chrono::steady_clock::time_point> HapticsPulse::LastPulse() const {
  std::lock_guard lock(_mutex);
  return _lastPulse;
}

void HapticsPulse::SetShakeHook(std::function<void(double seconds)> hook) {
  std::lock_guard lock(_mutex);
  _shakeHook = std::move(hook);
}

}  // namespace Engine::Services
