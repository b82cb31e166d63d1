// The occasions on which the game asks for a reward; each travels to the redeem module as its
// exact name, which the remote pop rules are keyed by.
#pragma once

#include <cstdint>
#include <string_view>

enum class RdmEventName : std::int32_t {
  FreePP = 0,
  FlyPP = 1,
  PassLevel = 2,
  Combo = 3,
  BigNumber = 4,
  BallPP = 5,
  LevelPP = 6,
  FlyPP1 = 7,
  FlyPP2 = 8,
  LevelUpPP = 9,
  BonusTimePP = 10,
  FreeAm = 11,
  FlyAm = 12,
  BallAm = 13,
  iPhoneRv = 14,
  LevelAM = 15,
  GiftRv = 16,
  FlyAM1 = 17,
  FlyAM2 = 18,
};

std::string_view ToName(RdmEventName eventName);
