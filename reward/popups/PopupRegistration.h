// Makes the reward popups' component types known to scenes and templates by name:
// "RdmCollectRewardPanel" (with the panel field addToUIManager). Call at start-up, before the
// game scene loads. Main thread only.
#pragma once

namespace Engine {
class ComponentRegistry;
}

void RegisterPopupComponents(Engine::ComponentRegistry& registry);
