/*
 * Answers whether an item can be bought now, from live values read through RdmApi.
 */
#include "sdk/redeem/RdmApi.h"
#include "sdk/redeem/RdmConfig.h"

#include <algorithm>

namespace RdmNS {

std::int32_t RdmItemCondition::GetNowValue() const {
  if (name == "active_day") return RdmApi::GetDayActive();
  if (name == "cp_level") return RdmApi::GetLevel();
  if (name == "show_ad_number") return RdmApi::GetShowAdNumber();
  return 0;
}

bool RdmItem::CanBuy() const {
  // With no conditions all_of is true, so cash alone decides; cash equal to the value is enough.
  return RdmApi::GetCash(currency) >= value &&
         std::all_of(conditions.begin(), conditions.end(), [](const RdmItemCondition& c) { return c.IsReach(); });
}

}  // namespace RdmNS
