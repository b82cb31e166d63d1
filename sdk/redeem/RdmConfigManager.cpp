#include "sdk/redeem/RdmConfigManager.h"

#include "platform/engine/World.h"
#include "sdk/json/Json.h"
#include "sdk/redeem/RdmBase.h"
#include "sdk/redeem/RdmRoutines.h"
#include "sdk/redeem/RdmSdk.h"

namespace RdmNS {

RdmConfigManager::RdmConfigManager(Engine::Handle<Engine::Component> host, LoadConfigFinish loadConfigFinish,
                                   InitInfo initInfo)
    : _host(host), _loadConfigFinish(std::move(loadConfigFinish)), _initInfo(std::move(initInfo)) {}

void RdmConfigManager::LoadConfig() {
  JsonObject request;
  request.Set("gameId", _initInfo.gameId);
  request.Set("system", _initInfo.system);
  request.Set("packageName", _initInfo.packageName);
  request.Set("deviceId", _initInfo.deviceId);
  request.Set("idfa", _initInfo.idfa);
  request.Set("channel", _initInfo.channel);
  const std::string json = Json::Serialize(request);
  RdmBase::Log("read to send " + RdmSdk::RULE_URL() + " " + json);
  RdmBase::HttpPostJson(
      _host, RdmSdk::RULE_URL(), json, RdmSdk::AES_SECRET(),
      [this](const std::optional<std::string>& result) { LoadHttpSuccess(result); },
      [this](std::int64_t code, const std::string& errorMsg) { LoadHttpFail(code, errorMsg); });
}

void RdmConfigManager::LoadHttpSuccess(const std::optional<std::string>& result) {
  auto config = RdmConfig::Parse(result);
  if (!config) {
    LoadFromFile();
    return;
  }
  RdmBase::Log(std::string("save config to file ") + fileName);
  RdmBase::SaveFile(fileName, *result);
  Finish(std::move(config));
}

void RdmConfigManager::LoadHttpFail(std::int64_t code, const std::string& errorMsg) {
  RdmBase::Log("load http config error" + std::to_string(code) + " " + errorMsg);
  LoadFromFile();
}

void RdmConfigManager::LoadFromFile() {
  RdmBase::Log(std::string("load config from file ") + fileName);
  const auto text = RdmBase::LoadFile(fileName);
  if (!text) {
    RdmBase::Log("load from file error");
    LoadFailAndTryAgain();
    return;
  }
  auto config = RdmConfig::Parse(text);
  if (!config) {
    RdmBase::Log("parse file error");
    LoadFailAndTryAgain();
    return;
  }
  RdmBase::Log("load from file success");
  Finish(std::move(config));
}

void RdmConfigManager::LoadFailAndTryAgain() {
  --_tryTimes;
  RdmBase::Log("wait " + std::to_string(_waitSeconds) + " seconds and try again. try times " +
               std::to_string(_tryTimes));
  if (_tryTimes >= 1) {
    Engine::World::Current().Service<RdmRoutines>().WaitAndRun(_host, _waitSeconds, [this] { LoadConfig(); });
    return;
  }
  RdmBase::Log("load config fail with try all times");
  Finish(std::nullopt);
}

void RdmConfigManager::Finish(std::optional<RdmConfig> config) {
  if (_finished) return;
  _finished = true;
  if (_loadConfigFinish) _loadConfigFinish(std::move(config));
}

}  // namespace RdmNS
