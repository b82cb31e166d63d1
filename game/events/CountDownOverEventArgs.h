// Thrown when the 3-2-1 countdown of a prop has finished: the prop starts running.
// Comes from the reference pool and goes back when its throw returns: handlers copy overType.
#pragma once

#include "framework/events/GlobalEventArgs.h"
#include "game/events/CountDownOverType.h"

class CountDownOverEventArgs final : public Qorvin::GlobalEventArgs {
 public:
  CountDownOverType overType = CountDownOverType::AutoOver;

  int Id() const override { return static_cast<int>(Qorvin::GlobalEventConfig::CountDownOver); }
  CountDownOverEventArgs& Fill(CountDownOverType type) {
    overType = type;
    return *this;
  }
  void ClearRef() override { overType = CountDownOverType::AutoOver; }
};
