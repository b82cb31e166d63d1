/*
 * Tests the procedure manager, which places a set of procedure states into a single machine that
 * it creates in a given FSM manager. The procedures write to a shared journal, from which the
 * tests read the order of calls. After Initialize and StartProcedure it is the FSM manager's
 * update that moves the procedures along, so the tests step that manager. Shutdown, a repeated
 * Initialize and a failed one are covered too, including who owns the procedures afterwards.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/events/ReferencePool.h"
#include "framework/fsm/FsmManager.h"
#include "framework/fsm/ProcedureManager.h"
#include "platform/log/Log.h"

namespace ProcedureTests {

std::vector<std::string> journal;

class Loading;
// Loading names this class in its OnUpdate before the definition appears, so the declaration is
// needed.
class Playing;

class Loading : public Qorvin::ProcedureBase {
 public:
  void OnEnter(Qorvin::IFsm<Qorvin::IProcedureManager>*) override { journal.push_back("loading.enter"); }
  void OnUpdate(Qorvin::IFsm<Qorvin::IProcedureManager>* fsm, float, float) override {
    journal.push_back("loading.update");
    // The state time already includes the current step. With steps of 0.1 it is about 0.3 on the
    // third update and 0.4 on the fourth, so the switch falls on the fourth, and rounding cannot
    // move it to another step.
    if (fsm->CurrentStateTime() >= 0.35f) ChangeState<Playing>(fsm);
  }
  void OnLeave(Qorvin::IFsm<Qorvin::IProcedureManager>*, bool isShutdown) override {
    journal.push_back(isShutdown ? "loading.shutdown" : "loading.leave");
  }
};

class Playing : public Qorvin::ProcedureBase {
 public:
  void OnEnter(Qorvin::IFsm<Qorvin::IProcedureManager>*) override { journal.push_back("playing.enter"); }
  void OnLeave(Qorvin::IFsm<Qorvin::IProcedureManager>*, bool isShutdown) override {
    journal.push_back(isShutdown ? "playing.shutdown" : "playing.leave");
  }
};

// Never part of a successful Initialize, so a lookup for it must find nothing.
class Unused : public Qorvin::ProcedureBase {};

}  // namespace ProcedureTests

namespace {

using namespace Qorvin;
using namespace ProcedureTests;
using Engine::Log;
using Engine::LogLevel;

class ProcedureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetStderr(false);
    Log::ClearRecent();
    journal.clear();
    fsms.InitModule();
  }
  void TearDown() override {
    ReferencePool::ClearAll();
    Log::SetStderr(true);
  }
  // Declared before the procedure manager, so it is destroyed after it and outlives the object
  // that was given its address.
  FsmManager fsms;
  ProcedureManager procedures;
};

TEST_F(ProcedureTest, OperationsBeforeInitializeAreRefused) {
  procedures.StartProcedure<Loading>();
  EXPECT_FALSE(procedures.HasProcedure<Loading>());
  EXPECT_EQ(procedures.GetProcedure<Loading>(), nullptr);
  EXPECT_EQ(procedures.CurrentProcedure(), nullptr);
  const auto recent = Log::Recent();
  // One message for each of the four calls above: start, has, get and current.
  ASSERT_EQ(recent.size(), 4u);
  for (const auto& entry : recent) {
    EXPECT_EQ(entry.text, "You must initialize procedure first.");
    EXPECT_EQ(entry.level, LogLevel::Error);
  }
  procedures.Initialize(nullptr, {std::make_unique<Loading>()});
  EXPECT_TRUE(Log::RecentContains(LogLevel::Error, "FSM manager is invalid."));
  EXPECT_EQ(fsms.Count(), 0u);
}

TEST_F(ProcedureTest, TheMachineIsDrivenByTheFsmManagerAndProceduresSwitchThemselves) {
  procedures.Initialize(&fsms, {std::make_unique<Loading>(), std::make_unique<Playing>()});
  EXPECT_TRUE(journal.empty()) << "Initialize does not start the machine";
  // The machine is registered under the interface type, so it must be looked up with
  // IProcedureManager and not with the concrete class.
  ASSERT_TRUE(fsms.HasFsm<IProcedureManager>());
  EXPECT_EQ(fsms.GetFsm<IProcedureManager>()->FullName(), "Qorvin.IProcedureManager");
  EXPECT_EQ(fsms.GetFsm<IProcedureManager>()->Owner(), &procedures);
  EXPECT_TRUE(procedures.HasProcedure<Playing>());
  EXPECT_FALSE(procedures.HasProcedure<Unused>());

  procedures.StartProcedure<Loading>();
  EXPECT_EQ(procedures.CurrentProcedure(), procedures.GetProcedure<Loading>());
  procedures.UpdateModule(1.0f, 1.0f);  // has no work of its own
  EXPECT_EQ(journal, (std::vector<std::string>{"loading.enter"}));
  for (int i = 0; i < 4; ++i) fsms.UpdateModule(0.1f, 0.1f);
  EXPECT_EQ(procedures.CurrentProcedure(), procedures.GetProcedure<Playing>());
  // The change takes effect inside the fourth update: leave and enter follow it directly, without
  // waiting for another pass.
  EXPECT_EQ(journal, (std::vector<std::string>{"loading.enter", "loading.update", "loading.update", "loading.update",
                                               "loading.update", "loading.leave", "playing.enter"}));
}

TEST_F(ProcedureTest, ShutdownInEntryOrderFindsTheMachineAlreadyGone) {
  procedures.Initialize(&fsms, {std::make_unique<Loading>(), std::make_unique<Playing>()});
  procedures.StartProcedure<Playing>();
  journal.clear();
  fsms.ShutDownModule();  // priority 60 shuts down before 10
  EXPECT_EQ(journal, (std::vector<std::string>{"playing.shutdown"}));
  Log::ClearRecent();
  // The machine went away with the FSM manager, so this shutdown has nothing left to stop. It must
  // neither log an error nor cause a second shutdown entry in the journal.
  procedures.ShutDownModule();
  EXPECT_EQ(Log::RecentCount(LogLevel::Error), 0u);
  EXPECT_EQ(journal.size(), 1u);
  // After shutdown the manager is back in its uninitialised state and refuses a start as it did
  // before Initialize.
  procedures.StartProcedure<Loading>();
  EXPECT_TRUE(Log::RecentContains(LogLevel::Error, "You must initialize procedure first."));
  EXPECT_EQ(procedures.Priority(), 10);
}

TEST_F(ProcedureTest, ASecondInitializeLeavesTheRunningMachineInCharge) {
  procedures.Initialize(&fsms, {std::make_unique<Loading>(), std::make_unique<Playing>()});
  procedures.StartProcedure<Loading>();
  ProcedureBase* running = procedures.CurrentProcedure();
  ASSERT_NE(running, nullptr);
  FsmManager otherFsms;
  otherFsms.InitModule();
  // Tries the FSM manager already in use and then a different one, as the refusal must not depend
  // on which is passed. The second manager must also end up without a machine.
  for (IFsmManager* again : {static_cast<IFsmManager*>(&fsms), static_cast<IFsmManager*>(&otherFsms)}) {
    Log::ClearRecent();
    std::vector<std::unique_ptr<ProcedureBase>> mine;
    mine.push_back(std::make_unique<Unused>());
    // The span form works on the caller's own pointers, so the test can see afterwards whether
    // they were taken.
    procedures.Initialize(again, std::span(mine));
    EXPECT_TRUE(Log::RecentContains(LogLevel::Error, "Procedure is already initialized."));
    ASSERT_EQ(mine.size(), 1u);
    EXPECT_NE(mine[0], nullptr) << "the refused procedure stays with the caller";
    EXPECT_EQ(procedures.CurrentProcedure(), running);
    EXPECT_FALSE(procedures.HasProcedure<Unused>());
    EXPECT_FALSE(Log::RecentContains("You must initialize procedure first."));
  }
  EXPECT_EQ(otherFsms.Count(), 0u);
  EXPECT_EQ(fsms.Count(), 1u);
  // Loading has not been updated yet, so four steps of 0.1 carry it past its 0.35 limit and into
  // Playing.
  for (int i = 0; i < 4; ++i) fsms.UpdateModule(0.1f, 0.1f);
  EXPECT_EQ(procedures.CurrentProcedure(), procedures.GetProcedure<Playing>()) << "the first machine still switches";
}

TEST_F(ProcedureTest, AFailedInitializeHandsTheProceduresBack) {
  std::vector<std::unique_ptr<ProcedureBase>> twice;
  twice.push_back(std::make_unique<Loading>());
  twice.push_back(std::make_unique<Loading>());
  // Remembers the address, so the later checks can tell that the very same object came back and
  // was then accepted.
  ProcedureBase* first = twice[0].get();
  procedures.Initialize(&fsms, std::span(twice));
  EXPECT_TRUE(Log::RecentContains(LogLevel::Error, "is already exist."));
  EXPECT_EQ(twice[0].get(), first);
  EXPECT_NE(twice[1], nullptr);
  EXPECT_EQ(fsms.Count(), 0u);

  // The failure left nothing behind: a good list is taken afterwards.
  std::vector<std::unique_ptr<ProcedureBase>> good;
  good.push_back(std::move(twice[0]));
  good.push_back(std::make_unique<Playing>());
  procedures.Initialize(&fsms, std::span(good));
  EXPECT_TRUE(procedures.HasProcedure<Loading>());
  EXPECT_EQ(procedures.GetProcedure<Loading>(), first);
  // A span cannot shrink the caller's vector, so the taken entries stay in place as null pointers.
  EXPECT_EQ(good[0], nullptr) << "taken on success";
}

}  // namespace
