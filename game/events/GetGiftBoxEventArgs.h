// Thrown when the tap progress earned a gift box; ppRankType is its rank in the 30-tap cycle
// (used only with popup pacing on). Comes from the reference pool and goes back when its throw
// returns: handlers copy the rank.
#pragma once

#include "framework/events/GlobalEventArgs.h"
#include "game/events/GetPPGiftBoxType.h"

class GetGiftBoxEventArgs final : public Qorvin::GlobalEventArgs {
 public:
  GetPPGiftBoxType ppRankType = GetPPGiftBoxType::T10;

  int Id() const override { return static_cast<int>(Qorvin::GlobalEventConfig::GetGiftBox); }
  GetGiftBoxEventArgs& Fill(GetPPGiftBoxType rank) {
    ppRankType = rank;
    return *this;
  }
  void ClearRef() override { ppRankType = GetPPGiftBoxType::T10; }
};
