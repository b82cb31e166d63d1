// Thrown by every swipe: the HUD controller adds moneyValueLv times moneyMultiple to the record.
// Comes from the reference pool and goes back when its throw returns: handlers copy the multiple.
#pragma once

#include "framework/events/GlobalEventArgs.h"

class DrawoutMoneyEventArgs final : public Qorvin::GlobalEventArgs {
 public:
  int moneyMultiple = 1;

  int Id() const override { return static_cast<int>(Qorvin::GlobalEventConfig::DrawoutMoney); }
  DrawoutMoneyEventArgs& Fill(int multiple) {
    moneyMultiple = multiple;
    return *this;
  }
  void ClearRef() override { moneyMultiple = 1; }
};
