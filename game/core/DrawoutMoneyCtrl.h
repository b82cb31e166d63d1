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
  std::string _poolName;
  int _poolNameId = -1;  // the objId _poolName was made for: a reused note keeps its name
  PoolReclaim _reclaim;
};
