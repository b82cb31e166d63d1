/*
 * Links the prize center's state to the redeem entry strip, through a mode callback and a direct
 * hide.
 */
#include "reward/prizescreens/PrizeEntry.h"

#include "reward/prize/PrizeCenterManager.h"
#include "reward/wallet/RdmEntryCenterPanel.h"
#include "ui/panels/UIManager.h"

void PrizeEntry::ConnectModeSource() {
  RdmEntryCenterPanel::SetPrizeModeSource([] {
    // Looked up at every call, so the answer follows the manager of the moment instead of one
    // captured at connection.
    const PrizeCenterManager* manager = PrizeCenterManager::Instance();
    return manager != nullptr ? manager->prizeMode : PrizeCenterManager::PuzzlePrizeMode;
  });
}

void PrizeEntry::HidePrizeEntry() {
  Nubo::UIManager* panels = Nubo::UIManager::TryInstance();
  auto* strip = panels != nullptr ? dynamic_cast<RdmEntryCenterPanel*>(panels->FindPanel("RdmEntryCenterPanel")) : nullptr;
  if (strip != nullptr) strip->HidePrizeEntryBtn();
}
