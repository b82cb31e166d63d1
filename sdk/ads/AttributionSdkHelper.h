// The attribution layer over the platform's attribution service
// (Engine::Services::PlatformServices::Attribution()): starts it with the configured developer
// key and a listener component on the host's "InternalObject" child. Its name and version texts
// are the settings "attribution.name" and "attribution.version" (SetNames). Main thread only.
#pragma once

#include "sdk/ads/AttributionHelper.h"

namespace PlovexNS {

class AttributionSdkHelper : public AttributionHelper {
 public:
  static constexpr const char* DefaultName = "standin-attr";
  static constexpr const char* DefaultVersion = "attr-v1.0";

  // The texts reported by every helper made from now on.
  static void SetNames(std::string name, std::string version);

  AttributionSdkHelper();
  std::string getAttrName() const override { return _name; }
  std::string getAttrVersion() const override { return _version; }
  void InnerInit(Engine::Handle<Engine::Component> host, const PlovexConfig& config) override;
  std::string GetAttributionDeviceId() const override;

 private:
  std::string _name;
  std::string _version;
};

}  // namespace PlovexNS
