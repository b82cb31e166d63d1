// Makes the prize screens known to scenes and templates by type name: the panels
// "PrizeCenterPanel", "PrizeLuckyDrawPanel", "PrizeCenter2LuckyDrawPanel", "CollectPrizePanel",
// "PrizeCenter2Panel", "PrizeCenter2AchievementPanel", "GiftDetailPanel" (each with the panel
// field addToUIManager), the items "PrizeProgressUI", "PrizePuzzlePopUI", "LuckyDrawItemUI",
// "PrizeMode2LuckyDrawItemUI", "PrizeCenter2LongTaskUI", "GiftDetailConditionUI", and
// "UIJumpTween" and "PrizePuzzleCountLabel"; and gives the entry strip the prize center's mode
// (PrizeEntry::ConnectModeSource). Call at start-up, before the game scene loads. Main thread only.
#pragma once

namespace Engine {
class ComponentRegistry;
}

void RegisterPrizeScreenComponents(Engine::ComponentRegistry& registry);
