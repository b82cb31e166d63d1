/*
 * Registers the redeemed list's entry source, panel and row, and ties scene field names to their
 * members. The panel goes through RegisterPanelType, which also gives it the fields panels share.
 */
#include "reward/redeemed/RedeemedRegistration.h"

#include "platform/engine/ComponentRegistry.h"
#include "reward/redeemed/MockRedeemedCustomerManager.h"
#include "reward/redeemed/RedeemedListColumnUI.h"
#include "reward/redeemed/RedeemedListPanel.h"
#include "ui/panels/PanelRegistration.h"

void RegisterRedeemedComponents(Engine::ComponentRegistry& registry) {
  registry.Register<MockRedeemedCustomerManager>("MockRedeemedCustomerManager");
  // The quoted field names are the keys in the scene data: renaming the member alone keeps old
  // scenes loading, renaming the text does not.
  Nubo::RegisterPanelType<RedeemedListPanel>(registry, "RedeemedListPanel")
      .Field("redeemedList", &RedeemedListPanel::redeemedList);
  registry.Register<RedeemedListColumnUI>("RedeemedListColumnUI")
      .Field("userIdText", &RedeemedListColumnUI::userIdText)
      .Field("amountText", &RedeemedListColumnUI::amountText)
      .Field("dateText", &RedeemedListColumnUI::dateText)
      .Field("shareText", &RedeemedListColumnUI::shareText);
}
