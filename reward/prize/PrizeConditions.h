// How the single prize's cash-out conditions read on the gift detail screen: the current
// progress of a condition by its name ("active_day": the redeem module's active days,
// "show_ad_number": its watched reward ads, "cp_level" / "cp_tollgate" and any other: 0) and its
// text with the required value ("Active {0} days", "Rush level {0}", "Watch {0} reward ads"; none
// for another name). Main thread only (reads the live redeem module).
#pragma once

#include "sdk/redeem/RdmConfig.h"

#include <cstdint>
#include <optional>
#include <string>

class PrizeConditions {
 public:
  static std::int32_t CurrentProgress(const RdmNS::RdmItemCondition& condition);
  static std::optional<std::string> Text(const RdmNS::RdmItemCondition& condition);
  // Current progress at least the required value.
  static bool IsAchieved(const RdmNS::RdmItemCondition& condition);
};
