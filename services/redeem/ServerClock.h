// The stand-in's clock: a base clock (the real UTC clock, or the one an embedding game hands it)
// plus an offset that tests and the admin endpoint set to move the server's date. An offset is
// bounded to MaxOffsetSeconds either way, so no date it gives overflows. Thread-safe.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>

namespace Services {

class ServerClock {
 public:
  using TimePoint = std::chrono::system_clock::time_point;
  using BaseClock = TimePoint (*)();
  // A hundred years of 365.25 days.
  static constexpr std::int64_t MaxOffsetSeconds = std::int64_t{3'155'760'000};

  // Throws StartError for an offset beyond MaxOffsetSeconds.
  explicit ServerClock(std::int64_t offsetSeconds = 0);

  // False, and the offset unchanged, for one beyond MaxOffsetSeconds either way.
  bool SetOffsetSeconds(std::int64_t seconds);
  std::int64_t OffsetSeconds() const { return _offsetSeconds; }
  static bool IsOffsetInRange(std::int64_t seconds) {
    return seconds >= -MaxOffsetSeconds && seconds <= MaxOffsetSeconds;
  }

  // Reads `base` in place of the real clock from now on (nullptr: the real clock again); an
  // embedding game passes its own clock so the server's date moves with the game's.
  void Follow(BaseClock base) { _base = base; }

  // Milliseconds and whole seconds since the Unix epoch, offset applied.
  std::int64_t NowMilliseconds() const;
  std::int64_t NowSeconds() const;

  // The UTC calendar day of a time in seconds since the epoch, "yyyy-MM-dd".
  static std::string UtcDay(std::int64_t seconds);

 private:
  std::atomic<std::int64_t> _offsetSeconds;
  std::atomic<BaseClock> _base{nullptr};
};

}  // namespace Services
