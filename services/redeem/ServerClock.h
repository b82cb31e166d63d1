// The stand-in's clock: the real UTC clock plus an offset that tests and the admin endpoint set
// to move the server's date. Thread-safe.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

namespace Services {

class ServerClock {
 public:
  explicit ServerClock(std::int64_t offsetSeconds = 0) : _offsetSeconds(offsetSeconds) {}

  void SetOffsetSeconds(std::int64_t seconds) { _offsetSeconds = seconds; }
  std::int64_t OffsetSeconds() const { return _offsetSeconds; }

  // Milliseconds and whole seconds since the Unix epoch, offset applied.
  std::int64_t NowMilliseconds() const;
  std::int64_t NowSeconds() const;

  // The UTC calendar day of a time in seconds since the epoch, "yyyy-MM-dd".
  static std::string UtcDay(std::int64_t seconds);

 private:
  std::atomic<std::int64_t> _offsetSeconds;
};

}  // namespace Services
