/*
 * Each entry pairs a type name with the component type to create for it; the overload without a
 * parameter passes the process-wide registry on, so both register the same set.
 */
#include "sdk/ads/facade/AdsFacadeRegistration.h"

#include "platform/engine/ComponentRegistry.h"
#include "sdk/ads/facade/RdmSdkAdvertisement.h"
#include "sdk/ads/facade/ShowInterPanel.h"
#include "ui/panels/PanelRegistration.h"

namespace PlovexNS {

void RegisterAdsFacadeComponents(Engine::ComponentRegistry& registry) {
  registry.Register<RdmSdkAdvertisement>("RdmSdkAdvertisement");
  Nubo::RegisterPanelType<ShowInterPanel>(registry, "ShowInterPanel");
}

void RegisterAdsFacadeComponents() { RegisterAdsFacadeComponents(Engine::ComponentRegistry::Global()); }

}  // namespace PlovexNS
