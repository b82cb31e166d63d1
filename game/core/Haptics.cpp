/*
 * Holds one process-wide haptics device in a slot that is filled with a recording device on first
 * use and exchanged by Install.
 */
#include "game/core/Haptics.h"

#include "platform/services/PlatformServices.h"

#include <numeric>

RecordingHaptics::RecordingHaptics() : _modelName(Engine::Services::PlatformServices::Device()->Model()) {}

void RecordingHaptics::Play(HapticTypes type) {
  const auto index = static_cast<std::size_t>(type);
  // An out-of-range kind, such as a cast from 7, is not counted.
  if (index < std::size(_counts)) ++_counts[index];
  if (type == HapticTypes::Success) Engine::Services::PlatformServices::Haptics()->PlaySuccess();
}

std::uint64_t RecordingHaptics::Total() const {
  return std::accumulate(std::begin(_counts), std::end(_counts), std::uint64_t{0});
}

namespace {
std::unique_ptr<HapticsDevice>& Slot() {
  static std::unique_ptr<HapticsDevice> device = std::make_unique<RecordingHaptics>();
  return device;
}
}  // namespace

HapticsDevice& Haptics::Device() { return *Slot(); }

std::unique_ptr<HapticsDevice> Haptics::Install(std::unique_ptr<HapticsDevice> device) {
  if (!device) device = std::make_unique<RecordingHaptics>();
  // The swap leaves the old device in the local, so the caller receives ownership; references
  // obtained earlier from Device last only as long as that pointer.
  std::swap(Slot(), device);
  return device;
}
