// A clock the player cannot move by changing the device's date. It starts from the device clock,
// takes the redeem service's time (GET "/timestamp" through the redeem module, whole seconds)
// before the component's first frame and whenever the app regains focus, and runs on by the
// scaled frame time in between, so it lags while frames stand still until the next answer. A
// failed request, or an answer that is not a JSON object with a numeric "timestamp" (logged),
// is retried every 2 s of scaled game time until one reads. The component is made once in the
// game scene; its state is static and survives it. Instants are std::chrono::system_clock time
// points; LocalDateTime gives their local text. Main thread only.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Signal.h"
#include "platform/routine/Timer.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

class RdmTimeManager : public Engine::Component {
 public:
  using TimePoint = std::chrono::system_clock::time_point;

  static constexpr const char* TargetTimePrefKey = "TargetTimePrefKey";
  static constexpr double RetrySeconds = 2.0;

  // The synchronised clock; the device clock until a time manager has been created.
  static TimePoint NowTime();
  // True once an answer of the service has set the clock since the component was created.
  static bool IsSynchronised();
  // Starts a time request unless one is in flight (or no time manager is live: logged).
  static void GetNowTime();
  // The request's completion handlers.
  static void SuccessCall(const std::optional<std::string>& result);
  static void FailCall(std::int64_t code, const std::string& errorMsg);

  // A reference moment one day after the first synchronisation of the install, kept under
  // "TargetTimePrefKey"; for developer tools.
  static TimePoint TargetTime();
  // TargetTime() - NowTime() as "{total hours}:{minutes}:{seconds}" (TimeSpanText).
  static std::string RemainToTargetTimeStr();
  // The remaining span is zero or less.
  static bool IsReachTargetTime();
  // Moves the target to the device's current time and stores it.
  static void SkipToTargetTime();

  static RdmTimeManager* Instance();

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  static void ScheduleRetry();

  bool _started = false;
  Engine::Connection _focusChanged;

  inline static RdmTimeManager* _instance = nullptr;
  inline static std::optional<TimePoint> _nowTime;
  inline static TimePoint _targetTime{};
  inline static bool _isRequesting = false;
  inline static bool _isSynchronised = false;
  inline static Engine::Timer _retryTimer;
};
