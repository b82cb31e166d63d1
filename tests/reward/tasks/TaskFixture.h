// A world with the redeem module, the reward clock and a task manager made from scene data,
// against the embedded stand-in redeem service (its time and its configuration), on a real
// preferences store in a temporary folder that a restart closes and opens again. The device
// clock reads `device`, which tests move. Frames advance scaled time by 0.1 s.
#pragma once

#include "platform/engine/Assets.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneData.h"
#include "platform/engine/World.h"
#include "platform/log/Log.h"
#include "platform/store/Prefs.h"
#include "platform/store/PreferencesStore.h"
#include "reward/tasks/RdmTaskManager.h"
#include "reward/tasks/TaskRegistration.h"
#include "reward/time/DeviceClock.h"
#include "reward/time/RdmTimeManager.h"
#include "reward/time/TimeRegistration.h"
#include "sdk/redeem/RdmApi.h"
#include "sdk/redeem/RdmSdk.h"
#include "services/redeem/RedeemService.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WorldFrames.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <optional>
#include <string>
#include <thread>

namespace RewardTaskTests {

using namespace std::chrono_literals;
using Clock = std::chrono::system_clock;
using nlohmann::json;

// 2026-03-14 12:00:00 UTC.
inline const Clock::time_point DeviceStart = std::chrono::sys_days{std::chrono::year(2026) / 3 / 14} + 12h;

inline json Task(const std::string& id, const std::string& type, int target,
                 const std::string& affiliation = "DailyTask") {
  return {{"id", id}, {"type", type}, {"targetCount", target}, {"affiliation", affiliation}};
}

// Daily_1 ... Daily_n, all counting videos.
inline json DailyPool(int size) {
  json tasks = json::array();
  for (int i = 1; i <= size; ++i) tasks.push_back(Task("Daily_" + std::to_string(i), "WatchVideo", 3));
  return tasks;
}

// The JSON stored under the key.
inline json Stored(const std::string& key) { return json::parse(Engine::Prefs::GetString(key)); }

inline json Fields(json taskConfigs, json taskGroupConfigs = json::array()) {
  return {{"taskConfigs", std::move(taskConfigs)}, {"taskGroupConfigs", std::move(taskGroupConfigs)}};
}

class TaskFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Log::SetStderr(false);
    Engine::Log::ClearRecent();
    RegisterTaskComponents(Engine::ComponentRegistry::Global());
    RegisterTimeComponents(Engine::ComponentRegistry::Global());
    Engine::Random::Seed(7);
    OpenStore();
    service.emplace(Services::RedeemServiceOptions{});
    RdmNS::RdmSettings settings;
    settings.serverUrl = service->BaseUrl();
    settings.dataFolder = folder.Path() / "rdm";
    settings.getTimeoutSeconds = 2;
    settings.postTimeoutSeconds = 2;
    RdmNS::RdmSdk::Configure(settings);
    DeviceClock::SetSource([this] { return device; });
  }
  void TearDown() override {
    world.reset();
    DeviceClock::SetSource({});
    RdmNS::RdmSdk::Configure({});
    binding.reset();
    store.reset();
    service.reset();
    Engine::Log::SetStderr(true);
  }

  void OpenStore() {
    store.emplace(folder.Path() / Engine::PreferencesStore::FileName);
    binding.emplace(*store);
  }
  // A new world, as at an app start: the redeem module, the clock, then the task manager of
  // this scene data (a template copy, so the fields go through the component registry).
  RdmTaskManager& StartApp(const json& fields) {
    world.reset();
    world.emplace();
    Engine::GameObject::Create("RdmSdk").AddComponent<RdmNS::RdmSdk>();
    Engine::GameObject::Create("RdmTimeManager").AddComponent<RdmTimeManager>();
    const json component = {{"type", "RdmTaskManager"}, {"fields", fields}};
    const json root = {{"name", "RdmTaskManager"}, {"components", json::array({component})}};
    std::string error;
    const auto data = Engine::TemplateData::Parse(json{{"root", root}}.dump(), error);
    EXPECT_TRUE(data.has_value()) << error;
    Engine::GameObject* object = Engine::GameObject::Instantiate(*data);
    return *object->GetComponent<RdmTaskManager>();
  }
  // Ends the app and closes the store, so the next start reads what reached the file.
  void EndApp() {
    world.reset();
    binding.reset();
    store.reset();
    OpenStore();
  }
  void Frames(int count) { Testing::RunFrames(*world, count); }
  // Frames until the condition holds (false after a real-time guard, never a timing check).
  template <class Predicate>
  bool RunUntil(Predicate done) {
    return Testing::RunFramesUntil(*world, done);
  }
  // The module opened with the stand-in's configuration.
  void OpenModule() {
    RdmNS::InitInfo info;
    info.gameId = "noteswipe";
    info.idfa = "idfa-1";
    info.gameVersion = "1.0";
    info.deviceId = "device-1";
    info.channel = "organic";
    info.packageName = "com.example.noteswipe";
    RdmNS::RdmApi::Init(
        info, [](const RdmNS::RdmConfig&) {}, [](const std::string&) {});
    ASSERT_TRUE(RunUntil([] { return RdmNS::RdmApi::GetRdmStatus() == RdmNS::RdmStatus::RDM_OPEN; }));
  }
  static std::vector<std::string> DailyIds(const RdmTaskManager& manager) {
    std::vector<std::string> ids;
    for (const RdmTask* task : manager.DailyTaskList()) ids.push_back(task->id);
    return ids;
  }

  Testing::TempFolder folder{"reward-tasks"};
  std::optional<Engine::PreferencesStore> store;
  std::optional<Engine::Prefs::Binding> binding;
  std::optional<Services::RedeemService> service;
  Clock::time_point device = DeviceStart;
  std::optional<Engine::World> world;
};

}  // namespace RewardTaskTests
