/*
 * Starts the platform's attribution service and routes its reports into the scene. InnerInit finds
 * or makes a child object of the host, puts the listener component on it, configures the service
 * and then starts it. Reports reach the listener through a handle, and a successful conversion
 * goes on from there to the helper in use. The name and version texts sit in one process-wide
 * record that the constructor copies, so SetNames changes helpers built later and leaves existing
 * ones alone.
 */
#include "sdk/ads/AttributionSdkHelper.h"

#include "platform/engine/GameObject.h"
#include "platform/log/Log.h"
#include "platform/services/PlatformServices.h"
#include "sdk/ads/AttributionSdkListener.h"
#include "sdk/ads/PlovexBase.h"

namespace PlovexNS {
namespace {

struct Names {
  std::string name = AttributionSdkHelper::DefaultName;
  std::string version = AttributionSdkHelper::DefaultVersion;
};

// A function-local static is made at first use, so the record exists whenever the first caller
// comes.
Names& CurrentNames() {
  static Names names;
  return names;
}

}  // namespace

void AttributionSdkHelper::SetNames(std::string name, std::string version) {
  CurrentNames() = Names{std::move(name), std::move(version)};
}

AttributionSdkHelper::AttributionSdkHelper() : _name(CurrentNames().name), _version(CurrentNames().version) {}

std::string AttributionSdkHelper::GetAttributionDeviceId() const {
  return Engine::Services::PlatformServices::Attribution()->InstallId();
}

void AttributionSdkHelper::InnerInit(Engine::Handle<Engine::Component> host, const PlovexConfig& config) {
  // A missing key is reported but does not stop the start; Init below gets the key as configured.
  if (!config.attributionKey || config.attributionKey->empty()) {
    Engine::Log::Error("attribution: no attribution key is set (androidAttributionKey); starting without one");
  }
  Engine::Component* hostComponent = host.Get();
  if (hostComponent == nullptr) return;
  Engine::GameObject& hostObject = hostComponent->GetGameObject();
  Engine::GameObject* internal = hostObject.FindChild("InternalObject");
  if (internal != nullptr) {
    Engine::Log::Info("find InternalObject auto");
  } else {
    internal = &Engine::GameObject::Create("InternalObject", &hostObject);
    Engine::Log::Info("add InternalObject auto");
  }
  // A handle, not a raw pointer: the service keeps the callbacks and may report after the scene
  // object is gone. Get() then gives null and the report is dropped.
  Engine::Handle<AttributionSdkListener> listener(&internal->AddComponent<AttributionSdkListener>());

  const auto service = Engine::Services::PlatformServices::Attribution();
  service->SetDebugLog(config.debug);
  service->SetCollectAndroidId(true);
  service->SetUploadHandler([](int statusCode) {
    PlovexBase::Log("attribution event upload status " + std::to_string(statusCode));
  });
  Engine::Services::ConversionListener forward;
  forward.onConversionDataSuccess = [listener](const std::string& data) {
    if (auto* live = listener.Get()) live->onConversionDataSuccess(data);
  };
  forward.onConversionDataFail = [listener](const std::string& error) {
    if (auto* live = listener.Get()) live->onConversionDataFail(error);
  };
  forward.onAppOpenAttribution = [listener](const std::string& data) {
    if (auto* live = listener.Get()) live->onAppOpenAttribution(data);
  };
  forward.onAppOpenAttributionFailure = [listener](const std::string& error) {
    if (auto* live = listener.Get()) live->onAppOpenAttributionFailure(error);
  };
  // Settings and callbacks go in before Start, so even an immediate result finds its listener.
  service->Init(config.attributionKey, "", std::move(forward));
  service->Start();
}

}  // namespace PlovexNS
