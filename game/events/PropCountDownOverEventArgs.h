// Thrown when a running prop's 5-second countdown has finished: the prop stops.
// Comes from the reference pool and goes back when its throw returns: handlers copy overType.
#pragma once

#include "framework/events/GlobalEventArgs.h"
#include "game/events/CountDownOverType.h"

class PropCountDownOverEventArgs final : public Qorvin::GlobalEventArgs {
 public:
  CountDownOverType overType = CountDownOverType::AutoOver;

  int Id() const override { return static_cast<int>(Qorvin::GlobalEventConfig::PropCountDownOver); }
  PropCountDownOverEventArgs& Fill(CountDownOverType type) {
    overType = type;
    return *this;
  }
  void ClearRef() override { overType = CountDownOverType::AutoOver; }
};
