// The meaning of the redeem module's counters: active days (days on which the service's time was
// obtained, counted only when its calendar day moves forward), app starts, ads shown, the
// player's level and stage, and per currency the accumulated cash and the part of it random coin
// rules paid. Values live in RdmStore. Main thread only.
#pragma once

#include "sdk/redeem/CanShowResult.h"
#include "sdk/redeem/CoinRule.h"
#include "sdk/redeem/ValueLimit.h"

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace RdmNS {

class RdmAchievementManager : public RdmCashSource {
 public:
  static constexpr const char* ACTIVE_DAY = "active_day";
  static constexpr const char* LAST_DATE = "last_date";
  static constexpr const char* CASH_AMOUNT = "cash_amount";
  static constexpr const char* RAND_CASH_AMOUNT = "rand_cash_amount";
  static constexpr const char* SHOW_AD_NUMBER = "show_ad_number";
  static constexpr const char* REVIEW_ID = "review_ids";
  static constexpr const char* CP_LEVEL = "cp_level";
  static constexpr const char* CP_TOLLGATE = "cp_tollgate";
  static constexpr const char* OPEN_TIMES = "open_times";

  // Counts one app start and asks the service's time on `host`, which counts the active day.
  explicit RdmAchievementManager(Engine::Handle<Engine::Component> host);

  static std::string GetCurrencyKey(const std::string& currency) { return std::string(CASH_AMOUNT) + "_" + currency; }
  static std::string GetRandCurrencyKey(const std::string& currency) {
    return std::string(RAND_CASH_AMOUNT) + "_" + currency;
  }

  float GetCash(const std::string& currency) const override;
  float GetRandCash(const std::string& currency) const override;
  RdmAchievementManager& AddCashWithType(CoinRuleType coinRuleType, const std::string& currency, float value);
  RdmAchievementManager& AddCash(const CanShowResult& result);
  RdmAchievementManager& SubCash(const std::string& currency, float cash);
  void ClearCash(const std::string& currency);

  std::int32_t GetOpenTimes() const;
  void IncOpenTimes();
  void SetLevel(std::int32_t level);
  std::int32_t GetLevel() const;
  void SetTollgate(std::int32_t tollgate);
  std::int32_t GetTollgate() const;
  std::int32_t GetActiveDay() const;
  void IncShowAdNumber();
  std::int32_t GetShowAdNumber() const;
  RdmAchievementManager& SaveReviewID(const std::string& reviewID);
  std::vector<std::pair<std::string, std::string>> GetAllAchievement() const;
  void Save();

  // The service's time in seconds since the Unix epoch: counts its device-local calendar day as
  // a new active day when it is later than the last counted one ("last_date"). An earlier or
  // equal day (a clock or time zone moved back and forth) counts nothing and keeps the date.
  void GetTimeSuccess(std::int64_t ts);
  // Without the service's time no day counts.
  void GetTimeFail(std::int64_t code, const std::string& errorMsg);

 private:
  void CountActiveDay(std::optional<std::chrono::year_month_day> day);
};

}  // namespace RdmNS
