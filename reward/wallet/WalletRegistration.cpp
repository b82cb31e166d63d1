/*
 * Binds the wallet's component classes and their scene-filled members to the string names that
 * scene data uses. Each Field call pairs such a name with a member pointer, so renaming a string
 * here without changing the data breaks the link, while renaming only the C++ member does not.
 */
#include "reward/wallet/WalletRegistration.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/ui/RegistryFields.h"
#include "reward/wallet/CardSubTaskProgressUI.h"
#include "reward/wallet/RdmEntryCenterPanel.h"
#include "reward/wallet/RdmWalletDetailPanel.h"
#include "reward/wallet/RdmWalletEntryBtn.h"
#include "reward/wallet/RedeemCardDetailPanel.h"
#include "reward/wallet/RedeemCardUI.h"
#include "ui/panels/PanelRegistration.h"

void RegisterWalletComponents(Engine::ComponentRegistry& registry) {
  // Panels go through RegisterPanelType instead of plain Register, which also gives them the
  // common panel field.
  Nubo::RegisterPanelType<RdmEntryCenterPanel>(registry, "RdmEntryCenterPanel")
      .Field("entryButtons", &RdmEntryCenterPanel::entryButtons);
  Nubo::RegisterPanelType<RdmWalletDetailPanel>(registry, "RdmWalletDetailPanel")
      .Field("redeemCardTemplate", &RdmWalletDetailPanel::redeemCardTemplate);
  Nubo::RegisterPanelType<RedeemCardDetailPanel>(registry, "RedeemCardDetailPanel")
      .Field("taskProgressUiTemplate", &RedeemCardDetailPanel::taskProgressUiTemplate)
      .Field("greyMaterial", &RedeemCardDetailPanel::greyMaterial);

  // RedeemCardUI checks each of these widget references before use, so a scene may leave some
  // unset. A new part needs both a member in the class and a Field line here.
  registry.Register<RedeemCardUI>("RedeemCardUI")
      .Field("cashText", &RedeemCardUI::cashText)
      .Field("button", &RedeemCardUI::button)
      .Field("buttonText", &RedeemCardUI::buttonText)
      .Field("redeemBtnBack", &RedeemCardUI::redeemBtnBack)
      .Field("orderDeliveryTaskContent", &RedeemCardUI::orderDeliveryTaskContent)
      .Field("successRedeemText", &RedeemCardUI::successRedeemText)
      .Field("orderDeliveryTimeText", &RedeemCardUI::orderDeliveryTimeText)
      .Field("taskProgressFillImage", &RedeemCardUI::taskProgressFillImage)
      .Field("orderDeliveryDesText", &RedeemCardUI::orderDeliveryDesText)
      .Field("progressFillText", &RedeemCardUI::progressFillText)
      .Field("greyMaterial", &RedeemCardUI::greyMaterial);

  registry.Register<CardSubTaskProgressUI>("CardSubTaskProgressUI")
      .Field("desText", &CardSubTaskProgressUI::desText)
      .Field("progressPercentText", &CardSubTaskProgressUI::progressPercentText)
      .Field("progressFill", &CardSubTaskProgressUI::progressFill);

  auto entry = Engine::Registry::Register<RdmWalletEntryBtn>(registry, "RdmWalletEntryBtn");
  // Names the currencies that scene data can give as text; a currency added to CurrencyName needs
  // its own pair here before it can be written by name.
  Engine::Registry::EnumField(
      entry, "currencyName", &RdmWalletEntryBtn::currencyName,
      {{"USD", CurrencyName::USD}, {"Amazon", CurrencyName::Amazon}, {"GIFT", CurrencyName::GIFT}});
}
