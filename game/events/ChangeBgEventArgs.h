// Thrown when a stage was completed: the swipe loop slides in the next background and skin.
// Carries nothing; comes from the reference pool and goes back when its throw returns.
#pragma once

#include "framework/events/GlobalEventArgs.h"

class ChangeBgEventArgs final : public Qorvin::GlobalEventArgs {
 public:
  int Id() const override { return static_cast<int>(Qorvin::GlobalEventConfig::ChangeBg); }
};
