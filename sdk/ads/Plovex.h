// The ads module's component (one per process, kept across scene loads; a second one destroys
// its object at once). Before its first frame it reads "PlovexConfig.json"; with a configuration
// it sets the debug switch, starts the ad interface and the attribution layer, gathers the
// device facts, queues "game_start" and starts the heartbeat, then drives the analytics pipeline
// every frame. Without one it stays idle for the process. It also carries the main-thread
// dispatcher the ad callbacks need. Log() may be called from any thread, before start-up too;
// everything else is main thread only.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "sdk/ads/AttributionHelper.h"
#include "sdk/ads/PlovexConfig.h"
#include "sdk/ads/PlovexLogItem.h"
#include "sdk/ads/StaticInfo.h"

#include <optional>
#include <string>

namespace PlovexNS {

class Plovex : public Engine::Component {
 public:
  static constexpr const char* SDK_VERSION = "v0.3.2";

  static Plovex* instance();
  // The configuration in use (absent until read, or when it could not be).
  static const std::optional<PlovexConfig>& config();

  static void Log(const std::string& eventName);
  static void Log(const std::string& eventName, const PlovexParams& paramMap);
  static void Log(PlovexLogItem logItem);

  void SetAttributionInfoListener(AttributionInfoDelegate callback);
  const std::optional<AttributionInfo>& GetAttributionInfo() const;
  // Absent before start-up finished.
  const std::optional<StaticInfo>& GetStaticInfo() const { return staticInfo; }
  bool HasInit() const { return hasInit; }

  // Back to the state of a process start: no configuration, fresh pipeline, ad interface,
  // attribution layer and heartbeat (a new run inside one process: tests).
  static void ResetForNewRun();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void RunAfterGetConfig(const std::optional<PlovexConfig>& config);

  std::optional<StaticInfo> staticInfo;
  bool hasInit = false;
};

}  // namespace PlovexNS
