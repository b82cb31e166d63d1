#include "sdk/redeem/RdmAchievementManager.h"

#include "sdk/redeem/RdmApi.h"
#include "sdk/redeem/RdmBase.h"
#include "sdk/redeem/RdmStore.h"

#include <algorithm>
#include <ctime>

namespace RdmNS {
namespace {

std::string LocalDate(std::int64_t ts) {
  const std::time_t time = static_cast<std::time_t>(ts);
  std::tm local{};
  localtime_r(&time, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d", &local);
  return text;
}

}  // namespace

RdmAchievementManager::RdmAchievementManager(Engine::Handle<Engine::Component> host) {
  IncOpenTimes();
  RdmApi::GetTimestampFromNetwork(
      host, [this](std::int64_t seconds) { GetTimeSuccess(seconds); },
      [this](std::int64_t code, const std::string& errorMsg) { GetTimeFail(code, errorMsg); });
}

float RdmAchievementManager::GetCash(const std::string& currency) const {
  return RdmStore::GetFloat(GetCurrencyKey(currency), 0);
}

float RdmAchievementManager::GetRandCash(const std::string& currency) const {
  return RdmStore::GetFloat(GetRandCurrencyKey(currency), 0);
}

RdmAchievementManager& RdmAchievementManager::AddCashWithType(CoinRuleType coinRuleType, const std::string& currency,
                                                              float value) {
  RdmStore::AddFloat(GetCurrencyKey(currency), value);
  if (coinRuleType == CoinRuleType::Rand) RdmStore::AddFloat(GetRandCurrencyKey(currency), value);
  return *this;
}

RdmAchievementManager& RdmAchievementManager::AddCash(const CanShowResult& result) {
  return AddCashWithType(result.coinRuleType, result.currency.value_or(""), result.value);
}

RdmAchievementManager& RdmAchievementManager::SubCash(const std::string& currency, float cash) {
  RdmStore::SetFloat(GetCurrencyKey(currency), GetCash(currency) - cash);
  RdmStore::SetFloat(GetRandCurrencyKey(currency), std::max(GetRandCash(currency) - cash, 0.0f));
  return *this;
}

void RdmAchievementManager::ClearCash(const std::string& currency) {
  RdmStore::SetFloat(GetCurrencyKey(currency), 0);
  RdmStore::SetFloat(GetRandCurrencyKey(currency), 0);
}

std::int32_t RdmAchievementManager::GetOpenTimes() const { return RdmStore::GetInt(OPEN_TIMES, 0); }

void RdmAchievementManager::IncOpenTimes() { RdmStore::AddInt(OPEN_TIMES, 1); }

void RdmAchievementManager::SetLevel(std::int32_t level) { RdmStore::SetInt(CP_LEVEL, level); }

std::int32_t RdmAchievementManager::GetLevel() const { return RdmStore::GetInt(CP_LEVEL, 0); }

void RdmAchievementManager::SetTollgate(std::int32_t tollgate) { RdmStore::SetInt(CP_TOLLGATE, tollgate); }

std::int32_t RdmAchievementManager::GetTollgate() const { return RdmStore::GetInt(CP_TOLLGATE, 0); }

std::int32_t RdmAchievementManager::GetActiveDay() const { return RdmStore::GetInt(ACTIVE_DAY, 0); }

void RdmAchievementManager::IncShowAdNumber() { RdmStore::AddInt(SHOW_AD_NUMBER, 1); }

std::int32_t RdmAchievementManager::GetShowAdNumber() const { return RdmStore::GetInt(SHOW_AD_NUMBER, 0); }

RdmAchievementManager& RdmAchievementManager::SaveReviewID(const std::string& reviewID) {
  RdmStore::SetString(REVIEW_ID, RdmStore::GetString(REVIEW_ID, "") + "," + reviewID);
  return *this;
}

std::vector<std::pair<std::string, std::string>> RdmAchievementManager::GetAllAchievement() const {
  return RdmStore::GetAll();
}

void RdmAchievementManager::Save() { RdmStore::Save(); }

void RdmAchievementManager::GetTimeSuccess(std::int64_t ts) {
  const std::string date = LocalDate(ts);
  RdmBase::Log("call timestamp succes and get " + date);
  if (GetActiveDay() == 0) {
    RdmStore::SetInt(ACTIVE_DAY, 1);
  } else {
    if (RdmStore::GetString(LAST_DATE, "0000-00-00") == date) return;
    RdmBase::Log("date has updated and reset some achieve");
    RdmStore::AddInt(ACTIVE_DAY, 1);
  }
  RdmStore::SetString(LAST_DATE, date);
  Save();
}

void RdmAchievementManager::GetTimeFail(std::int64_t code, const std::string& errorMsg) {
  RdmBase::Log("cal timestamp error " + std::to_string(code) + " " + errorMsg);
}

}  // namespace RdmNS
