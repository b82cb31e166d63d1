/*
 * Fetches the configuration over HTTP and falls back to the last text saved on disk. A readable
 * answer is saved and handed to Finish; a failed request or unreadable answer goes to
 * LoadFromFile, and only when that fails too does LoadFailAndTryAgain schedule another LoadConfig.
 * The cached copy thus wins over a retry, and both paths use the same RdmConfig::Parse. Each way
 * out ends in Finish, which lets one result through.
 */
#include "sdk/redeem/RdmConfigManager.h"

#include "platform/engine/World.h"
#include "platform/log/Log.h"
#include "sdk/json/Json.h"
#include "sdk/redeem/RdmBase.h"
#include "sdk/redeem/RdmRoutines.h"
#include "sdk/redeem/RdmSdk.h"

namespace RdmNS {

RdmConfigManager::RdmConfigManager(Engine::Handle<Engine::Component> host, LoadConfigFinish loadConfigFinish,
                                   InitInfo initInfo)
    : _host(host), _loadConfigFinish(std::move(loadConfigFinish)), _initInfo(std::move(initInfo)) {}

void RdmConfigManager::LoadConfig() {
  // Both texts come from one builder, so the logged request keeps the shape of the sent one and
  // differs only in the two identifiers.
  const auto request = [this](const std::string& deviceId, const std::string& idfa) {
    JsonObject body;
    body.Set("gameId", _initInfo.gameId);
    body.Set("system", _initInfo.system);
    body.Set("packageName", _initInfo.packageName);
    body.Set("deviceId", deviceId);
    body.Set("idfa", idfa);
    body.Set("channel", _initInfo.channel);
    return Json::Serialize(body);
  };
  const std::string json = request(_initInfo.deviceId, _initInfo.idfa);
  // The log shows the request's form, not the device's identifiers.
  RdmBase::Log("read to send " + RdmSdk::RULE_URL() + " " +
               request(Engine::Log::MaskId(_initInfo.deviceId), Engine::Log::MaskId(_initInfo.idfa)));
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
  // The raw text is stored, not the model, so LoadFromFile can parse it the same way. Reading
  // *result relies on Parse returning nullopt for an absent text.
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
  // Counts down from 3: the first failure leaves 2 and waits, the second leaves 1 and waits, the
  // third leaves 0 and reports nothing. That makes three requests and two pauses.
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
  // Set before the callback runs, so a call that comes back in here during it is ignored.
  _finished = true;
  if (_loadConfigFinish) _loadConfigFinish(std::move(config));
}

}  // namespace RdmNS
