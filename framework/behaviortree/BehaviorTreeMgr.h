// The framework module behaviour trees may be driven from. It ticks nothing itself: callers
// keep their root nodes and call RunNode. Priority 0. Main thread only.
#pragma once

#include "framework/core/ManagerBase.h"

namespace Qorvin::BehaviorTree {

class BehaviorTreeMgr : public ManagerBase {
 public:
  void InitModule() override {}
  void UpdateModule(float, float) override {}
  void ShutDownModule() override {}
};

}  // namespace Qorvin::BehaviorTree
