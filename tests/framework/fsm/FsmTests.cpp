/*
 * Tests the state machine manager by letting states write their callbacks to their owner's log and
 * comparing that log with an expected sequence. The states find the log through the machine's
 * owner, so a test can clear it between steps and look at just the calls that follow. Refused
 * calls are checked through the recent log entries, which are emptied before a call so that
 * exactly one message remains. Destroyed machines wait in the reference pool for reuse, so the
 * fixture shuts the manager down and then clears that pool after each test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/events/ReferencePool.h"
#include "framework/fsm/FsmManager.h"
#include "platform/log/Log.h"

namespace FsmTests {

// The states fill the log. The optional onUpdate hook runs in the middle of a state's update,
// which lets a test create or destroy machines while the manager's pass is still running.
struct Owner {
  std::vector<std::string> log;
  std::function<void(Qorvin::IFsm<Owner>*, const std::string&)> onUpdate;
};

// Records every callback as "<state>.<callback>" in the owner's log.
template <int N>
class Recording : public Qorvin::FsmState<Owner> {
 public:
  using Fsm = Qorvin::IFsm<Owner>;
  // Logs the state count seen during initialisation, so the entry shows how many states the
  // machine already held: the first state writes 1, the second 2.
  void OnInit(Fsm* fsm) override { Write(fsm, "init:" + std::to_string(fsm->FsmStateCount())); }
  void OnEnter(Fsm* fsm) override { Write(fsm, "enter"); }
  void OnUpdate(Fsm* fsm, float, float) override {
    // Written before the hook runs, so the update entry precedes whatever the hook causes.
    Write(fsm, "update");
    Owner* owner = fsm->Owner();
    if (owner != nullptr && owner->onUpdate) owner->onUpdate(fsm, Name());
    // Touches the state after the hook, which may have destroyed the machine (the sanitizer build
    // sees a state freed too early).
    ++_updates;
  }
  void OnFixedUpdate(Fsm* fsm, float, float) override { Write(fsm, "fixed"); }
  void OnLeave(Fsm* fsm, bool isShutdown) override { Write(fsm, isShutdown ? "leave:shutdown" : "leave"); }
  void OnDestroy(Fsm* fsm) override { Write(fsm, "destroy"); }

  // Forwards to the inherited ChangeState so that a test can ask for a switch from outside a
  // callback. GoTo takes the type as a runtime value and can therefore pass null or a class that
  // is not a state.
  template <typename TState>
  void Go(Fsm* fsm) {
    ChangeState<TState>(fsm);
  }
  void GoTo(Fsm* fsm, const Qorvin::Type* type) { ChangeState(fsm, type); }

  static std::string Name() { return "S" + std::to_string(N); }

 private:
  int _updates = 0;
  // Drops the entry when the machine has no owner; a machine created with a null owner still
  // initialises its states, and they come through here.
  void Write(Fsm* fsm, const std::string& what) {
    if (fsm->Owner() != nullptr) fsm->Owner()->log.push_back(Name() + "." + what);
  }
};

using A = Recording<1>;
using B = Recording<2>;
using C = Recording<3>;
// Neither a state class nor the owner of a machine, for calls that must refuse a type or find
// nothing under it.
class Stranger {};

}  // namespace FsmTests

namespace {

using namespace Qorvin;
using namespace FsmTests;
using Engine::Log;
using Engine::LogLevel;
using States = std::vector<std::string>;

class FsmTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetStderr(false);
    Log::ClearRecent();
    manager.InitModule();
  }
  // The manager goes first so that its machines have been given up before the pool is cleared. One
  // test has already shut the manager down by then, so a second shutdown must be harmless.
  void TearDown() override {
    manager.ShutDownModule();
    ReferencePool::ClearAll();
    Log::SetStderr(true);
  }
  // Without a name the key is the owner type with an empty name, so a second unnamed call is
  // refused while the first machine exists.
  IFsm<Owner>* MakeAB(std::string name = {}) {
    return manager.CreateFsm<Owner>(std::move(name), &owner, {std::make_unique<A>(), std::make_unique<B>()});
  }
  // Counts entries of every level, so a call that logs twice fails here. The EXPECT does not stop
  // the function, hence the empty check before back() is used.
  std::string OnlyError() {
    const auto recent = Log::Recent();
    EXPECT_EQ(recent.size(), 1u);
    return recent.empty() ? std::string() : recent.back().text;
  }

  // The owners are declared before the manager, so they are destroyed after it and the machines'
  // owner pointers stay valid for the manager's whole life.
  Owner owner;
  Owner second;
  FsmManager manager;
};

TEST_F(FsmTest, CreateInitialisesStatesInOrderEachSeeingOnlyTheOnesBefore) {
  IFsm<Owner>* fsm = MakeAB();
  ASSERT_NE(fsm, nullptr);
  EXPECT_EQ(owner.log, (States{"S1.init:1", "S2.init:2"}));
  EXPECT_FALSE(fsm->IsRunning());
  EXPECT_FALSE(fsm->IsDestroyed());
  EXPECT_EQ(fsm->FsmStateCount(), 2);
  EXPECT_EQ(fsm->Owner(), &owner);
  EXPECT_EQ(fsm->FullName(), "FsmTests.Owner");
  EXPECT_TRUE(fsm->HasState<A>());
  EXPECT_FALSE(fsm->HasState<C>());
  EXPECT_NE(fsm->GetState<B>(), nullptr);
  EXPECT_EQ(fsm->GetAllStates(), (std::vector<FsmState<Owner>*>{fsm->GetState<A>(), fsm->GetState<B>()}));
}

TEST_F(FsmTest, KeysAreOwnerTypeAndNameTheUnnamedFormBeingEmpty) {
  ASSERT_NE(MakeAB(), nullptr);
  ASSERT_NE(MakeAB("second"), nullptr);
  EXPECT_EQ(manager.Count(), 2u);
  EXPECT_TRUE(manager.HasFsm<Owner>());
  EXPECT_TRUE(manager.HasFsm<Owner>(""));
  EXPECT_EQ(manager.GetFsm<Owner>("second")->FullName(), "FsmTests.Owner.second");
  EXPECT_FALSE(manager.HasFsm<Owner>("third"));
  Log::ClearRecent();
  EXPECT_EQ(MakeAB("second"), nullptr);
  EXPECT_EQ(OnlyError(), "已存在 FSM 'FsmTests.Owner.second'.");
  Log::ClearRecent();
  // The list holds a different state from the existing machine's. That makes no difference, since
  // the key is only the owner type and the name.
  FsmStateList<Owner> list;
  list.push_back(std::make_unique<C>());
  EXPECT_EQ(manager.CreateFsm<Owner>(&owner, list), nullptr);
  EXPECT_EQ(OnlyError(), "Already exist FSM 'FsmTests.Owner'.");
  EXPECT_EQ(list.size(), 1u);  // refused: the caller keeps its states
  EXPECT_EQ(manager.Count(), 2u);
}

TEST_F(FsmTest, ListFormMovesTheStatesIntoTheMachine) {
  FsmStateList<Owner> list;
  list.push_back(std::make_unique<A>());
  list.push_back(std::make_unique<C>());
  IFsm<Owner>* fsm = manager.CreateFsm<Owner>("list", &owner, list);
  ASSERT_NE(fsm, nullptr);
  EXPECT_TRUE(list.empty());
  EXPECT_TRUE(fsm->HasState<C>());
}

TEST_F(FsmTest, BadCreationInputIsReportedWithItsMessage) {
  struct Case {
    std::function<IFsm<Owner>*()> create;
    const char* message;
    // False for a duplicate state and for a null state, which stop creation. True for an empty
    // list and a null owner, which are reported but still give a machine, so the manager ends up
    // with the 2 machines "c" and "d".
    bool created;
  };
  const Case cases[] = {
      {[&] { return manager.CreateFsm<Owner>("a", &owner, {std::make_unique<A>(), std::make_unique<A>()}); },
       "FSM 'FsmTests.Owner.a' state 'FsmTests.Recording<1>' is already exist.", false},
      {[&] { return manager.CreateFsm<Owner>("b", &owner, {std::make_unique<A>(), std::unique_ptr<FsmState<Owner>>()}); },
       "FSM states is invalid.", false},
      {[&] {
         FsmStateList<Owner> none;
         return manager.CreateFsm<Owner>("c", &owner, none);
       },
       "FSM states is invalid.", true},
      {[&] { return manager.CreateFsm<Owner>("d", nullptr, {std::make_unique<A>()}); }, "FSM owner is invalid.", true},
  };
  for (const Case& c : cases) {
    Log::ClearRecent();
    owner.log.clear();
    IFsm<Owner>* fsm = c.create();
    EXPECT_EQ(fsm != nullptr, c.created) << c.message;
    EXPECT_EQ(OnlyError(), c.message);
    if (!c.created) {
      // Both refused lists begin with a valid A. An empty log therefore means that the whole list
      // is checked before the first OnInit runs.
      EXPECT_TRUE(owner.log.empty()) << "nothing is initialised when creation stops";
    }
  }
  EXPECT_EQ(manager.Count(), 2u);
}

TEST_F(FsmTest, StartChangeAndTheStateTime) {
  IFsm<Owner>* fsm = MakeAB();
  owner.log.clear();
  fsm->Start<A>();
  EXPECT_EQ(fsm->CurrentState(), fsm->GetState<A>());
  EXPECT_EQ(manager.GetAllFsms().front()->CurrentStateName(), "FsmTests.Recording<1>");
  // The state time adds up the first argument: two updates of 0.25 give 0.5, while summing the
  // second argument would give 1.0.
  manager.UpdateModule(0.25f, 0.5f);
  manager.UpdateModule(0.25f, 0.5f);
  manager.FixedUpdateModule(0.02f, 0.5f);
  EXPECT_FLOAT_EQ(fsm->CurrentStateTime(), 0.5f) << "physics steps do not count";
  fsm->GetState<A>()->Go<B>(fsm);
  EXPECT_FLOAT_EQ(fsm->CurrentStateTime(), 0.0f);
  // Brings the time of S2 to 0.1, so the reset caused by the next change can be seen.
  manager.UpdateModule(0.1f, 0.1f);
  // Changing to the current state leaves and enters it again and resets the time.
  fsm->GetState<B>()->Go<B>(fsm);
  EXPECT_FLOAT_EQ(fsm->CurrentStateTime(), 0.0f);
  EXPECT_EQ(owner.log, (States{"S1.enter", "S1.update", "S1.update", "S1.fixed", "S1.leave", "S2.enter", "S2.update",
                               "S2.leave", "S2.enter"}));
}

TEST_F(FsmTest, MisusedStartAndChangeAreReportedAndChangeNothing) {
  IFsm<Owner>* fsm = MakeAB("m");
  A* a = fsm->GetState<A>();
  struct Case {
    std::function<void()> call;
    std::string message;
  };
  // The machine has its states but no current one yet, so there is nothing to change from, and a
  // failed Start must leave it not running.
  const Case beforeStart[] = {
      {[&] { a->Go<B>(fsm); }, "Current state is invalid."},
      {[&] { fsm->Start<C>(); }, "FSM 'FsmTests.Owner.m' can not start state 'FsmTests.Recording<3>' which is not exist."},
      {[&] { fsm->Start(nullptr); }, "State type is invalid."},
  };
  for (const Case& c : beforeStart) {
    Log::ClearRecent();
    c.call();
    EXPECT_EQ(OnlyError(), c.message);
    EXPECT_FALSE(fsm->IsRunning());
  }
  fsm->Start<A>();
  owner.log.clear();
  // Recording<3> is a real state class that this machine lacks, while Stranger is not a state
  // class at all. The first is reported as not existing, the second as an invalid type.
  const Case running[] = {
      {[&] { fsm->Start<B>(); }, "FSM is running, can not start again."},
      {[&] { a->Go<C>(fsm); }, "FSM 'FsmTests.Owner.m' can not change state to 'FsmTests.Recording<3>' which is not exist."},
      {[&] { a->Go<B>(nullptr); }, "FSM is invalid."},
      {[&] { a->GoTo(fsm, nullptr); }, "State type is invalid."},
      {[&] { a->GoTo(fsm, &Type::Of<Stranger>()); }, "State type 'FsmTests.Stranger' is invalid."},
      {[&] { EXPECT_EQ(fsm->GetState(nullptr), nullptr); }, "State type is invalid."},
      {[&] { EXPECT_EQ(fsm->GetState(&Type::Of<Stranger>()), nullptr); }, "State type 'FsmTests.Stranger' is invalid."},
      {[&] { fsm->GetAllStates(nullptr); }, "Results is invalid."},
      {[&] { manager.GetAllFsms(nullptr); }, "Results is invalid."},
  };
  for (const Case& c : running) {
    Log::ClearRecent();
    c.call();
    EXPECT_EQ(OnlyError(), c.message);
    // GetState<A>() gave this pointer before the start, so the comparison shows that A is still
    // current after each refused call.
    EXPECT_EQ(fsm->CurrentState(), a);
  }
  EXPECT_TRUE(owner.log.empty()) << "no state was left or entered";
  // A state class known by type value is looked up like the template form.
  EXPECT_EQ(fsm->GetState(&Type::Of<B>()), fsm->GetState<B>());
}

TEST_F(FsmTest, ShutdownLeavesThenDestroysAllStatesAndClearsTheMachine) {
  IFsm<Owner>* fsm = MakeAB("x");
  fsm->Start<B>();
  owner.log.clear();
  EXPECT_TRUE(manager.DestroyFsm(fsm));
  // Only the current state is left, with the shutdown flag set. OnDestroy then runs for all states
  // in the order they were added, so S1 comes before S2 although S2 was the one running.
  EXPECT_EQ(owner.log, (States{"S2.leave:shutdown", "S1.destroy", "S2.destroy"}));
  EXPECT_TRUE(fsm->IsDestroyed());  // the object waits in the reference pool
  EXPECT_FALSE(fsm->IsRunning());
  EXPECT_EQ(fsm->Name(), "");
  EXPECT_EQ(fsm->FsmStateCount(), 0);
  EXPECT_EQ(fsm->Owner(), nullptr);
  EXPECT_FALSE(manager.HasFsm<Owner>("x"));
  // The recycled machine is handed out by the next creation for this owner type.
  EXPECT_EQ(MakeAB("y"), fsm);
  EXPECT_FALSE(fsm->IsDestroyed());
}

TEST_F(FsmTest, DestroyingAnUnknownKeyReturnsFalseAndCallsNothing) {
  IFsm<Owner>* fsm = MakeAB();
  owner.log.clear();
  Log::ClearRecent();
  // A key that matches nothing is an ordinary false without a log entry, whereas the null machine
  // further down is reported as an error.
  EXPECT_FALSE(manager.DestroyFsm<Owner>("other"));
  EXPECT_FALSE(manager.DestroyFsm<Stranger>());
  EXPECT_TRUE(owner.log.empty());
  EXPECT_EQ(Log::RecentCount(LogLevel::Error), 0u);
  EXPECT_FALSE(manager.DestroyFsm(static_cast<FsmBase*>(nullptr)));
  EXPECT_EQ(OnlyError(), "FSM is invalid.");
  EXPECT_TRUE(manager.DestroyFsm<Owner>());
  EXPECT_FALSE(manager.DestroyFsm<Owner>(fsm));  // by the machine's (now empty) name: gone
}

TEST_F(FsmTest, AMachineDestroyedDuringAPassIsSkippedAndOneCreatedIsDrivenNextPass) {
  // Registered before the victim, so its hook runs while the victim is still waiting for its turn
  // in the same pass.
  IFsm<Owner>* first = MakeAB("first");
  IFsm<Owner>* victim = manager.CreateFsm<Owner>("victim", &second, {std::make_unique<C>()});
  first->Start<A>();
  victim->Start<C>();
  bool done = false;
  owner.onUpdate = [&](IFsm<Owner>*, const std::string&) {
    // The first machine is updated again in the second pass. The exchange returns the old flag
    // value, so the destroy and create steps run just once.
    if (std::exchange(done, true)) return;
    manager.DestroyFsm<Owner>("victim");
    ReferencePool::ClearAll();  // must not pull the machine from under the pass
    manager.CreateFsm<Owner>("late", &second, {std::make_unique<B>()})->Start<B>();
  };
  second.log.clear();
  manager.UpdateModule(0.1f, 0.1f);
  // There is no S3.update because the victim was destroyed before its turn. The late machine is
  // initialised and entered at once, but its first update comes with the next pass.
  EXPECT_EQ(second.log, (States{"S3.leave:shutdown", "S3.destroy", "S2.init:1", "S2.enter"}));
  second.log.clear();
  manager.UpdateModule(0.1f, 0.1f);
  EXPECT_EQ(second.log, (States{"S2.update"}));
}

TEST_F(FsmTest, AStateMayDestroyItsOwnMachineFromItsUpdate) {
  IFsm<Owner>* fsm = MakeAB("self");
  fsm->Start<A>();
  // The machine is shut down while S1's own OnUpdate is still on the call stack. S1 raises its
  // counter after the hook returns, so its memory has to last until the update is over.
  owner.onUpdate = [&](IFsm<Owner>* self, const std::string&) { manager.DestroyFsm(self); };
  owner.log.clear();
  manager.UpdateModule(0.1f, 0.1f);
  EXPECT_EQ(owner.log, (States{"S1.update", "S1.leave:shutdown", "S1.destroy", "S2.destroy"}));
  EXPECT_EQ(manager.Count(), 0u);
}

TEST_F(FsmTest, ManagerShutdownShutsEveryMachineDownInRegistrationOrder) {
  Owner& other = second;
  MakeAB("one")->Start<A>();
  manager.CreateFsm<Owner>("two", &other, {std::make_unique<C>()});
  owner.log.clear();
  other.log.clear();
  manager.ShutDownModule();
  EXPECT_EQ(owner.log, (States{"S1.leave:shutdown", "S1.destroy", "S2.destroy"}));
  // The second machine was never started, so it has no current state to leave and only its
  // OnDestroy is logged.
  EXPECT_EQ(other.log, (States{"S3.destroy"}));
  EXPECT_EQ(manager.Count(), 0u);
  EXPECT_EQ(manager.Priority(), 60);
}

TEST(TypeNamePairTest, TextFormEqualityAndTheMissingType) {
  // There is no fixture here, so the test silences the log, empties it and turns stderr output
  // back on by itself.
  Log::SetStderr(false);
  Log::ClearRecent();
  const TypeNamePair unnamed(&Type::Of<Owner>());
  const TypeNamePair named(&Type::Of<Owner>(), "n");
  EXPECT_EQ(unnamed.ToString(), "FsmTests.Owner");
  EXPECT_EQ(named.ToString(), "FsmTests.Owner.n");
  EXPECT_EQ(unnamed, TypeNamePair(&Type::Of<Owner>(), ""));
  EXPECT_FALSE(unnamed == named);
  EXPECT_FALSE(unnamed == TypeNamePair(&Type::Of<Stranger>()));
  // Equal keys must have equal hashes, or a hash container could not find an entry through a
  // freshly built key.
  EXPECT_EQ(std::hash<TypeNamePair>{}(named), std::hash<TypeNamePair>{}(TypeNamePair(&Type::Of<Owner>(), "n")));
  // Checked before the key without a type is built, because that one does write an Info entry.
  EXPECT_EQ(Log::RecentCount(LogLevel::Info), 0u);
  const TypeNamePair missing(nullptr, "x");
  // The missing type is reported at Info level and not as an error, and the constructor still
  // completes.
  EXPECT_TRUE(Log::RecentContains(LogLevel::Info, "Type is invalid."));
  EXPECT_EQ(Log::RecentCount(LogLevel::Error), 0u);
  Log::SetStderr(true);
}

}  // namespace
