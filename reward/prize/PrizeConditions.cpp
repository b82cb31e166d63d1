/*
 * Turns a cash-out condition into a progress count, a label and an achieved answer, all chosen by
 * the condition's name. A new name needs a branch in both CurrentProgress and Text.
 */
#include "reward/prize/PrizeConditions.h"

#include "sdk/redeem/RdmApi.h"

#include <string_view>

namespace {

std::string WithValue(std::string_view before, std::int32_t value, std::string_view after) {
  std::string text(before);
  text += std::to_string(value);
  text += after;
  return text;
}

}  // namespace

std::int32_t PrizeConditions::CurrentProgress(const RdmNS::RdmItemCondition& condition) {
  // A missing name becomes an empty view, which matches none of the names below.
  const std::string_view name = condition.name ? std::string_view(*condition.name) : std::string_view();
  if (name == "active_day") return RdmNS::RdmApi::GetDayActive();
  if (name == "show_ad_number") return RdmNS::RdmApi::GetShowAdNumber();
  // Levels are not counted toward the gift: "cp_level" / "cp_tollgate" and unknown names read 0.
  return 0;
}

std::optional<std::string> PrizeConditions::Text(const RdmNS::RdmItemCondition& condition) {
  const std::string_view name = condition.name ? std::string_view(*condition.name) : std::string_view();
  if (name == "active_day") return WithValue("Active ", condition.value, " days");
  if (name == "cp_level" || name == "cp_tollgate") return WithValue("Rush level ", condition.value, "");
  if (name == "show_ad_number") return WithValue("Watch ", condition.value, " reward ads");
  return std::nullopt;
}

bool PrizeConditions::IsAchieved(const RdmNS::RdmItemCondition& condition) {
  // Reaching the value is enough: 3 active days meet a condition of 3. A level condition of 5
  // compares 0 with 5 and stays unachieved.
  return CurrentProgress(condition) >= condition.value;
}
