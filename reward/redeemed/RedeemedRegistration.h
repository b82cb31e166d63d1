// Makes the redeemed list's component types known to scenes and templates by name:
// "MockRedeemedCustomerManager", "RedeemedListPanel" (field redeemedList and the panel's
// addToUIManager) and "RedeemedListColumnUI" (userIdText, amountText, dateText, shareText).
// Call at start-up, before the game scene loads. Main thread only.
#pragma once

namespace Engine {
class ComponentRegistry;
}

void RegisterRedeemedComponents(Engine::ComponentRegistry& registry);
