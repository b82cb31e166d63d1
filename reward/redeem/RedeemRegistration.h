// Makes the facade's components known to scenes by type name: "RdmSdkManager",
// "RdmReusePanelManager" and "RdmReUsePanelMark" (field "currencyName": the currency's name, or
// its number).
#pragma once

namespace Engine {
class ComponentRegistry;
}

void RegisterRedeemFacadeComponents(Engine::ComponentRegistry& registry);
