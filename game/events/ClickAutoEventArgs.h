// Thrown when the auto-swipe prop was used: its 3-2-1 countdown starts.
// Carries nothing; comes from the reference pool and goes back when its throw returns.
#pragma once

#include "framework/events/GlobalEventArgs.h"

class ClickAutoEventArgs final : public Qorvin::GlobalEventArgs {
 public:
  int Id() const override { return static_cast<int>(Qorvin::GlobalEventConfig::ClickAuto); }
};
