/*
 * Keeps a static clock that frame time moves forward and the service's answers correct. Awake
 * claims the single instance and seeds the clock, Start sends the first request, and regained
 * focus or a later enable asks again. GetNowTime sets the in-flight flag; SuccessCall and FailCall
 * clear it and, when no time was read, schedule a retry that leads back to GetNowTime. The target
 * moment lives beside the clock and is stored as local text.
 */
#include "reward/time/RdmTimeManager.h"

#include "platform/engine/AppFocus.h"
#include "platform/engine/Time.h"
#include "platform/log/Log.h"
#include "platform/store/Prefs.h"
#include "reward/time/DeviceClock.h"
#include "reward/time/LocalDateTime.h"
#include "reward/time/StoredText.h"
#include "reward/time/TimeSpanText.h"
#include "sdk/json/Json.h"
#include "sdk/redeem/RdmBase.h"
#include "sdk/redeem/RdmSdk.h"

#include <cmath>
#include <limits>

namespace {

constexpr auto OneDay = std::chrono::hours(24);

// Whole seconds since the epoch from the service's milliseconds; nullopt when the answer does not
// hold them in a form a clock can take.
std::optional<std::int64_t> ReadSeconds(const std::optional<std::string>& result) {
  const RdmNS::JsonValue root = RdmNS::Json::Deserialize(result.value_or(""));
  const auto* answer = root.GetIf<RdmNS::JsonObject>();
  const RdmNS::JsonValue* value = answer != nullptr ? answer->Find("timestamp") : nullptr;
  // One check covers both an answer that is no object and an object without the member.
  if (value == nullptr) return std::nullopt;
  std::int64_t milliseconds = 0;
  if (const auto* integer = value->GetIf<std::int64_t>()) {
    milliseconds = *integer;
  } else if (const auto* real = value->GetIf<double>()) {
    // 2^63 as a double: the first value out of the integer's range.
    constexpr double Limit = 9223372036854775808.0;
    // Casting a double outside the integer's range is undefined, so the range is tested first. The
    // bounds differ because -2^63 is itself a valid integer and 2^63 is not.
    if (!std::isfinite(*real) || *real >= Limit || *real < -Limit) return std::nullopt;
    milliseconds = static_cast<std::int64_t>(*real);
  } else {
    return std::nullopt;
  }
  const std::int64_t seconds = milliseconds / 1000;
  constexpr auto Range =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::duration::max()).count();
  // Range is the number of whole seconds the system clock's duration can hold, about 9.2 billion
  // with 64-bit nanosecond ticks. A larger value would overflow once turned into a time point.
  if (seconds >= Range || seconds <= -Range) return std::nullopt;
  return seconds;
}

std::string Excerpt(const std::optional<std::string>& result) {
  if (!result) return "no body";
  constexpr std::size_t Longest = 120;
  return result->size() <= Longest ? "\"" + *result + "\"" : "\"" + result->substr(0, Longest) + "...\"";
}

}  // namespace

RdmTimeManager::TimePoint RdmTimeManager::NowTime() { return _nowTime.value_or(DeviceClock::Now()); }

bool RdmTimeManager::IsSynchronised() { return _isSynchronised; }

RdmTimeManager::TimePoint RdmTimeManager::TargetTime() { return _targetTime; }

RdmTimeManager* RdmTimeManager::Instance() { return _instance; }

void RdmTimeManager::Awake() {
  // The first instance wins. The other lifecycle methods compare themselves with _instance too, so
  // a second component neither moves the clock nor resets the first one's state.
  if (_instance != nullptr && _instance != this) {
    Engine::Log::Warning("a second RdmTimeManager is ignored: the game scene holds one");
    return;
  }
  _instance = this;
  _nowTime = DeviceClock::Now();
  // The flags are static and outlive a component; a request flag left set would make GetNowTime
  // return at once.
  _isRequesting = false;
  _isSynchronised = false;
  // A retry of an earlier world is gone with it; its id means nothing to this world's timers.
  _retryTimer = {};
  // A provisional target, replaced below by a stored one or, when none is stored, by the first
  // readable answer.
  _targetTime = *_nowTime + OneDay;
  const std::string stored = Engine::Prefs::GetString(TargetTimePrefKey);
  if (!stored.empty()) {
    const LocalDateTime::Parsed parsed = LocalDateTime::Parse(stored);
    if (parsed) {
      _targetTime = *parsed.value;
    } else {
      // This also clears the key, which lets SuccessCall store a fresh target after the next
      // readable answer.
      StoredText::MoveAside(TargetTimePrefKey, parsed.error);
    }
  }
  _focusChanged = Engine::AppFocus::Current().Changed().Connect([](bool hasFocus) {
    if (hasFocus) GetNowTime();
  });
}

