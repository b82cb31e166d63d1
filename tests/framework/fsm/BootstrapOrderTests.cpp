/*
 * Checks the order in which the framework entry lists its managers, and what happens when a
 * running procedure destroys the entry's game object from inside its own update. Each test creates
 * a world before it asks for the entry. The second test lets world frames drive the procedure and
 * reads the outcome from two file-level counters, because the state object is gone by the time the
 * checks run.
 */
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

#include "framework/assets/AssetManager.h"
#include "framework/core/FrameworkEntry.h"
#include "framework/core/Type.h"
#include "framework/events/EventManager.h"
#include "framework/fsm/FsmManager.h"
#include "framework/fsm/ProcedureManager.h"
#include "framework/pool/ObjectPoolManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace {

using namespace Qorvin;

TEST(BootstrapOrderTest, TheGamesRequestOrderGivesItsPassOrder) {
  Engine::World world;
  FrameworkEntry& entry = FrameworkEntry::Instance();
  // EventManager is requested first but expected last, so a list that merely followed the request
  // order would fail.
  entry.GetManager<EventManager>();
  entry.GetManager<AssetManager>();
  entry.GetManager<ProcedureManager>();
  entry.GetManager<FsmManager>();
  entry.GetManager<ObjectPoolManager>();
  std::vector<std::string> order;
  // Dereferencing the pointer makes typeid report the dynamic type, so the concrete manager's name
  // is recorded.
  for (const auto& manager : entry.Managers()) order.push_back(Type::Of(typeid(*manager)).Name());
  EXPECT_EQ(order, (std::vector<std::string>{"AssetManager", "ObjectPoolManager", "ProcedureManager", "FsmManager",
                                             "EventManager"}));
}

}  // namespace

namespace {

int quittingUpdates = 0;
int quittingShutdowns = 0;

class Quitting : public ProcedureBase {
 public:
  void OnUpdate(IFsm<IProcedureManager>*, float, float) override {
    Engine::GameObject::DestroyImmediate(FrameworkEntry::Instance().GetGameObject().Self());
    // The state is still whole here although its machine and module are shut down.
    quittingUpdates += ++_updates;
  }
  void OnLeave(IFsm<IProcedureManager>*, bool isShutdown) override { quittingShutdowns += isShutdown ? 1 : 0; }

 private:
  int _updates = 0;
};

TEST(BootstrapOrderTest, AProcedureMayDestroyTheEntryFromItsUpdate) {
  Engine::World world;
  FrameworkEntry& entry = FrameworkEntry::Instance();
  ProcedureManager& procedures = entry.GetManager<ProcedureManager>();
  FsmManager& fsms = entry.GetManager<FsmManager>();
  procedures.Initialize(&fsms, {std::make_unique<Quitting>()});
  procedures.StartProcedure<Quitting>();
  world.RunFrame(0.01f);
  EXPECT_EQ(FrameworkEntry::TryInstance(), nullptr);
  // With the entry gone, this frame must not reach the procedure again; the count of 1 below
  // depends on it.
  world.RunFrame(0.01f);
  EXPECT_EQ(quittingUpdates, 1);
  EXPECT_EQ(quittingShutdowns, 1) << "left once, as a shutdown, while its own update was running";
}

}  // namespace
