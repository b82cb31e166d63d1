#include "reward/time/DeviceClock.h"

#include <utility>

namespace {

DeviceClock::Source& CurrentSource() {
  static DeviceClock::Source source;
  return source;
}

}  // namespace

std::chrono::system_clock::time_point DeviceClock::Now() {
  const Source& source = CurrentSource();
  return source ? source() : std::chrono::system_clock::now();
}

void DeviceClock::SetSource(Source source) { CurrentSource() = std::move(source); }