// An enable that comes before Start sends nothing, since Start makes the first request itself.
void RdmTimeManager::OnEnable() {
  // Disabling dropped the request in flight; an enabled clock asks again.
  if (_instance == this && _started) GetNowTime();
}

void RdmTimeManager::Start() {
  if (_instance != this) return;
  _started = true;
  GetNowTime();
}

void RdmTimeManager::Update() {
  if (_instance != this) return;
  // Builds on the previous value instead of reading the device clock again, so a changed device
  // date does not show. A frame of 0.02 s adds 20 ms.
  _nowTime = NowTime() + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                             std::chrono::duration<double>(Engine::Time::DeltaTime()));
}

// Were the flag left set, no handler would remain to clear it and the request from OnEnable would
// be turned away.
void RdmTimeManager::OnDisable() {
  // The request and the retry are bound to this component and were dropped with it.
  if (_instance == this) _isRequesting = false;
}

// Only the instance pointer is cleared: the static clock keeps its last value, with no Update to
// move it on.
void RdmTimeManager::OnDestroy() {
  if (_instance == this) _instance = nullptr;
}

void RdmTimeManager::GetNowTime() {
  if (_isRequesting) return;
  if (_instance == nullptr || !_instance->IsActiveAndEnabled()) {
    Engine::Log::Warning("no live RdmTimeManager to ask the server time for");
    return;
  }
  // A request caused by focus or enabling takes the place of a waiting retry, which would
  // otherwise ask once more later.
  _retryTimer.Cancel();
  // Set before the call, so a handler that ran inside HttpGET would not have its reset
  // overwritten.
  _isRequesting = true;
  RdmNS::RdmBase::HttpGET(Engine::Handle<Engine::Component>(_instance), RdmNS::RdmSdk::TIME_UTL(), SuccessCall,
                          FailCall);
}

void RdmTimeManager::SuccessCall(const std::optional<std::string>& result) {
  _isRequesting = false;
  const std::optional<std::int64_t> seconds = ReadSeconds(result);
  if (!seconds) {
    Engine::Log::Warning("the server time answer is not a JSON object with a numeric \"timestamp\" (" +
                         Excerpt(result) + "); asking again");
    ScheduleRetry();
    return;
  }
  _nowTime = RdmNS::RdmBase::FromTimestamp(*seconds);
  _isSynchronised = true;
  // Only an empty key gets a target: an answer of 1 May 12:00 stores 2 May 12:00, or an hour off
  // across a daylight saving change. Later answers find the key filled and leave the target alone.
  if (Engine::Prefs::GetString(TargetTimePrefKey).empty()) {
    _targetTime = *_nowTime + OneDay;
    Engine::Prefs::SetString(TargetTimePrefKey, LocalDateTime::Format(_targetTime));
  }
}

void RdmTimeManager::FailCall(std::int64_t, const std::string&) {
  // The request's failure is logged by the redeem module already.
  _isRequesting = false;
  ScheduleRetry();
}

void RdmTimeManager::ScheduleRetry() {
  // The timer is bound to the component, so without one no retry is started.
  if (_instance == nullptr) return;
  _retryTimer = Engine::Timer::Start(
      RetrySeconds, [] { GetNowTime(); }, Engine::Timer::Clock::Scaled, Engine::Handle<Engine::Component>(_instance));
}

std::string RdmTimeManager::RemainToTargetTimeStr() { return TimeSpanText::Of(_targetTime - NowTime()).ToString(); }

bool RdmTimeManager::IsReachTargetTime() {
  return _targetTime - NowTime() <= std::chrono::system_clock::duration::zero();
}

void RdmTimeManager::SkipToTargetTime() {
  _targetTime = DeviceClock::Now();
  Engine::Prefs::SetString(TargetTimePrefKey, LocalDateTime::Format(_targetTime));
}
