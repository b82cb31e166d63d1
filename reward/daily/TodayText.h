// Today's local date as "yyyy-MM-dd" for the sign-in calendars, from the synchronised clock once
// the time service has answered (none before), and the redeem log line that records it. Main
// thread only.
#pragma once

#include <optional>
#include <string>
#include <string_view>

class TodayText {
 public:
  static std::optional<std::string> FromTimeService();
  // "call timestamp succes and get " followed by the date, through the redeem module's log.
  static void LogToday(std::string_view today);
};
