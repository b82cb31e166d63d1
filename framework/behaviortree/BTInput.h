// The record handed down a behaviour tree on every tick. Empty here: callers derive from it
// and add what their nodes read; nodes receive it by reference and never keep it.
#pragma once

namespace Qorvin::BehaviorTree {

class BTInput {
 public:
  virtual ~BTInput() = default;
};

}  // namespace Qorvin::BehaviorTree
