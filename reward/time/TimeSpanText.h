// A span as the countdowns show it: "{total hours}:{minutes}:{seconds}", plain integers without
// leading zeros, each part truncated toward zero, so a span one second past reads "0:0:-1" and
// 2 days 3 h 4 min 5 s reads "51:4:5". Plain value.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

struct TimeSpanText {
  std::int64_t hours = 0;
  std::int64_t minutes = 0;
  std::int64_t seconds = 0;

  // Fractions of a second are dropped (toward zero).
  static TimeSpanText Of(std::chrono::system_clock::duration span);
  // Any of the three parts below zero.
  bool IsNegative() const { return hours < 0 || minutes < 0 || seconds < 0; }
  std::string ToString() const;
};
