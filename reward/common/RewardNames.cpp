/*
 * Turns a currency or an occasion into its exact text by using its number as an index into a
 * table, so table order must match the enumeration.
 */
#include "reward/common/CurrencyName.h"
#include "reward/common/RdmEventName.h"

#include <array>

std::string_view ToName(CurrencyName currency) {
  static constexpr std::array<std::string_view, 3> Names = {"USD", "Amazon", "GIFT"};
  const auto index = static_cast<std::size_t>(currency);
  return index < Names.size() ? Names[index] : std::string_view{};
}

std::string_view ToName(RdmEventName eventName) {
  static constexpr std::array<std::string_view, 19> Names = {
      "FreePP",    "FlyPP",       "PassLevel", "Combo",  "BigNumber", "BallPP",   "LevelPP",
      "FlyPP1",    "FlyPP2",      "LevelUpPP", "BonusTimePP", "FreeAm", "FlyAm",  "BallAm",
      "iPhoneRv",  "LevelAM",     "GiftRv",    "FlyAM1", "FlyAM2"};
  // A negative value becomes a huge index here, so the single bound check below also turns it into
  // an empty name.
  const auto index = static_cast<std::size_t>(eventName);
  return index < Names.size() ? Names[index] : std::string_view{};
}
