/*
 * Builds the current time in layers from one process-wide state. The reference is either the
 * virtual clock or the system clock plus an offset, and the device time adds a second offset on
 * top. A source, when set, replaces both layers for Now() but leaves Reference() alone. Jump and
 * MoveDevice check both resulting times before they change anything.
 */
#include "platform/engine/DeviceTime.h"

#include <atomic>
#include <cstdint>
#include <utility>

namespace Engine {
namespace {

using Micro = std::chrono::microseconds;

// Microseconds since the Unix epoch (virtual clock) and microsecond offsets: atomics, since the
// stand-in server's threads read the reference while the main thread advances it.
struct State {
  std::atomic<bool> isVirtual{false};
  std::atomic<std::int64_t> virtualNow{0};
  std::atomic<std::int64_t> referenceOffset{0};  // on the system clock
  std::atomic<std::int64_t> deviceOffset{0};
  DeviceTime::Source source;
};

State& Current() {
  static State state;
  return state;
}

DeviceTime::TimePoint FromMicro(std::int64_t micro) {
  return DeviceTime::TimePoint(std::chrono::duration_cast<DeviceTime::TimePoint::duration>(Micro(micro)));
}

}  // namespace

DeviceTime::TimePoint DeviceTime::Reference() {
  const State& state = Current();
  if (state.isVirtual) return FromMicro(state.virtualNow);
  return std::chrono::system_clock::now() + Micro(state.referenceOffset);
}

DeviceTime::TimePoint DeviceTime::Now() {
  const State& state = Current();
  if (state.source) return state.source();
  return Reference() + Micro(state.deviceOffset);
}

void DeviceTime::StartVirtual(TimePoint start) {
  State& state = Current();
  state.virtualNow = std::chrono::duration_cast<Micro>(start.time_since_epoch()).count();
  state.referenceOffset = 0;
  state.deviceOffset = 0;
  // Set last, so a thread that sees the switch from the system clock also sees the chosen start
  // time.
  state.isVirtual = true;
}

bool DeviceTime::IsVirtual() { return Current().isVirtual; }

void DeviceTime::Advance(std::chrono::microseconds by) {
  State& state = Current();
  if (state.isVirtual) state.virtualNow += by.count();
}

namespace {

constexpr std::int64_t EarliestMicro = std::int64_t{-2'208'988'800} * 1'000'000;  // 1900-01-01
constexpr std::int64_t EndMicro = std::int64_t{7'258'118'400} * 1'000'000;        // 2200-01-01
// Longer than any move that can stay in the range, short enough that no sum below overflows.
constexpr std::int64_t MaxMoveSeconds = std::int64_t{10'000'000'000};

// Half-open: the first microsecond of 1900 passes, the first of 2200 does not.
bool InRangeMicro(std::int64_t micro) { return micro >= EarliestMicro && micro < EndMicro; }

// Whether the reference and the device stay in range after moving them by these seconds.
bool StaysInRange(std::chrono::seconds referenceMove, std::chrono::seconds deviceMove) {
  // Tested before the multiplications below: at the limit, 10^10 seconds become 10^16
  // microseconds, which still fits in 64 bits.
  const auto tooFar = [](std::chrono::seconds move) { return move.count() > MaxMoveSeconds || move.count() < -MaxMoveSeconds; };
  if (tooFar(referenceMove) || tooFar(deviceMove)) return false;
  const std::int64_t reference = std::chrono::duration_cast<Micro>(DeviceTime::Reference().time_since_epoch()).count() +
                                 referenceMove.count() * 1'000'000;
  // Starts from the moved reference, because a jump carries the device along. With a device offset
  // of one hour, a jump to 30 minutes before 2200 is refused, since the device would land 30
  // minutes past the end.
  const std::int64_t device = reference + Current().deviceOffset + deviceMove.count() * 1'000'000;
  return InRangeMicro(reference) && InRangeMicro(device);
}

}  // namespace

bool DeviceTime::InRange(TimePoint time) {
  return InRangeMicro(std::chrono::duration_cast<Micro>(time.time_since_epoch()).count());
}

bool DeviceTime::Jump(std::chrono::seconds by) {
  if (!StaysInRange(by, std::chrono::seconds(0))) return false;
  State& state = Current();
  (state.isVirtual ? state.virtualNow : state.referenceOffset) += by.count() * 1'000'000;
  return true;
}

bool DeviceTime::MoveDevice(std::chrono::seconds by) {
  if (!StaysInRange(std::chrono::seconds(0), by)) return false;
  Current().deviceOffset += by.count() * 1'000'000;
  return true;
}

std::chrono::seconds DeviceTime::DeviceOffset() {
  // Loses nothing in the conversion, since the offset only ever changes by whole seconds or is
  // reset to zero.
  return std::chrono::duration_cast<std::chrono::seconds>(Micro(Current().deviceOffset));
}

void DeviceTime::UseSystemClock() {
  State& state = Current();
  // Cleared before the virtual time is zeroed, so a thread that checks the flag afterwards does
  // not read the zero as 1970.
  state.isVirtual = false;
  state.virtualNow = 0;
  state.referenceOffset = 0;
  state.deviceOffset = 0;
  state.source = nullptr;
}

void DeviceTime::SetSource(Source source) { Current().source = std::move(source); }

}  // namespace Engine
