// The swipe game's whole progress: twelve 32-bit integers, copied by value, and the progression
// formulas (integer arithmetic) that the HUD controller and the gift box form compute.
#pragma once

#include "platform/json/JsonMapper.h"

#include <cstdint>

struct PlayerInfo {
  std::int32_t moneySum = 0;
  std::int32_t disNextLevelLv = 1;
  std::int32_t disNextLevelAmount = 100;
  std::int32_t haveAutoPropsCount = 1;
  std::int32_t moneyValueLv = 1;
  std::int32_t haveX10PropsCount = 1;
  std::int32_t bgIndex = 1;
  std::int32_t realMoneyIndex = 1;
  std::int32_t moneyStringIndex = 1;
  std::int32_t giftBoxLv = 1;
  std::int32_t alreadyClickCount = 0;
  std::int32_t onPPClickCount = 0;

  // Sets every field to its default.
  void InitInfo() { *this = PlayerInfo{}; }

  static std::int32_t ComputeUpLvPay(std::int32_t currLv) { return currLv * currLv * 60; }
  static std::int32_t ComputeDisNextValue(std::int32_t disLv) { return disLv * disLv * 100; }
  static std::int32_t ComputeGiftClickCount(std::int32_t lv) { return lv * 10; }
  static std::int32_t ComputeGiftBoxMoney(std::int32_t lv) { return lv * 2000; }

  friend bool operator==(const PlayerInfo&, const PlayerInfo&) = default;
};

NOTESWIPE_JSON_RECORD(PlayerInfo, moneySum, disNextLevelLv, disNextLevelAmount, haveAutoPropsCount, moneyValueLv,
                      haveX10PropsCount, bgIndex, realMoneyIndex, moneyStringIndex, giftBoxLv, alreadyClickCount,
                      onPPClickCount)
