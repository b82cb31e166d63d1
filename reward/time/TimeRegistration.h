// Makes the reward clock's component known to scenes by type name ("RdmTimeManager").
#pragma once

namespace Engine {
class ComponentRegistry;
}

void RegisterTimeComponents(Engine::ComponentRegistry& registry);
