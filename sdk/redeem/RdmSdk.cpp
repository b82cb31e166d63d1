/*
 * Drives the module from start to open or closed. Awake makes the component the single instance
 * and creates the callback and achievement managers; Init stores the game's callbacks and starts
 * the configuration load, whose result arrives in LoadConfigFinish. From there the module either
 * builds its pop rules and opens, or goes through Close. Settings, analytics sink and environment
 * are process-wide and outlast the component, while status and managers belong to it.
 */
#include "sdk/redeem/RdmSdk.h"

#include "platform/engine/GameObject.h"
#include "platform/log/Log.h"
#include "sdk/json/Json.h"
#include "sdk/redeem/ConfigParser.h"
#include "sdk/redeem/RdmBase.h"
#include "sdk/redeem/RdmStore.h"

namespace RdmNS {
namespace {

// Kept apart from the component so that settings, sink and environment can be set before one
// exists.
struct SdkStatics {
  RdmSettings settings;
  std::shared_ptr<RdmAnalyticsSink> analytics;
  std::shared_ptr<const RdmEnvironment> environment;
  Engine::Handle<RdmSdk> instance;
};

SdkStatics& Statics() {
  static SdkStatics statics;
  return statics;
}

}  // namespace

const char* ToString(RdmStatus status) {
  switch (status) {
    case RdmStatus::NOT_INIT: return "NOT_INIT";
    case RdmStatus::INITING: return "INITING";
    case RdmStatus::RDM_OPEN: return "RDM_OPEN";
    case RdmStatus::RDM_CLOSE: return "RDM_CLOSE";
  }
  return "NOT_INIT";
}

void RdmSdk::Configure(RdmSettings settings) {
  if (settings.IsInsecureRemote()) {
    Engine::Log::Warning("redeem: the service address " + settings.serverUrl +
                         " is plain http and not loopback; configurations and cash-outs cross the network without TLS");
  }
  if (settings.UsesExampleKeyRemotely()) {
    Engine::Log::Error("redeem: THE REDEEM KEY IS THE PUBLIC EXAMPLE KEY while the service address " +
                       settings.serverUrl +
                       " is not loopback: configurations and cash-outs can be read by anyone; set redeem.key to the "
                       "service's own key");
  }
  Statics().settings = std::move(settings);
}

const RdmSettings& RdmSdk::Settings() { return Statics().settings; }

void RdmSdk::SetAnalyticsSink(std::shared_ptr<RdmAnalyticsSink> sink) { Statics().analytics = std::move(sink); }

void RdmSdk::SetEnvironment(std::shared_ptr<const RdmEnvironment> environment) {
  Statics().environment = std::move(environment);
}

RdmSdk* RdmSdk::GetInstance() { return Statics().instance.Get(); }

RdmStatus RdmSdk::GetRdmStatus() {
  const RdmSdk* sdk = GetInstance();
  return sdk != nullptr ? sdk->_rdmStatus : RdmStatus::NOT_INIT;
}

void RdmSdk::Awake() {
  if (RdmSdk* existing = GetInstance(); existing != nullptr && existing != this) {
    RdmBase::Log("rdm:object exists!");
    // The duplicate leaves before touching the instance or creating managers, so the first
    // component's state stays as it was.
    Engine::GameObject::DestroyImmediate(&GetGameObject());
    return;
  }
  Engine::GameObject::KeepAcrossLoads(&GetGameObject());
  Statics().instance = Engine::Handle<RdmSdk>(this);
  rdmCallbackManager = std::make_unique<RdmCallbackManager>(*this);
  achievementManager = std::make_unique<RdmAchievementManager>(Self());
}

void RdmSdk::OnDestroy() {
  // A duplicate destroyed in Awake also gets here; the comparison keeps it from clearing the
  // handle of the live instance.
  if (Statics().instance.Get() == this) Statics().instance.Reset();
}

void RdmSdk::Init(const InitInfo& initInfo, OpenRdmSuccess success, OpenRdmFail fail) {
  RdmSdk* sdk = GetInstance();
  if (sdk == nullptr) {
    Engine::Log::Error("redeem: Init called before the RdmSdk component exists");
    return;
  }
  // Replaced on every call, even when InnerInit then returns early, so a second Init during the
  // load redirects the outcome to the new callbacks without starting another load.
  sdk->openRdmSuccess = std::move(success);
  sdk->openRdmFail = std::move(fail);
  sdk->InnerInit(initInfo);
}

void RdmSdk::InnerInit(const InitInfo& info) {
  // The flag is never reset, so a component that has closed does not load again.
  if (hasInit) return;
  initInfo = info;
  RdmBase::Log("rdm:init the sdk object!");
  hasInit = true;
  _rdmStatus = RdmStatus::INITING;
  if (Settings().serverUrl.empty()) {
    // Open on a cached configuration, every request would go to an empty address.
    Engine::Log::Error("redeem: no service address is configured (RdmSdk::Configure before the component is made): "
                       "the module stays closed");
    // The fail callback runs here, before Init has returned to the game.
    Close("no service address");
    return;
  }
  _configManager = std::make_unique<RdmConfigManager>(
      Self(), [this](std::optional<RdmConfig> config) { LoadConfigFinish(std::move(config)); }, initInfo);
  _configManager->LoadConfig();
}

void RdmSdk::Close(const std::string& message) {
  _rdmStatus = RdmStatus::RDM_CLOSE;
  // Calls a copy, because the callback may call Init again, which overwrites openRdmFail while it
  // would still be running. The status is set first, so the callback already sees RDM_CLOSE.
  if (const auto fail = openRdmFail) fail(message);
}

void RdmSdk::LoadConfigFinish(std::optional<RdmConfig> config) {
  if (!config) {
    Close("did not pass the rule");
    return;
  }
  rdmConfig = std::move(config);
  // Sent for a refusal as well, with is_open "False"; only a load that brought no configuration
  // skips it.
  UploadLog("rdm_open", {{"rdm_sdk_version", RDM_SDK_VERSION},
                         {"is_open", rdmConfig->isSuccess ? "True" : "False"},
                         {"open_times", std::to_string(achievementManager->GetOpenTimes())}});
  if (!rdmConfig->isSuccess) {
    Close("did not pass the rule");
    return;
  }
  try {
    // Must succeed before the status changes: a RdmRuleError leaves through Close, so the game
    // never sees RDM_OPEN without a pop manager.
    OpenRdm();
  } catch (const RdmRuleError& error) {
    // A rule that cannot be built keeps the module closed, and the game hears why.
    Engine::Log::Error(std::string("redeem: the configuration's rules cannot be built: ") + error.what());
    Close(std::string("rules cannot be built: ") + error.what());
    return;
  }
  _rdmStatus = RdmStatus::RDM_OPEN;
  if (const auto success = openRdmSuccess) success(*rdmConfig);
  // A cash-out whose answer was lost asks again under its key, so its outcome becomes known.
  rdmCallbackManager->RetryPending();

  JsonObject archieves;
  // Read after the success callback and the retries, so the snapshot includes what they have
  // stored by then.
  for (const auto& [key, value] : RdmStore::GetAll()) archieves.Set(key, value);
  UploadLog("rdm_status", {{"archieves", Json::Serialize(archieves)}});
}

void RdmSdk::OpenRdm() {
  auto environment = Statics().environment ? Statics().environment : RdmEnvironment::Default();
  // Needs rdmConfig and achievementManager to be set. The pop manager keeps using the achievement
  // manager as its cash source; being declared after it, it is destroyed first.
  rdmPopManager = std::make_unique<RdmPopManager>(*rdmConfig, *achievementManager, std::move(environment));
}

void RdmSdk::UploadLog(const std::string& eventName, const RdmLogParams& param) {
  // Without a sink the event is dropped.
  if (const auto& sink = Statics().analytics) sink->Log(eventName, param);
}

}  // namespace RdmNS
