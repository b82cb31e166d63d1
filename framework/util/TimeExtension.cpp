/*
 * Splits a time point into local calendar fields and prints them zero-padded.
 */
#include "framework/util/TimeExtension.h"

#include <cstdio>
#include <ctime>

namespace Qorvin {

std::string TimeExtension::ToDefaultDateString(std::chrono::system_clock::time_point time) {
  // floor rounds towards the earlier second, so half a second before the epoch becomes -1, not 0.
  const std::time_t seconds = std::chrono::system_clock::to_time_t(
      std::chrono::floor<std::chrono::seconds>(time));
  std::tm local{};
  localtime_r(&seconds, &local);
  char text[64];
  std::snprintf(text, sizeof text, "%04d/%02d/%02d %02d:%02d:%02d", local.tm_year + 1900,
                local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
  return text;
}

}  // namespace Qorvin
