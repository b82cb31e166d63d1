/*
 * Builds a JSON snapshot of the reward layer from its managers and finds the showing panel of a
 * class. It reads through their static accessors and keeps no state of its own, so each call gives
 * the values of that moment.
 */
#include "reward/setup/RewardState.h"

#include "platform/engine/GameObject.h"
#include "reward/common/CurrencyName.h"
#include "reward/currency/CurrencyCollectManager.h"
#include "reward/currency/CurrencyManager.h"
#include "reward/fly/FlyRewardState.h"
#include "reward/popups/RdmCollectRewardPanel.h"
#include "reward/redeem/RdmReusePanelManager.h"

#include <string>

nlohmann::json RewardState() {
  // Starts as an empty object, so that before the currency manager exists "display" reads {} and
  // not null.
  nlohmann::json display = nlohmann::json::object();
  // Display balances exist once the currency manager does (they start from the true balance).
  if (CurrencyManager::Instance() != nullptr) {
    for (const CurrencyName currency : {CurrencyName::USD, CurrencyName::Amazon, CurrencyName::GIFT}) {
      display[std::string(ToName(currency))] = CurrencyManager::GetDisplayCash(currency);
    }
  }
  nlohmann::json popup = nullptr;
  // The panel is looked up by class name and comes back as a general panel; the cast gives null
  // both for no panel and for another type.
  const auto* shown = dynamic_cast<const RdmCollectRewardPanel*>(RdmReusePanelManager::FindShowingPanel("RdmCollectRewardPanel"));
  // Showing is not enough: without an offer or a currency the popup stays null, and the reads
  // below depend on both.
  if (shown != nullptr && shown->Offered() && shown->Currency()) {
    popup = {{"currency", std::string(ToName(shown->Currency()->currencyName))},
             {"value", shown->Offered()->value},
             {"pickCondition", static_cast<int>(shown->Offered()->pickCondition)},
             {"event", std::string(ToName(shown->EventName()))}};
  }
  return {{"display", display}, {"flyingCoins", CurrencyCollectManager::FlyingCoins()}, {"popup", popup}, {"fly", FlyRewardState()}};
}

Engine::GameObject* FindShownRewardPanel(std::string_view className) {
  Nubo::UIPanel* panel = RdmReusePanelManager::FindShowingPanel(className);
  return panel != nullptr ? &panel->GetGameObject() : nullptr;
}
