// Makes the card and account managers known to scenes by type name: "RdmRedeemCardConfigManager"
// (field "rdmRedeemCardConfigs" as CardConfigFields reads it) and "RdmRedeemManager" (no fields).
#pragma once

namespace Engine {
class ComponentRegistry;
}

void RegisterCardComponents(Engine::ComponentRegistry& registry);
