// Base of the condition nodes of a behaviour tree; it adds only its display name "Condition".
#pragma once

#include "framework/behaviortree/BTNode.h"

namespace Qorvin::BehaviorTree {

class BTCondition : public BTNode {
 public:
  BTCondition() { mStrName = "Condition"; }
};

}  // namespace Qorvin::BehaviorTree
