// Base of every behaviour-tree node: RunNode ticks the node (enter on its first tick, exit once
// it answers anything but RUNNING). Children are shared, so one node may sit in several places;
// a tree must not contain itself (ResetNode would never end). Main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/behaviortree/BTInput.h"
#include "framework/behaviortree/NodeResult.h"

namespace Qorvin::BehaviorTree {

class BTNode {
 public:
  BTNode() = default;
  virtual ~BTNode() = default;
  BTNode(const BTNode&) = delete;
  BTNode& operator=(const BTNode&) = delete;

  NodeResult RunNode(BTInput& input);
  // Appends node unless it already is a child; returns this node for chaining. A null node
  // throws std::invalid_argument.
  BTNode& AddChild(std::shared_ptr<BTNode> node);
  void RemoveChild(const BTNode& node);
  // Back to idle, this node and every descendant: each enters again on its next tick.
  void ResetNode();

  // The node's class, dotted ("Game.Patrol"), as the run-time type reports it.
  const std::string& StrType() const;
  // The fixed name of the nearest framework node class ("Action"), else the class's short name.
  const std::string& StrName() const;
  const std::vector<std::shared_ptr<BTNode>>& Children() const { return mListChildNode; }
  NodeResult ResultState() const { return mResultState; }

 protected:
  virtual void OnEnter(BTInput& input);
  virtual NodeResult OnExcute(BTInput& input);
  virtual void OnExit(BTInput& input);

  // Worked out on first read: the dynamic class is not known yet while constructors run.
  mutable std::string mStrType;
  mutable std::string mStrName;
  std::vector<std::shared_ptr<BTNode>> mListChildNode;
  NodeResult mResultState = NodeResult::NONE;
};

}  // namespace Qorvin::BehaviorTree
