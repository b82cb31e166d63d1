// The haptics stand-in: a desktop has no motor, so a success pulse is recorded (count and the
// real time of the last one) and handed to a shake hook, through which a window can shake its
// picture briefly. Thread-safe; the hook runs on the thread that played the pulse.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>

namespace Engine::Services {

class HapticsPulse {
 public:
  // How long a window should shake for one pulse.
  static constexpr double ShakeSeconds = 0.15;

  void PlaySuccess();
  std::uint64_t SuccessCount() const;
  std::optional<std::chrono::steady_clock::time_point> LastPulse() const;
  // Replaces the hook (empty removes it); it receives the shake length in seconds.
  void SetShakeHook(std::function<void(double seconds)> hook);

 private:
  mutable std::mutex _mutex;
  std::uint64_t _successCount = 0;
  std::optional<std::chrono::steady_clock::time_point> _lastPulse;
  std::function<void(double)> _shakeHook;
};

}  // namespace Engine::Services
