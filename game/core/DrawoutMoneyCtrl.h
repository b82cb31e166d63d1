// A flying bank note of the pool "Money/DrawoutMoney_" + objId: goes back to its pool 0.5 s of
// scaled time after it was spawned, replaying its animator's default clip at every spawn. The
// note picture is a SkewImage on the same object.
#pragma once

#include "game/core/PoolReclaim.h"
#include "platform/engine/Component.h"

#include <string>

class DrawoutMoneyCtrl : public Engine::Component {
 public:
  int objId = 0;

  void Reclaim();

 protected:
  void OnEnable() override;

 private:
  const std::string* _poolName = nullptr;  // the process-wide name of its pool, set when enabled
  PoolReclaim _reclaim;
};
