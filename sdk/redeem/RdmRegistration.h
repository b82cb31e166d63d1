// Registers the redeem module's component ("RdmSdk") with the component registry, so the start
// scene's JSON can place it. Call once at start-up, before scenes load. Main thread only.
#pragma once

namespace Engine {
class ComponentRegistry;
}

namespace RdmNS {

void RegisterRdmComponents(Engine::ComponentRegistry& registry);
void RegisterRdmComponents();  // into ComponentRegistry::Global()

}  // namespace RdmNS
