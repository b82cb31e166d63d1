// The device's date and time, the one clock the game and its SDK layers read for "now" on the
// player's phone (daily draws, sign-in days, local dates, event time stamps). By default it is the
// system clock. A headless run can put it on a virtual clock that starts at a chosen moment and
// advances only when the run's frames advance it, so a run is the same on any machine and on any
// day; the player may still move the device's own date away from it (MoveDevice), as a phone's
// settings allow. Reference() is the moment the run is at without the player's change: what an
// embedded stand-in server follows. Now() and Reference() are safe from any thread; the rest is
// for the main thread (and tests).
#pragma once

#include <chrono>
#include <functional>

namespace Engine {

class DeviceTime {
 public:
  using TimePoint = std::chrono::system_clock::time_point;
  using Source = std::function<TimePoint()>;

  // The device's date and time: the reference plus the player's change (or a test's source).
  static TimePoint Now();
  // The moment the run is at: the system clock, or the virtual clock when one is started.
  static TimePoint Reference();

  // From now on the reference is a virtual clock at `start` (InRange), moved only by Advance();
  // the player's change is cleared.
  static void StartVirtual(TimePoint start);
  static bool IsVirtual();
  // Moves the virtual clock on by `by` (a frame's time); nothing on the system clock.
  static void Advance(std::chrono::microseconds by);
  // Moves the reference by `by` (negative: back): the virtual clock itself, or an offset on the
  // system clock. Device and stand-in server move together. False, and nothing moved, when the
  // reference or the device would leave the years InRange allows.
  static bool Jump(std::chrono::seconds by);
  // The player sets the device's date: Now() moves by `by` more, the reference stays. False, and
  // nothing moved, when the device would leave the years InRange allows.
  static bool MoveDevice(std::chrono::seconds by);
  // The moments a device's clock may show: 1900-01-01 up to 2200-01-01 (exclusive), well inside
  // what the clock's time points and the calendar functions hold.
  static bool InRange(TimePoint time);
  // The device's change against the reference.
  static std::chrono::seconds DeviceOffset();

  // Back to the system clock with no change, no virtual clock and no source.
  static void UseSystemClock();
  // Tests: Now() reads `source` in place of the reference and the change; empty goes back.
  // Main thread only: a source is not read by other threads safely.
  static void SetSource(Source source);
};

}  // namespace Engine
