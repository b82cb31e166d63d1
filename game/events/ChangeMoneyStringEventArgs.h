// Thrown when the note band advanced to its next picture.
// Carries nothing; comes from the reference pool and goes back when its throw returns.
#pragma once

#include "framework/events/GlobalEventArgs.h"

class ChangeMoneyStringEventArgs final : public Qorvin::GlobalEventArgs {
 public:
  int Id() const override { return static_cast<int>(Qorvin::GlobalEventConfig::ChangeMoneyString); }
};
