// A world with the reward clock against a time endpoint of the test's own, on a real
// preferences store in a temporary folder (it survives a "restart": a new world). The device
// clock reads `device`, which tests move. Frames advance scaled time by 0.1 s.
#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/log/Log.h"
#include "platform/store/Prefs.h"
#include "platform/store/PreferencesStore.h"
#include "reward/time/DeviceClock.h"
#include "reward/time/RdmTimeManager.h"
#include "sdk/redeem/RdmRoutines.h"
#include "sdk/redeem/RdmSdk.h"
#include "tests/reward/time/TimeServer.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WorldFrames.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

namespace RewardTimeTests {

using namespace std::chrono_literals;
using Clock = std::chrono::system_clock;

// 2026-03-14 12:00:00 UTC.
inline const Clock::time_point DeviceStart = std::chrono::sys_days{std::chrono::year(2026) / 3 / 14} + 12h;
// 2027-01-05 08:30:00 UTC in seconds; the service answers in milliseconds.
inline constexpr long long ServerSeconds = 1799137800;

class TimeFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Log::SetStderr(false);
    Engine::Log::ClearRecent();
    OpenStore();
    RdmNS::RdmSettings settings;
    settings.serverUrl = server.BaseUrl();
    settings.dataFolder = folder.Path();
    RdmNS::RdmSdk::Configure(settings);
    DeviceClock::SetSource([this] { return device; });
  }
  void TearDown() override {
    world.reset();
    server.Release();
    DeviceClock::SetSource({});
    RdmNS::RdmSdk::Configure({});
    binding.reset();
    store.reset();
    Engine::Log::SetStderr(true);
  }

  void OpenStore() {
    store.emplace(folder.Path() / Engine::PreferencesStore::FileName);
    binding.emplace(*store);
  }
  // A new world with a new clock component, as at an app start.
  RdmTimeManager& StartApp() {
    world.reset();
    world.emplace();
    return Engine::GameObject::Create("RdmTimeManager").AddComponent<RdmTimeManager>();
  }
  void Frames(int count) { Testing::RunFrames(*world, count); }
  // Frames until the condition holds (false after a real-time guard, never a timing check).
  template <class Predicate>
  bool RunUntil(Predicate done) {
    return Testing::RunFramesUntil(*world, done);
  }
  // A time request is in flight.
  bool Asking() { return world->Service<RdmNS::RdmRoutines>().PendingRequests() > 0; }
  static std::size_t FailuresLogged() {
    std::size_t count = 0;
    for (const auto& entry : Engine::Log::Recent()) count += entry.text == "rdm: http request failed" ? 1 : 0;
    return count;
  }
  static std::size_t UnreadableAnswersLogged() {
    std::size_t count = 0;
    for (const auto& entry : Engine::Log::Recent()) {
      count += entry.text.find("numeric \"timestamp\"") != std::string::npos ? 1 : 0;
    }
    return count;
  }

  Testing::TempFolder folder{"reward-time"};
  std::optional<Engine::PreferencesStore> store;
  std::optional<Engine::Prefs::Binding> binding;
  TimeServer server;
  Clock::time_point device = DeviceStart;
  std::optional<Engine::World> world;
};

}  // namespace RewardTimeTests
