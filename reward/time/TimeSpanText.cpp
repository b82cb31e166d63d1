#include "reward/time/TimeSpanText.h"

TimeSpanText TimeSpanText::Of(std::chrono::system_clock::duration span) {
  // duration_cast and % both truncate toward zero, as the countdowns' parts do.
  const std::int64_t total = std::chrono::duration_cast<std::chrono::seconds>(span).count();
  return {total / 3600, total % 3600 / 60, total % 60};
}

std::string TimeSpanText::ToString() const {
  return std::to_string(hours) + ":" + std::to_string(minutes) + ":" + std::to_string(seconds);
}
