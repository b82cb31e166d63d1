/*
 * Brings up the SDK's parts in order and then ticks them. Awake settles which component is the
 * live one, Start asks for the configuration, and RunAfterGetConfig applies it, starts ads,
 * attribution and analytics, and sets hasInit, which opens Update. The static Log overloads
 * forward to the process-wide pipeline, so they work before any of this has happened.
 */
#include "sdk/ads/Plovex.h"

#include "platform/engine/GameObject.h"
#include "platform/log/Log.h"
#include "sdk/ads/MainThreadDispatcher.h"
#include "sdk/ads/PlovexAd.h"
#include "sdk/ads/PlovexAnalytics.h"
#include "sdk/ads/PlovexBase.h"
#include "sdk/ads/PlovexEvent.h"
#include "sdk/ads/PlovexHeartbeat.h"

namespace PlovexNS {
namespace {

struct Statics {
  Engine::Handle<Plovex> instance;
  std::optional<PlovexConfig> config;
};

// Built on the first call, so nothing depends on the order in which static objects of different
// source files are initialised.
Statics& PlovexState() {
  static Statics statics;
  return statics;
}

}  // namespace

Plovex* Plovex::instance() { return PlovexState().instance.Get(); }

const std::optional<PlovexConfig>& Plovex::config() { return PlovexState().config; }

void Plovex::Log(const std::string& eventName) { Log(PlovexLogItem(eventName)); }

void Plovex::Log(const std::string& eventName, const PlovexParams& paramMap) { Log(PlovexLogItem(eventName, paramMap)); }

void Plovex::Log(PlovexLogItem logItem) { PlovexAnalytics::instance().AddLog(std::move(logItem)); }

void Plovex::SetAttributionInfoListener(AttributionInfoDelegate callback) {
  AttributionHelper::GetInstance().SetAttributionInfoListener(std::move(callback));
}

const std::optional<AttributionInfo>& Plovex::GetAttributionInfo() const {
  return AttributionHelper::GetInstance().GetAttributionInfo();
}

// Resets process-wide state only: the members of a component that still exists, such as hasInit,
// are not touched.
void Plovex::ResetForNewRun() {
  PlovexState() = Statics{};
  PlovexAnalytics::ResetInstance();
  PlovexAd::SetInstance(nullptr);
  AttributionHelper::ResetInstance();
  PlovexHeartbeat::instance() = PlovexHeartbeat{};
}

void Plovex::Awake() {
  // Only a different live component makes this object go. The early return leaves the stored
  // handle on the first one.
  if (Plovex* live = instance(); live != nullptr && live != this) {
    Engine::GameObject::DestroyImmediate(GetGameObject().Self());
    return;
  }
  Engine::GameObject::KeepAcrossLoads(GetGameObject().Self());
  PlovexState().instance = Engine::Handle<Plovex>(this);
  if (!MainThreadDispatcher::Exists()) GetGameObject().AddComponent<MainThreadDispatcher>();
}

void Plovex::Start() {
  // The configuration may arrive after this component is gone, so the callback resolves a handle
  // at that moment instead of capturing `this`.
  Engine::Handle<Plovex> self(this);
  PlovexConfig::GetConfig(Self(), [self](const std::optional<PlovexConfig>& config) {
    if (Plovex* live = self.Get()) live->RunAfterGetConfig(config);
  });
}

void Plovex::RunAfterGetConfig(const std::optional<PlovexConfig>& loaded) {
  // Stored even when absent. The return below then leaves hasInit false, so Update keeps leaving
  // at once.
  PlovexState().config = loaded;
  if (!loaded) {
    Engine::Log::Info("Plovex fail to get any config from file or code");
    return;
  }
  const PlovexConfig& cfg = *loaded;
  // Comes first so that the PlovexBase::Log calls that follow already obey the configured switch.
  PlovexBase::SetDebug(cfg.debug);
  PlovexAnalytics& analytics = PlovexAnalytics::instance();
  if (cfg.chn) {
    Engine::Log::Info("set to upload log to chn");
    analytics.SetChn();
  }
  AdapterInterface& ad = PlovexAd::instance();
  AttributionHelper& attribution = AttributionHelper::GetInstance();
  Engine::Log::Info(std::string("init sdk with ") + SDK_VERSION + " " + attribution.getAttrVersion() + " " +
                    ad.GetMediationType() + " " + ad.GetMediationVersion());
  PlovexBase::Log(std::string("init sdk with ") + SDK_VERSION + cfg.toString());
  ad.Init(cfg);
  // Attribution starts before the device facts are built, because they take their device id from
  // it.
  attribution.Init(Self(), cfg);
  staticInfo.emplace(cfg.gameName, attribution.GetAttributionDeviceId());
  analytics.SetStaticInfo(*staticInfo);
  Log(PlovexEvent::GAME_START, PlovexParams{{"model", staticInfo->model},
                                            {"band", staticInfo->band},
                                            {"version", SDK_VERSION},
                                            {"debug", cfg.debug ? "True" : "False"},
                                            {"attr_name", attribution.getAttrName()},
                                            {"attr_version", attribution.getAttrVersion()},
                                            {"ad_mediation_type", ad.GetMediationType()},
                                            {"ad_mediation_version", ad.GetMediationVersion()},
                                            {"channel", cfg.ryChannel},
                                            {"adtag", cfg.adtag.value_or("")}});
  if (analytics.PostUrl().empty()) {
    Engine::Log::Warning("analytics: no log service address is set; records stay queued (up to 1000)");
  }
  PlovexHeartbeat::instance().StartToSend(Self());
  hasInit = true;
}

void Plovex::Update() {
  if (!hasInit) return;
  PlovexAnalytics::instance().UpdateSend(Self());
  PlovexAd::instance().Update();
  AttributionHelper::GetInstance().update();
}

void Plovex::OnDestroy() {
  // The comparison keeps a discarded duplicate from clearing the handle of the live component.
  if (PlovexState().instance.Get() == this) PlovexState().instance = {};
}

}  // namespace PlovexNS
