// A world with the redeem module against a server on loopback: the stand-in redeem service or
// a scripted server of the test's own. The preferences store is in memory (it survives a
// "restart", which is a new world and a new component), the data folder a fresh temporary one.
// Frames advance scaled time by 0.1 s, so the module's 10-second pauses pass quickly.
#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/log/Log.h"
#include "sdk/redeem/RdmApi.h"
#include "sdk/redeem/RdmBase.h"
#include "sdk/redeem/RdmSdk.h"
#include "sdk/redeem/RdmStore.h"
#include "services/redeem/RedeemService.h"
#include "tests/sdk/redeem/MemoryPrefs.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace RdmNS::Testing {

struct RecordingSink : RdmAnalyticsSink {
  void Log(const std::string& eventName, const RdmLogParams& param) override { events.emplace_back(eventName, param); }
  std::vector<std::pair<std::string, RdmLogParams>> events;
  const RdmLogParams* Find(const std::string& name) const {
    for (const auto& [event, param] : events) {
      if (event == name) return &param;
    }
    return nullptr;
  }
};

inline std::size_t CountLines(const std::string& text) {
  std::size_t count = 0;
  for (const auto& entry : Engine::Log::Recent()) count += entry.text.find(text) != std::string::npos ? 1 : 0;
  return count;
}

// The address of a port nothing listens on: bound once and closed again.
std::string ClosedPortUrl();

class RdmSdkFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The stand-in with the checkout's data and these options over the defaults (ends the app).
  Services::RedeemService& StartService(Services::RedeemServiceOptions options = {}, double requestTimeoutSeconds = 2);
  void Configure(const std::string& url, double requestTimeoutSeconds = 2);
  // A new world and a new RdmSdk component, as at an app start (the old world ends first).
  RdmSdk& StartApp();
  // Ends the world; call it before a server of the test's own stops, so no idle connection
  // keeps the server waiting.
  void EndApp();

  // Runs frames until the condition holds (false after a real-time guard, never a timing check).
  template <class Predicate>
  bool RunUntil(Predicate done, std::chrono::seconds limit = std::chrono::seconds(30)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      _world->RunFrame(0.1f);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  // Init with recording callbacks, then frames until the module opened or closed.
  void InitAndWait(InitInfo info = DefaultInfo());
  static InitInfo DefaultInfo();
  std::filesystem::path CachePath() const { return _dataFolder / RdmConfigManager::fileName; }

  std::shared_ptr<MemoryPrefs> _prefs = std::make_shared<MemoryPrefs>();
  std::shared_ptr<RecordingSink> _sink = std::make_shared<RecordingSink>();
  std::filesystem::path _dataFolder;
  std::unique_ptr<Services::RedeemService> _service;
  std::optional<Engine::World> _world;
  int _successCalls = 0;
  std::vector<std::string> _failMessages;
  std::optional<RdmConfig> _openedWith;
};

}  // namespace RdmNS::Testing
