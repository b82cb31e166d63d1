// Registers the facade's components with the component registry: "RdmSdkAdvertisement" and the
// panel "ShowInterPanel" (with the panel field addToUIManager), so the game scene's JSON can
// place them. Call at start-up, before scenes load. Main thread only.
#pragma once

namespace Engine {
class ComponentRegistry;
}

namespace PlovexNS {

void RegisterAdsFacadeComponents(Engine::ComponentRegistry& registry);
void RegisterAdsFacadeComponents();  // into ComponentRegistry::Global()

}  // namespace PlovexNS
