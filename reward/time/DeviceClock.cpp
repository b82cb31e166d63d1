/*
 * Holds no state of its own: both calls go straight to the engine's device time.
 */
#include "reward/time/DeviceClock.h"

#include "platform/engine/DeviceTime.h"

#include <utility>

std::chrono::system_clock::time_point DeviceClock::Now() { return Engine::DeviceTime::Now(); }

void DeviceClock::SetSource(Source source) { Engine::DeviceTime::SetSource(std::move(source)); }
