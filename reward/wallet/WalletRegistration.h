// Makes the wallet screens' component types known to scenes and templates by name (panels with
// the panel field addToUIManager): "RdmEntryCenterPanel" (entryButtons: rectangle refs),
// "RdmWalletDetailPanel" (redeemCardTemplate), "RedeemCardDetailPanel" (taskProgressUiTemplate,
// greyMaterial), "RedeemCardUI" (its ten widget refs, greyMaterial), "CardSubTaskProgressUI"
// (desText, progressPercentText, progressFill) and "RdmWalletEntryBtn" (currencyName by name or
// number). Call at start-up, before the game scene loads. Main thread only.
#pragma once

namespace Engine {
class ComponentRegistry;
}

void RegisterWalletComponents(Engine::ComponentRegistry& registry);
