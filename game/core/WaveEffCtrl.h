// A wave effect of the pool "Money/WaveMoney": goes back to its pool 2 s of scaled time after it
// was spawned. Its particle burst sits on the same object.
#pragma once

#include "game/core/PoolReclaim.h"
#include "platform/engine/Component.h"

class WaveEffCtrl : public Engine::Component {
 public:
  void Reclaim();

 protected:
  void OnEnable() override;

 private:
  PoolReclaim _reclaim;
};
