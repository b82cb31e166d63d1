// The attribution layer: turns the attribution service's first conversion result into an
// AttributionInfo, hands it once per process to the game's callback (at the result, or at
// installation when the result came first) and logs "attr_on" then. A later result replaces
// the record but calls nothing. Main thread only.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/services/AttributionService.h"
#include "sdk/ads/AttributionInfo.h"
#include "sdk/ads/PlovexConfig.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace PlovexNS {

using AttributionInfoDelegate = std::function<void(const AttributionInfo& info)>;

class AttributionHelper {
 public:
  virtual ~AttributionHelper() = default;

  // The helper in use (AttributionFactory::Build()).
  static AttributionHelper& GetInstance();
  // A fresh helper in place of the old one, for a new run inside one process (tests).
  static void ResetInstance();

  virtual std::string getAttrName() const = 0;
  virtual std::string getAttrVersion() const = 0;
  virtual void update() {}
  virtual void InnerInit(Engine::Handle<Engine::Component> host, const PlovexConfig& config) = 0;
  virtual std::string GetAttributionDeviceId() const = 0;

  void Init(Engine::Handle<Engine::Component> host, const PlovexConfig& config) { InnerInit(host, config); }
  // Replaces an earlier callback; runs CallOnce at once when the record is known.
  void SetAttributionInfoListener(AttributionInfoDelegate callback);
  const std::optional<AttributionInfo>& GetAttributionInfo() const { return info; }
  // A conversion result's members.
  void Callback(const Engine::Services::ConversionData& map);

 protected:
  void CallOnce();

  std::optional<AttributionInfo> info;
  AttributionInfoDelegate attributionInfoDelegate;
  bool hasCall = false;
};

class AttributionFactory {
 public:
  static std::unique_ptr<AttributionHelper> Build();
};

}  // namespace PlovexNS
