// Makes the prize center's model known to scenes by type name ("PrizeCenterManager", whose
// "prizeConfigs" are prize objects or references to prize data assets, see PrizeConfigFields.h).
#pragma once

namespace Engine {
class ComponentRegistry;
}

void RegisterPrizeComponents(Engine::ComponentRegistry& registry);
