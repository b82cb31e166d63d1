// Loads the remote configuration once per start: a request to the service, else the cached copy
// ("rdm_config.dat" in the persistent data folder), else up to three attempts with 10-second
// pauses on scaled game time; reports exactly once through its finish callback, with the
// configuration or with nothing. Every answer that parses (a refusal too) replaces the cache.
// Main thread only; the host component runs the requests and pauses.
#pragma once

#include "sdk/redeem/InitInfo.h"
#include "sdk/redeem/RdmConfig.h"

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace RdmNS {

class RdmConfigManager {
 public:
  using LoadConfigFinish = std::function<void(std::optional<RdmConfig>)>;

  static constexpr const char* fileName = "rdm_config.dat";

  RdmConfigManager(Engine::Handle<Engine::Component> host, LoadConfigFinish loadConfigFinish, InitInfo initInfo);

  void Init() { LoadConfig(); }
  void LoadConfig();

  std::int32_t TryTimes() const { return _tryTimes; }

 private:
  void LoadHttpSuccess(const std::optional<std::string>& result);
  void LoadHttpFail(std::int64_t code, const std::string& errorMsg);
  void LoadFromFile();
  void LoadFailAndTryAgain();
  void Finish(std::optional<RdmConfig> config);

  Engine::Handle<Engine::Component> _host;
  LoadConfigFinish _loadConfigFinish;
  InitInfo _initInfo;
  std::int32_t _tryTimes = 3;
  std::int32_t _waitSeconds = 10;
  bool _finished = false;
};

}  // namespace RdmNS
