/*
 * Fits the entry buttons to the screen, hides what the prize state rules out and opens a panel for
 * a click. Awake adjusts the layout, Start applies the prize mode and the stored redeem state, and
 * BindButtonEvent connects the two buttons. A prize click goes through PrizeMode and
 * PrizePanelType to ShowByName; a task click goes there with a fixed name.
 */
#include "reward/wallet/RdmEntryCenterPanel.h"

#include "platform/engine/GameObject.h"
#include "platform/log/Log.h"
#include "platform/store/Prefs.h"
#include "reward/redeem/RdmSdkManager.h"

#include <string>

void RdmEntryCenterPanel::SetPrizeModeSource(std::function<int()> source) { _prizeModeSource = std::move(source); }

// The source is asked at each call, so a click follows a mode that changed after Start.
int RdmEntryCenterPanel::PrizeMode() { return _prizeModeSource ? _prizeModeSource() : DefaultPrizeMode; }

std::string_view RdmEntryCenterPanel::PrizePanelType(int prizeMode) {
  switch (prizeMode) {
    case 1:
      return "PrizeCenterPanel";
    case 2:
      return "PrizeCenter2Panel";
    case 3:
      return "GiftDetailPanel";
    default:
      return {};
  }
}

void RdmEntryCenterPanel::Awake() {
  RdmEntryCenterPanelComponents::Awake();
  const float ratio = RdmSdkManager::Ratio();
  for (const Engine::Handle<Engine::RectTransform>& entry : entryButtons) {
    Engine::RectTransform* rect = entry.Get();
    if (rect == nullptr) continue;
    // The move is relative, so running it twice would lower an entry twice. TallRatio lies above
    // SquatRatio, so at most one adjustment applies: a ratio of 2.2 takes y from -100 to -180,
    // 1.33 scales to 0.9, and 1.78 changes nothing.
    if (ratio > TallRatio) rect->SetAnchoredPosition(rect->AnchoredPosition() + Engine::Vector2{0.f, -TallDrop});
    if (ratio < SquatRatio) rect->GetGameObject().SetLocalScale({SquatScale, SquatScale, 1.f});
  }
}

void RdmEntryCenterPanel::Start() {
  if (PrizeMode() == 3) {
    if (Engine::Text* count = PrizePuzzleCountText()) count->GetGameObject().SetActive(false);
  }
  if (Engine::Prefs::GetInt(SinglePrizeRedeemStatePrefKey, 0) == 1) HidePrizeEntryBtn();
}

void RdmEntryCenterPanel::BindButtonEvent() {
  if (Engine::Button* prize = PrizeEntryBtnBtn.Get()) {
    _prizeClick = prize->OnClick().Connect([this] { OnPrizeEntryBtnBtnClick(); });
  }
  if (Engine::Button* task = TaskEntryBtnBtn.Get()) {
    _taskClick = task->OnClick().Connect([this] { OnTaskEntryBtnBtnClick(); });
  }
}

void RdmEntryCenterPanel::HidePrizeEntryBtn() {
  // Found by child name, so hiding does not depend on the button link or on BindButtonEvent having
  // run.
  if (Engine::GameObject* prize = GetGameObject().FindChild("PrizeEntryBtn")) prize->SetActive(false);
}

void RdmEntryCenterPanel::OnPrizeEntryBtnBtnClick() {
  const int mode = PrizeMode();
  const std::string_view panelType = PrizePanelType(mode);
  if (panelType.empty()) {
    Engine::Log::Info("RdmEntryCenterPanel: prize mode " + std::to_string(mode) + " opens no prize screen");
    return;
  }
  ShowByName(panelType);
}

void RdmEntryCenterPanel::OnTaskEntryBtnBtnClick() { ShowByName(TaskCenterPanelType); }

void RdmEntryCenterPanel::ShowByName(std::string_view panelType) {
  Nubo::UIManager* panels = Nubo::UIManager::TryInstance();
  // A missing panel manager and a missing panel both end as null here and share one log line.
  Nubo::UIPanel* panel = panels != nullptr ? panels->FindPanel(panelType) : nullptr;
  if (panel == nullptr) {
    Engine::Log::Info("RdmEntryCenterPanel: no " + std::string(panelType) + " in the scene yet; nothing opens");
    return;
  }
  panel->Show({});
}
