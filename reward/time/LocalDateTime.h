// The reward layer's one local date-time text, "yyyy-MM-dd HH:mm:ss" in the device's time zone
// (stored deadlines and draw dates), and the local calendar date of an instant. Format drops
// fractions of a second; Parse reads exactly that pattern back and reports any other text as an
// error text, never by throwing. Instants are std::chrono::system_clock time points. Thread-safe.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

class LocalDateTime {
 public:
  using TimePoint = std::chrono::system_clock::time_point;

  struct Parsed {
    std::optional<TimePoint> value;
    std::string error;  // empty when value is there
    explicit operator bool() const { return value.has_value(); }
  };

  static constexpr std::string_view Pattern = "yyyy-MM-dd HH:mm:ss";

  static std::string Format(TimePoint time);
  static Parsed Parse(std::string_view text);

  // The local calendar date the instant falls on.
  static std::chrono::year_month_day Date(TimePoint time);
  // The first instant of that local date (where the clocks skip midnight, the time the C library
  // moves the skipped hour to).
  static TimePoint Midnight(std::chrono::year_month_day date);
};
