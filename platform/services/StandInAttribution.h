// The attribution stand-in: after Start() it reports one conversion result once a delay of
// unscaled game time has passed (setting "attribution.delay"): organic by default, non-organic
// with the network, campaign and ad group of "attribution.network", ".campaign", ".adgroup" when
// a network is set. Its install identifier is given at construction (the device facts keep it).
// Delivery runs on a one-shot timer of the current world, so on the main thread; a world that
// ends first drops it. Main thread only.
#pragma once

#include "platform/services/AttributionService.h"

#include <optional>
#include <string>

namespace Engine {
class Settings;
}

namespace Engine::Services {

struct StandInAttributionOptions {
  double delaySeconds = 2.0;
  // Empty: organic.
  std::string network;
  std::string campaign;
  std::string adgroup;

  static void Register(Settings& settings);
  static StandInAttributionOptions FromSettings(const Settings& settings);
  // The conversion result text these options give.
  std::string ConversionText() const;
};

class StandInAttribution : public AttributionService {
 public:
  StandInAttribution(std::string installId, StandInAttributionOptions options = {});

  void SetDebugLog(bool on) override { _debug = on; }
  // A desktop has no Android identifier to collect.
  void SetCollectAndroidId(bool) override {}
  void SetUploadHandler(std::function<void(int statusCode)> handler) override { _uploadHandler = std::move(handler); }
  void Init(const std::optional<std::string>& devKey, const std::string& appId, ConversionListener listener) override;
  void Start() override;
  std::string InstallId() const override { return _installId; }

  const std::optional<std::string>& DevKey() const { return _devKey; }

 private:
  std::string _installId;
  StandInAttributionOptions _options;
  ConversionListener _listener;
  std::function<void(int)> _uploadHandler;
  std::optional<std::string> _devKey;
  bool _debug = false;
  bool _started = false;
};

}  // namespace Engine::Services
