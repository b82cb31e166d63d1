/*
 * Drives the life of a node through mResultState: NONE means idle, RUNNING means entered and not
 * yet finished. RunNode moves between the two and calls the hooks that subclasses override; the
 * defaults succeed at once.
 */
#include "framework/behaviortree/BTNode.h"

#include <algorithm>
#include <stdexcept>
#include <typeinfo>
#include <utility>

#include "framework/core/Type.h"

namespace Qorvin::BehaviorTree {

const std::string& BTNode::StrType() const {
  if (mStrType.empty()) mStrType = DottedTypeName(typeid(*this));
  return mStrType;
}

const std::string& BTNode::StrName() const {
  if (mStrName.empty()) mStrName = SimpleTypeName(StrType());
  return mStrName;
}

NodeResult BTNode::RunNode(BTInput& input) {
  if (mResultState == NodeResult::NONE) {
    OnEnter(input);
    mResultState = NodeResult::RUNNING;
  }
  const NodeResult result = OnExcute(input);
  // A node that succeeds on its third tick gets one OnEnter, three OnExcute and one OnExit. Its
  // state is then NONE again, so the final answer is found only in the return value.
  if (result != NodeResult::RUNNING) {
    OnExit(input);
    mResultState = NodeResult::NONE;
  }
  return result;
}

BTNode& BTNode::AddChild(std::shared_ptr<BTNode> node) {
  if (node == nullptr) throw std::invalid_argument("BTNode::AddChild: node is null");
  if (std::find(mListChildNode.begin(), mListChildNode.end(), node) == mListChildNode.end()) {
    mListChildNode.push_back(std::move(node));
  }
  return *this;
}

void BTNode::RemoveChild(const BTNode& node) {
  const auto it = std::find_if(mListChildNode.begin(), mListChildNode.end(),
                               [&](const auto& child) { return child.get() == &node; });
  // Erasing drops this node's share of the child, which may destroy it.
  if (it != mListChildNode.end()) mListChildNode.erase(it);
}

void BTNode::ResetNode() {
  // OnExit is not called, even for a node that was running.
  mResultState = NodeResult::NONE;
  for (const auto& child : mListChildNode) child->ResetNode();
}

void BTNode::OnEnter(BTInput&) {}

NodeResult BTNode::OnExcute(BTInput&) { return NodeResult::SUCCESS; }

void BTNode::OnExit(BTInput&) {}

}  // namespace Qorvin::BehaviorTree
