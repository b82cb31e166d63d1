// Makes the submission screens' component types known to scenes and templates by name, each with
// the panel field addToUIManager: "SubmitAccountInfoPanel" (backSprites, closeBtnSprites,
// titleIconSprites, submitSprites, inputBackSprites, inputSprites: lists of pictures;
// desTextColors: list of colours; accountInput, emailInput: input fields), "SubmitAddressInfoPanel",
// "SubmitResultPanel" (backSprites, iconSprites, okSprites; desTextColor, idTextColor),
// "RedeemCashNotEnoughPanel" and "RedeemRulesPanel". Call at start-up, before the game scene
// loads. Main thread only.
#pragma once

namespace Engine {
class ComponentRegistry;
}

void RegisterSubmitComponents(Engine::ComponentRegistry& registry);
