// Base of the action nodes of a behaviour tree; it adds only its display name "Action".
#pragma once

#include "framework/behaviortree/BTNode.h"

namespace Qorvin::BehaviorTree {

class BTAction : public BTNode {
 public:
  BTAction() { mStrName = "Action"; }
};

}  // namespace Qorvin::BehaviorTree
