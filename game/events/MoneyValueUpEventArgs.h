// Thrown when the money value level was raised.
// Carries nothing; comes from the reference pool and goes back when its throw returns.
#pragma once

#include "framework/events/GlobalEventArgs.h"

class MoneyValueUpEventArgs final : public Qorvin::GlobalEventArgs {
 public:
  int Id() const override { return static_cast<int>(Qorvin::GlobalEventConfig::MoneyValueUp); }
};
