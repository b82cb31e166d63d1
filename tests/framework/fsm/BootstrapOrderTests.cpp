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
#include "platform/engine/World.h"

namespace {

using namespace Qorvin;

TEST(BootstrapOrderTest, TheGamesRequestOrderGivesItsPassOrder) {
  Engine::World world;
  FrameworkEntry& entry = FrameworkEntry::Instance();
  entry.GetManager<EventManager>();
  entry.GetManager<AssetManager>();
  entry.GetManager<ProcedureManager>();
  entry.GetManager<FsmManager>();
  entry.GetManager<ObjectPoolManager>();
  std::vector<std::string> order;
  for (const auto& manager : entry.Managers()) order.push_back(Type::Of(typeid(*manager)).Name());
  EXPECT_EQ(order, (std::vector<std::string>{"AssetManager", "ObjectPoolManager", "ProcedureManager", "FsmManager",
                                             "EventManager"}));
}

}  // namespace
