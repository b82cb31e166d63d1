// Makes the reward layer's components known to scenes by type name ("RdmSdkManager").
#pragma once

namespace Engine {
class ComponentRegistry;
}

void RegisterRewardComponents(Engine::ComponentRegistry& registry);
void RegisterRewardComponents();
