/*
 * Turns the synchronised clock's time into the calendars' date text, using DailySignCalendar's own
 * format because the calendars compare dates as text.
 */
#include "reward/daily/TodayText.h"

#include "reward/daily/DailySignCalendar.h"
#include "reward/time/LocalDateTime.h"
#include "reward/time/RdmTimeManager.h"
#include "sdk/redeem/RdmBase.h"

std::optional<std::string> TodayText::FromTimeService() {
  if (!RdmTimeManager::IsSynchronised()) return std::nullopt;
  return DailySignCalendar::FormatDate(LocalDateTime::Date(RdmTimeManager::NowTime()));
}

void TodayText::LogToday(std::string_view today) {
  RdmNS::RdmBase::Log("call timestamp succes and get " + std::string(today));
}
