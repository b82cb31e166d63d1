/*
 * Connects the Button on the same object to OnClick, which opens the wallet of the configured
 * currency.
 */
#include "reward/wallet/RdmWalletEntryBtn.h"

#include "platform/engine/GameObject.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "reward/redeem/RdmReusePanelManager.h"
#include "reward/wallet/RdmWalletDetailPanel.h"

#include <string>

void RdmWalletEntryBtn::Awake() {
  auto* button = GetComponent<Engine::Button>();
  // Without a Button nothing is connected, and the error names the object's path.
  if (button == nullptr) {
    Engine::Log::Error("RdmWalletEntryBtn on '" + GetGameObject().Path() + "' has no Button to open the wallet from");
    return;
  }
  _click = button->OnClick().Connect([this] { OnClick(); });
}

void RdmWalletEntryBtn::OnClick() const {
  // GetPanel's result is used without a null test, so the panel's existence is checked first.
  if (!RdmReusePanelManager::HasPanel("RdmWalletDetailPanel", currencyName)) {
    Engine::Log::Error("RdmWalletEntryBtn: no wallet of " + std::string(ToName(currencyName)) + " in the scene");
    return;
  }
  RdmReusePanelManager::GetPanel<RdmWalletDetailPanel>(currencyName).Show({});
}
