// The haptics library the game triggers: a pulse of a kind. The installed device plays it; the
// default device records every pulse per kind and hands success pulses to the platform's haptics
// service (on a desktop its stand-in, whose hook shakes the window briefly); the model name comes
// from the platform's device facts. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

enum class HapticTypes : std::int32_t { Selection = 0, Success = 1, Warning = 2, Failure = 3, LightImpact = 4 };

class HapticsDevice {
 public:
  virtual ~HapticsDevice() = default;
  // May throw; callers catch and log.
  virtual void Play(HapticTypes type) = 0;
  // The device's model name ("iPad8,1", "Pixel 7", "desktop").
  virtual std::string ModelName() const = 0;
};

// Records pulses per kind and plays success pulses on the platform's haptics service.
class RecordingHaptics : public HapticsDevice {
 public:
  RecordingHaptics();
  explicit RecordingHaptics(std::string modelName) : _modelName(std::move(modelName)) {}
  void Play(HapticTypes type) override;
  std::string ModelName() const override { return _modelName; }
  std::uint64_t Count(HapticTypes type) const { return _counts[static_cast<int>(type)]; }
  std::uint64_t Total() const;

 private:
  std::string _modelName;
  std::uint64_t _counts[5] = {};
};

class Haptics {
 public:
  // The device in use; the recording stand-in unless another was installed.
  static HapticsDevice& Device();
  // Installs a device (null restores the recording stand-in) and returns the previous one.
  static std::unique_ptr<HapticsDevice> Install(std::unique_ptr<HapticsDevice> device);
};
