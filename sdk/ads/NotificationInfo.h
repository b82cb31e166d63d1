// One requested reminder: title, text, how many days ahead of the scheduling date, the time of
// that day (local), and optional icons. A plain value.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace PlovexNS {

struct NotificationInfo {
  std::string title;
  std::string text;
  std::int32_t day = 0;
  std::int32_t hour = 0;
  std::int32_t minute = 0;
  std::int32_t second = 0;
  std::optional<std::string> smallIcon;
  std::optional<std::string> largeIcon;
};

}  // namespace PlovexNS
