// Base of the decorator nodes of a behaviour tree; it adds only its display name "Decorator".
#pragma once

#include "framework/behaviortree/BTNode.h"

namespace Qorvin::BehaviorTree {

class BTDecorator : public BTNode {
 public:
  BTDecorator() { mStrName = "Decorator"; }
};

}  // namespace Qorvin::BehaviorTree
