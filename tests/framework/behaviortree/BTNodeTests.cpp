/*
 * Runs behaviour tree nodes tick by tick and checks both their answers and the order in which
 * their hooks are called. Scripted leaves replay a fixed list of results and write enter, run and
 * exit into a TickLog, which travels through the tree as the input of RunNode. Composites and
 * decorators are built around such leaves, ticked a set number of times, and compared with the
 * expected results or log. Further tests cover naming, child bookkeeping, resetting and random
 * choice.
 */
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "framework/behaviortree/BTAction.h"
#include "framework/behaviortree/BTComposite.h"
#include "framework/behaviortree/BTCondition.h"
#include "framework/behaviortree/BTDecorator.h"
#include "platform/engine/Random.h"

namespace BTTests {

using namespace Qorvin::BehaviorTree;

// Derives straight from BTNode with nothing in between, so the naming test can see what a custom
// class gets when BTNode is its only framework base.
class PlainNode : public BTNode {};

// Deriving from BTInput lets the log be handed to RunNode and reach the leaves without the nodes
// in between knowing about it.
struct TickLog : BTInput {
  std::vector<std::string> calls;
};

// Answers a scripted list of results (over and over) and records enter/run/exit.
class Scripted : public BTAction {
 public:
  Scripted(std::string name, std::deque<NodeResult> results)
      : _name(std::move(name)), _results(std::move(results)) {}

 protected:
  void OnEnter(BTInput& input) override { Log(input, "enter"); }
  // Moves the front result to the back, so the script repeats without end: {R, S} answers R, S, R,
  // S. The list must hold at least one result, because front() on an empty deque is undefined.
  NodeResult OnExcute(BTInput& input) override {
    Log(input, "run");
    const NodeResult r = _results.front();
    _results.pop_front();
    _results.push_back(r);
    return r;
  }
  void OnExit(BTInput& input) override { Log(input, "exit"); }

