// Makes the flying reward's component types known to scenes and templates by name:
// "FlyRewardManager" (field dataList, see ChooseFourRewardDataField.h), "RdmFlyPanel" and
// "ChooseFourRewardPanel" (panel field addToUIManager; the latter also btnUis, a list of card
// references) and "ChooseFourRewardBtnUI" (fields lockContent, rewardContent, lockImage,
// rewardItemImage, rewardValue, btn). Call at start-up, before the game scene loads. Main
// thread only.
#pragma once

namespace Engine {
class ComponentRegistry;
}

void RegisterFlyComponents(Engine::ComponentRegistry& registry);
