/*
 * Turns a balance and a target into the label and bar share of a prize.
 */
#include "reward/prizescreens/PrizeProgressText.h"

#include "reward/currency/CurrencyManager.h"

std::string PrizeProgressText::Count(float current, float target) {
  return CurrencyManager::CovertToDisplayString(current) + "/" + CurrencyManager::CovertToDisplayString(target);
}

// 5 of 10 gives 0.5; the test avoids dividing by zero.
float PrizeProgressText::Fill(float current, float target) { return target > 0.f ? current / target : 1.f; }