 private:
  // The cast is unchecked, so a tree holding Scripted leaves must be ticked with a TickLog and no
  // other BTInput.
  void Log(BTInput& input, const char* what) {
    static_cast<TickLog&>(input).calls.push_back(_name + ":" + what);
  }
  std::string _name;
  std::deque<NodeResult> _results;
};

std::shared_ptr<Scripted> Node(std::string name, std::deque<NodeResult> results) {
  return std::make_shared<Scripted>(std::move(name), std::move(results));
}

constexpr NodeResult S = NodeResult::SUCCESS;
constexpr NodeResult R = NodeResult::RUNNING;
constexpr NodeResult F = NodeResult::FAILURE;

// The log is not cleared here, so calls from several Tick or RunNode calls add up until the test
// clears it.
std::vector<NodeResult> Tick(BTNode& node, int times, TickLog& log) {
  std::vector<NodeResult> out;
  for (int i = 0; i < times; ++i) out.push_back(node.RunNode(log));
  return out;
}

// Three ticks give three runs but a single enter and a single exit. After the final answer the
// stored state is NONE again, which lets the next tick count as a fresh start.
TEST(BTNode, EntersOnceWhileRunningAndExitsWhenItAnswers) {
  TickLog log;
  auto node = Node("a", {R, R, S});
  EXPECT_EQ(Tick(*node, 3, log), (std::vector<NodeResult>{R, R, S}));
  EXPECT_EQ(log.calls, (std::vector<std::string>{"a:enter", "a:run", "a:run", "a:run", "a:exit"}));
  EXPECT_EQ(node->ResultState(), NodeResult::NONE);
}

TEST(BTNode, NamesComeFromTheNearestFrameworkClass) {
  struct Case {
    std::shared_ptr<BTNode> node;
    const char* type;
    const char* name;
  };
  // StrType is the full class name with dots between the namespaces. StrName drops the BT prefix
  // for the framework's derived classes, and a custom class takes the name of its nearest one, so
  // Scripted reports Action. BTNode itself keeps its full name, and PlainNode, with only BTNode
  // above it, reports its own.
  const std::vector<Case> cases = {
      {std::make_shared<BTNode>(), "Qorvin.BehaviorTree.BTNode", "BTNode"},
      {std::make_shared<BTAction>(), "Qorvin.BehaviorTree.BTAction", "Action"},
      {std::make_shared<BTCondition>(), "Qorvin.BehaviorTree.BTCondition", "Condition"},
      {std::make_shared<BTDecorator>(), "Qorvin.BehaviorTree.BTDecorator", "Decorator"},
      {std::make_shared<BTComposite>(), "Qorvin.BehaviorTree.BTComposite", "Composite"},
      {std::make_shared<BTCompositeSequence>(), "Qorvin.BehaviorTree.BTCompositeSequence",
       "CompositeSequence"},
      {std::make_shared<BTCompositeSelector>(), "Qorvin.BehaviorTree.BTCompositeSelector",
       "CompositeSelector"},
      {std::make_shared<BTCompositeParlallel>(), "Qorvin.BehaviorTree.BTCompositeParlallel",
       "CompositeParlallel"},
      {std::make_shared<BTCompositeRandom>(), "Qorvin.BehaviorTree.BTCompositeRandom",
       "CompositeRandom"},
      {std::make_shared<BTDecoratorFailure>(), "Qorvin.BehaviorTree.BTDecoratorFailure",
       "DecoratorFailure"},
      {Node("x", {S}), "BTTests.Scripted", "Action"},
      {std::make_shared<PlainNode>(), "BTTests.PlainNode", "PlainNode"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.node->StrType(), c.type);
    EXPECT_EQ(c.node->StrName(), c.name);
  }
}

TEST(BTNode, ChildrenAreKeptOnceAndRemovedByIdentity) {
  BTCompositeSequence seq;
  auto a = Node("a", {S});
  auto b = Node("b", {S});
  // The third call passes a node that is already a child, so the count stays at 2. AddChild
  // returns the parent, which allows the chaining.
  seq.AddChild(a).AddChild(b).AddChild(a);
  ASSERT_EQ(seq.Children().size(), 2u);
  seq.RemoveChild(*a);
  // Removing a node that is no longer a child does nothing, so b remains as the only one.
  seq.RemoveChild(*a);
  ASSERT_EQ(seq.Children().size(), 1u);
  EXPECT_EQ(seq.Children()[0], b);
  EXPECT_THROW(seq.AddChild(nullptr), std::invalid_argument);
}

// One row of the table below. Each entry in children is the script of one leaf, and the length of
// expected also sets how many ticks are run.
struct CompositeCase {
  const char* name;
  std::shared_ptr<BTNode> composite;
  std::vector<std::deque<NodeResult>> children;
  std::vector<NodeResult> expected;
};

class InOrderComposites : public testing::TestWithParam<CompositeCase> {};

TEST_P(InOrderComposites, AnswerTickByTick) {
  const CompositeCase& c = GetParam();
  // Leaves are named by position, 0, 1 and so on, in the order they are added.
  int i = 0;
  for (const auto& script : c.children) c.composite->AddChild(Node(std::to_string(i++), script));
  TickLog log;
  EXPECT_EQ(Tick(*c.composite, static_cast<int>(c.expected.size()), log), c.expected);
}

// Sequences and selectors need one more tick after their last child to give the overall answer:
// two successes give R, R, S, since the tick after the last child finds none left. An early stop
// needs no extra tick, so {S}, {F}, {S} gives R, F. A running child holds its place, so {R, S},
// {S} takes R, R, R, S. With no children, each type listed here answers SUCCESS, the selector
// included.
INSTANTIATE_TEST_SUITE_P(
    Composites, InOrderComposites,
    testing::Values(
        CompositeCase{"SequenceOfTwoSuccesses", std::make_shared<BTCompositeSequence>(),
                      {{S}, {S}}, {R, R, S}},
        CompositeCase{"SequenceStopsAtFailure", std::make_shared<BTCompositeSequence>(),
                      {{S}, {F}, {S}}, {R, F}},
        CompositeCase{"SequenceWaitsOnRunningChild", std::make_shared<BTCompositeSequence>(),
                      {{R, S}, {S}}, {R, R, R, S}},
        CompositeCase{"SequenceRestartsAfterFinishing", std::make_shared<BTCompositeSequence>(),
                      {{S}}, {R, S, R, S}},
        CompositeCase{"EmptySequence", std::make_shared<BTCompositeSequence>(), {}, {S, S}},
        CompositeCase{"ParallelRunsChildrenOneAfterAnother",
                      std::make_shared<BTCompositeParlallel>(), {{S}, {F}}, {R, F}},
        CompositeCase{"EmptyParallel", std::make_shared<BTCompositeParlallel>(), {}, {S}},
        CompositeCase{"SelectorAllFail", std::make_shared<BTCompositeSelector>(),
                      {{F}, {F}}, {R, R, F}},
        CompositeCase{"SelectorStopsAtSuccess", std::make_shared<BTCompositeSelector>(),
                      {{F}, {S}, {F}}, {R, S}},
        CompositeCase{"EmptySelector", std::make_shared<BTCompositeSelector>(), {}, {S}},
        CompositeCase{"FailureDecoratorTurnsAFailureIntoSuccess",
                      std::make_shared<BTDecoratorFailure>(), {{S}, {F}}, {S}},
        CompositeCase{"FailureDecoratorRunsWhileNothingFails",
                      std::make_shared<BTDecoratorFailure>(), {{S}, {R}}, {R, R}},
        CompositeCase{"EmptyFailureDecorator", std::make_shared<BTDecoratorFailure>(), {}, {S}}),
    [](const testing::TestParamInfo<CompositeCase>& info) { return info.param.name; });

// Child b does not appear in the log: after a succeeds the sequence ends its tick and leaves b for
// the next one.
TEST(BTCompositeSequence, RunsOneChildPerTick) {
  TickLog log;
  BTCompositeSequence seq;
  seq.AddChild(Node("a", {S})).AddChild(Node("b", {S}));
  seq.RunNode(log);
  EXPECT_EQ(log.calls, (std::vector<std::string>{"a:enter", "a:run", "a:exit"}));
}

// Unlike a sequence, the decorator goes on to the next child within the same tick. The failure of
// b ends the walk, so c is not entered, and the decorator answers SUCCESS.
TEST(BTDecoratorFailure, RunsEveryChildWithinOneTickUntilOneFails) {
  TickLog log;
  BTDecoratorFailure deco;
  deco.AddChild(Node("a", {S})).AddChild(Node("b", {F})).AddChild(Node("c", {S}));
  EXPECT_EQ(deco.RunNode(log), S);
  EXPECT_EQ(log.calls, (std::vector<std::string>{"a:enter", "a:run", "a:exit", "b:enter",
                                                 "b:run", "b:exit"}));
}

TEST(BTNode, ResetNodeMakesTheWholeRunningTreeEnterAgain) {
  TickLog log;
  auto seq = std::make_shared<BTCompositeSequence>();
  auto inner = std::make_shared<BTCompositeSequence>();
  auto leaf = Node("leaf", {R});
  inner->AddChild(leaf);
  seq->AddChild(Node("first", {S})).AddChild(inner);
  Tick(*seq, 2, log);  // first succeeds, then the inner sequence and its leaf are running
  // These checks make sure that the tree is running two levels deep before the reset. Otherwise
  // the NONE checks below could pass without ResetNode doing anything.
  ASSERT_EQ(seq->RunIndex(), 1);
  ASSERT_EQ(leaf->ResultState(), R);

  seq->ResetNode();
  EXPECT_EQ(seq->ResultState(), NodeResult::NONE);
  EXPECT_EQ(inner->ResultState(), NodeResult::NONE);
  EXPECT_EQ(leaf->ResultState(), NodeResult::NONE);
  log.calls.clear();
  // A sequence that kept its old index of 1 would run the leaf here instead of first.
  seq->RunNode(log);
  EXPECT_EQ(log.calls, (std::vector<std::string>{"first:enter", "first:run", "first:exit"}))
      << "the sequence must enter again and start from its first child";
  log.calls.clear();
  // The leaf logs enter only because the reset reached it through the inner sequence. Had it
  // stayed in RUNNING, this tick would log just leaf:run.
  seq->RunNode(log);
  EXPECT_EQ(log.calls, (std::vector<std::string>{"leaf:enter", "leaf:run"}))
      << "the inner nodes must enter again too";
}

TEST(BTCompositeRandom, RunsTheDrawnChildUntilItFinishesThenDrawsAgain) {
  // A fixed seed makes the draws repeatable, so the final check that three different children came
  // up gives the same result on each run.
  Engine::Random::Seed(7);
  BTCompositeRandom random;
  random.AddChild(Node("0", {R, S})).AddChild(Node("1", {R, S})).AddChild(Node("2", {R, S}));
  std::set<int> drawn;
  TickLog log;
  // Each round takes two ticks: the first draws a child, which answers RUNNING, and the second
  // finishes it. The {R, S} script is then back at its start, so a child drawn again begins with
  // RUNNING once more.
  for (int round = 0; round < 60; ++round) {
    EXPECT_EQ(random.RunNode(log), R);
    const int index = random.RunIndex();
    ASSERT_GE(index, 0);
    ASSERT_LT(index, 3);
    drawn.insert(index);
    log.calls.clear();
    EXPECT_EQ(random.RunNode(log), S);
    // The index still names the finished child, since a new one is drawn only on the next tick.
    EXPECT_EQ(random.RunIndex(), index);
    // The first entry is run and not enter, which shows that the second tick continued the same
    // child instead of starting one.
    EXPECT_EQ(log.calls.front(), std::to_string(index) + ":run");
  }
  EXPECT_EQ(drawn.size(), 3u) << "every child should be drawn at some point";
}

TEST(BTCompositeRandom, WithoutChildrenAnswersSuccess) {
  BTCompositeRandom random;
  TickLog log;
  EXPECT_EQ(random.RunNode(log), S);
  // With nothing to draw from, the index stays at -1.
  EXPECT_EQ(random.RunIndex(), -1);
}

}  // namespace BTTests
