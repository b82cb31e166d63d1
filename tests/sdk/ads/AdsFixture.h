// A world with the ads module's stand-ins: the platform services in a fresh temporary folder
// (device facts, notifications), a fast ad network (loads end after 10 ms, shows after 50 ms
// unless the test closes them), the read-only data folder holding the test's PlovexConfig.json,
// and, when asked, the log-store stand-in on loopback with a records file. Frames advance scaled
// time by 0.1 s, and a frame waits until no HTTP transfer is under way, so game time never
// depends on how fast the loopback answers. Every static of the module is back to a process start before and after.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/log/Log.h"
#include "platform/services/StandInAdNetwork.h"
#include "platform/services/StandInAttribution.h"
#include "platform/services/StandInDeviceFacts.h"
#include "services/logstore/LogStoreService.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace PlovexNS::Testing {

// A component to host routines and per-frame work of a test.
class TestHost : public Engine::Component {
 public:
  std::function<void()> onUpdate;

 protected:
  void Update() override {
    if (onUpdate) onUpdate();
  }
};

inline std::size_t CountLines(const std::string& text) {
  std::size_t count = 0;
  for (const auto& entry : Engine::Log::Recent()) count += entry.text.find(text) != std::string::npos ? 1 : 0;
  return count;
}

class AdsFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  void WriteConfig(const std::string& text);
  static std::string DefaultConfig(bool debug = true);
  // The stand-in log store (records file in the temporary folder) as the analytics address.
  Services::LogStoreService& StartLogStore();
  // Records in the log store's file, in order.
  std::vector<nlohmann::ordered_json> StoredRecords() const;
  std::vector<std::string> StoredEvents() const;

  TestHost& Host();
  void RunFrames(int count, float delta = 0.1f);
  template <class Predicate>
  bool RunUntil(Predicate done, std::chrono::seconds limit = std::chrono::seconds(20)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      WaitForTransfers();
      _world->RunFrame(_frameDelta);
    }
    return true;
  }
  // Until the world's HTTP client has no transfer under way (bounded by a real-time guard).
  void WaitForTransfers();

  std::filesystem::path _folder;
  std::shared_ptr<Engine::Services::StandInAdNetwork> _ads;
  std::shared_ptr<Engine::Services::StandInDeviceFacts> _device;
  std::unique_ptr<Services::LogStoreService> _logStore;
  std::optional<Engine::World> _world;
  Engine::Handle<TestHost> _host;
  float _frameDelta = 0.1f;
};

}  // namespace PlovexNS::Testing
