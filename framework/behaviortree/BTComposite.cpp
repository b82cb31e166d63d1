#include "framework/behaviortree/BTComposite.h"

#include <cstddef>
#include <utility>

#include "platform/engine/Random.h"

namespace Qorvin::BehaviorTree {

namespace {

// One step of an in-order composite: the child at index runs; stopOn ends the composite with
// that result, the opposite plain result moves on to the next child.
NodeResult StepInOrder(const std::vector<std::shared_ptr<BTNode>>& children, int& index,
                       BTInput& input, NodeResult stopOn, NodeResult pastTheEnd) {
  if (children.empty()) return NodeResult::SUCCESS;
  if (index < 0 || static_cast<std::size_t>(index) >= children.size()) return pastTheEnd;
  // A copy keeps the child alive should it remove itself from this node while it runs.
  const auto child = children[static_cast<std::size_t>(index)];
  const NodeResult result = child->RunNode(input);
  if (result == stopOn) return stopOn;
  if (result == (stopOn == NodeResult::FAILURE ? NodeResult::SUCCESS : NodeResult::FAILURE)) {
    ++index;
  }
  return NodeResult::RUNNING;
}

}  // namespace

BTComposite::BTComposite() { mStrName = "Composite"; }

void BTComposite::OnEnter(BTInput&) { mIRunIndex = 0; }

BTCompositeSequence::BTCompositeSequence() {
  mStrName = "CompositeSequence";
}

NodeResult BTCompositeSequence::OnExcute(BTInput& input) {
  return StepInOrder(mListChildNode, mIRunIndex, input, NodeResult::FAILURE, NodeResult::SUCCESS);
}

BTCompositeParlallel::BTCompositeParlallel() {
  mStrName = "CompositeParlallel";
}

NodeResult BTCompositeParlallel::OnExcute(BTInput& input) {
  return StepInOrder(mListChildNode, mIRunIndex, input, NodeResult::FAILURE, NodeResult::SUCCESS);
}

BTCompositeSelector::BTCompositeSelector() {
  mStrName = "CompositeSelector";
}

NodeResult BTCompositeSelector::OnExcute(BTInput& input) {
  return StepInOrder(mListChildNode, mIRunIndex, input, NodeResult::SUCCESS, NodeResult::FAILURE);
}

BTCompositeRandom::BTCompositeRandom() {
  mStrName = "CompositeRandom";
}

void BTCompositeRandom::OnEnter(BTInput&) {
  mIRunIndex = mListChildNode.empty()
                   ? -1
                   : Engine::Random::Range(0, static_cast<int>(mListChildNode.size()));
}

NodeResult BTCompositeRandom::OnExcute(BTInput& input) {
  // Children may have been removed since the draw; an index that no longer exists is no child.
  if (mIRunIndex < 0 || static_cast<std::size_t>(mIRunIndex) >= mListChildNode.size()) {
    return NodeResult::SUCCESS;
  }
  const auto child = mListChildNode[static_cast<std::size_t>(mIRunIndex)];
  return child->RunNode(input);
}

BTDecoratorFailure::BTDecoratorFailure() {
  mStrName = "DecoratorFailure";
}

void BTDecoratorFailure::OnEnter(BTInput&) {}

NodeResult BTDecoratorFailure::OnExcute(BTInput& input) {
  if (mListChildNode.empty()) return NodeResult::SUCCESS;
  // By index: a child may change this node's children while it runs.
  for (std::size_t i = 0; i < mListChildNode.size(); ++i) {
    const auto child = mListChildNode[i];
    if (child->RunNode(input) == NodeResult::FAILURE) return NodeResult::SUCCESS;
  }
  return NodeResult::RUNNING;
}

}  // namespace Qorvin::BehaviorTree
