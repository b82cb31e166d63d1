// What a behaviour-tree node answers for one tick.
#pragma once

namespace Qorvin::BehaviorTree {

enum class NodeResult { NONE = 0, SUCCESS = 1, RUNNING = 2, FAILURE = 3 };

}  // namespace Qorvin::BehaviorTree
