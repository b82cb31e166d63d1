// Base of the nodes that run their children; mIRunIndex is the child being run, reset to 0
// when the node enters (subclasses that pick differently override OnEnter).
#pragma once

#include "framework/behaviortree/BTNode.h"

namespace Qorvin::BehaviorTree {

class BTComposite : public BTNode {
 public:
  BTComposite();
  int RunIndex() const { return mIRunIndex; }

 protected:
  void OnEnter(BTInput& input) override;

  int mIRunIndex = 0;
};

// Runs its children one per tick, in order, and answers FAILURE at the first failing child;
// SUCCESS on the tick after the last child succeeded.
class BTCompositeSequence : public BTComposite {
 public:
  BTCompositeSequence();

 protected:
  NodeResult OnExcute(BTInput& input) override;
};

// Despite its name it runs its children one after another, exactly as the sequence does.
class BTCompositeParlallel : public BTComposite {
 public:
  BTCompositeParlallel();

 protected:
  NodeResult OnExcute(BTInput& input) override;
};

// Runs its children one per tick, in order, and answers SUCCESS at the first succeeding child;
// FAILURE on the tick after the last child failed.
class BTCompositeSelector : public BTComposite {
 public:
  BTCompositeSelector();

 protected:
  NodeResult OnExcute(BTInput& input) override;
};

// Draws one child uniformly (the engine's random source) each time it enters and answers what
// that child answers; SUCCESS when it has no children.
class BTCompositeRandom : public BTComposite {
 public:
  BTCompositeRandom();

 protected:
  void OnEnter(BTInput& input) override;
  NodeResult OnExcute(BTInput& input) override;
};

// Runs every child within one tick and answers SUCCESS as soon as one fails, RUNNING when none
// did; SUCCESS when it has no children.
class BTDecoratorFailure : public BTComposite {
 public:
  BTDecoratorFailure();

 protected:
  void OnEnter(BTInput& input) override;
  NodeResult OnExcute(BTInput& input) override;
};

}  // namespace Qorvin::BehaviorTree
