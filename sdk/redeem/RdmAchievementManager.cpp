/*
 * Gives the module's counters their meaning on top of RdmStore; the class has no data fields of
 * its own. Construction counts an app start and requests the network time, whose answer arrives
 * later in GetTimeSuccess and goes on to CountActiveDay. The methods that change a counter leave
 * Save to the caller, except CountActiveDay, which runs from a callback and saves by itself.
 */
#include "sdk/redeem/RdmAchievementManager.h"

#include "sdk/redeem/RdmApi.h"
#include "sdk/redeem/RdmBase.h"
#include "sdk/redeem/RdmStore.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace RdmNS {
namespace {

using Day = std::chrono::year_month_day;

// The device-local calendar day of a time in seconds since the Unix epoch; nothing for a time
// whose year "yyyy-MM-dd" cannot hold (a broken clock or answer must not become a far date).
std::optional<Day> LocalDay(std::int64_t ts) {
  const std::time_t time = static_cast<std::time_t>(ts);
  std::tm local{};
  if (localtime_r(&time, &local) == nullptr) return std::nullopt;
  // tm_year counts from 1900 and tm_mon from 0, so 124 and 0 mean January 2024.
  const Day day{std::chrono::year(local.tm_year + 1900), std::chrono::month(static_cast<unsigned>(local.tm_mon + 1)),
                std::chrono::day(static_cast<unsigned>(local.tm_mday))};
  // A year above 9999 would make DateText write more than 10 characters, which ParseDate refuses
  // when the date is read back.
  if (!day.ok() || day.year() < std::chrono::year(1) || day.year() > std::chrono::year(9999)) return std::nullopt;
  return day;
}

std::string DateText(const Day& day) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(day.year()), static_cast<unsigned>(day.month()),
                static_cast<unsigned>(day.day()));
  return text;
}

// A stored "yyyy-MM-dd"; nothing for the default "0000-00-00" or a damaged text.
std::optional<Day> ParseDate(const std::string& text) {
  int year = 0;
  unsigned month = 0;
  unsigned dayOfMonth = 0;
  int consumed = 0;
  // The %n is not part of sscanf's count, so three fields give 3. Requiring 10 consumed characters
  // refuses texts of the right length but wrong layout: "2024-3-005" stops after 9.
  if (text.size() != 10 || std::sscanf(text.c_str(), "%4d-%2u-%2u%n", &year, &month, &dayOfMonth, &consumed) != 3 ||
      consumed != 10) {
    return std::nullopt;
  }
  const Day day{std::chrono::year(year), std::chrono::month(month), std::chrono::day(dayOfMonth)};
  // "0000-00-00" scans without error and is turned down here, since month 0 and day 0 are no
  // calendar date.
  return day.ok() && year >= 1 ? std::optional<Day>(day) : std::nullopt;
}

}  // namespace

// The callbacks capture this, so the manager must still exist when the time answer arrives.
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

// The random part is a share of the total, not a separate balance: a Rand credit of 5 and then
// another type's credit of 3 leave a total of 8 and a random part of 5.
RdmAchievementManager& RdmAchievementManager::AddCashWithType(CoinRuleType coinRuleType, const std::string& currency,
                                                              float value) {
  RdmStore::AddFloat(GetCurrencyKey(currency), value);
  if (coinRuleType == CoinRuleType::Rand) RdmStore::AddFloat(GetRandCurrencyKey(currency), value);
  return *this;
}

RdmAchievementManager& RdmAchievementManager::AddCash(const CanShowResult& result) {
  return AddCashWithType(result.coinRuleType, result.currency.value_or(""), result.value);
}

// The full amount comes off the total, while the random part is used up first and stops at zero.
// With a total of 10 and a random part of 4, taking 6 leaves 4 and 0.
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

// Zero means that no day has been counted yet; CountActiveDay uses this to recognise the first
// one.
std::int32_t RdmAchievementManager::GetActiveDay() const { return RdmStore::GetInt(ACTIVE_DAY, 0); }

void RdmAchievementManager::IncShowAdNumber() { RdmStore::AddInt(SHOW_AD_NUMBER, 1); }

std::int32_t RdmAchievementManager::GetShowAdNumber() const { return RdmStore::GetInt(SHOW_AD_NUMBER, 0); }

// Appends to one comma-separated text: "A" followed by saving "B" becomes "A,B". Nothing is
// checked for duplicates, so an ID saved twice is listed twice.
RdmAchievementManager& RdmAchievementManager::SaveReviewID(const std::string& reviewID) {
  RdmStore::SetString(REVIEW_ID, RdmStore::GetString(REVIEW_ID, "") + "," + reviewID);
  return *this;
}

std::vector<std::pair<std::string, std::string>> RdmAchievementManager::GetAllAchievement() const {
  return RdmStore::GetAll();
}

void RdmAchievementManager::Save() { RdmStore::Save(); }

void RdmAchievementManager::GetTimeSuccess(std::int64_t ts) {
  const std::optional<Day> day = LocalDay(ts);
  RdmBase::Log("call timestamp succes and get " + (day ? DateText(*day) : "no calendar date"));
  // A time without a usable date is still passed on; CountActiveDay then leaves both the count and
  // the stored date as they are.
  CountActiveDay(day);
}

// An active day is a day on which the app obtained the server time: without it nothing counts.
void RdmAchievementManager::GetTimeFail(std::int64_t code, const std::string& errorMsg) {
  RdmBase::Log("cal timestamp error " + std::to_string(code) + " " + errorMsg);
}

// Only a day after the last counted one is new: a clock or time zone moved back and then forth
// again returns to a day that was already counted.
void RdmAchievementManager::CountActiveDay(std::optional<Day> day) {
  if (!day) return;
  const std::string date = DateText(*day);
  // The first counted day does not look at the stored date at all.
  if (GetActiveDay() == 0) {
    RdmStore::SetInt(ACTIVE_DAY, 1);
  } else {
    const std::string lastText = RdmStore::GetString(LAST_DATE, "0000-00-00");
    // A stored date that does not parse cannot block counting: the day is taken as new and its
    // date replaces the damaged text.
    if (const std::optional<Day> last = ParseDate(lastText);
        last && std::chrono::sys_days(*day) <= std::chrono::sys_days(*last)) {
      if (std::chrono::sys_days(*day) < std::chrono::sys_days(*last)) {
        RdmBase::Log("date " + date + " is before the last counted day " + lastText + "; no new active day");
      }
      // Leaves before the date is written, so the later date stays. With 2024-05-10 stored, 05-09
      // and a return to 05-10 count nothing, and 05-11 counts.
      return;
    }
    RdmBase::Log("date has updated and reset some achieve");
    // Adds one however many days have passed since the last counted one; no other counter changes
    // here.
    RdmStore::AddInt(ACTIVE_DAY, 1);
  }
  // Count and date are both set before the one Save, so the same day is not counted again after a
  // restart.
  RdmStore::SetString(LAST_DATE, date);
  Save();
}

}  // namespace RdmNS
