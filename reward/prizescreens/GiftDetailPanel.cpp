/*
 * Runs the gift detail screen from its condition rows to the redeem request. The first successful
 * show builds the rows, later shows refresh them, and the button state is worked out afterwards
 * because CanRedeem asks those rows. A click checks CanRedeem again, starts the asking sequence
 * and switches to the redeemed look when that calls back. The redeemed state itself is kept by
 * PrizeCenterManager, not here.
 */
#include "reward/prizescreens/GiftDetailPanel.h"

#include "platform/engine/GameObject.h"
#include "platform/log/Log.h"
#include "reward/prize/PrizeCenterManager.h"
#include "reward/prizescreens/PopIn.h"
#include "reward/prizescreens/PrizeEntry.h"
#include "reward/redeem/RdmSdkManager.h"

#include <algorithm>
#include <string>

void GiftDetailPanel::Awake() {
  GiftDetailPanelComponents::Awake();
  // A 768 by 1024 screen has a ratio of about 1.33, below 1.44, and gets the 0.8 window. The scale
  // is also remembered because the pop-in of each show has to end at it rather than at 1.
  if (RdmSdkManager::Ratio() < SquatRatio) {
    _windowScale = SquatScale;
    if (Engine::Image* back = BackImg()) back->GetGameObject().SetLocalScale({SquatScale, SquatScale, 1.f});
  }
}

void GiftDetailPanel::BindButtonEvent() {
  if (Engine::Button* redeem = RedeemBtnBtn.Get()) _redeemClick = redeem->OnClick().Connect([this] { OnRedeemBtnBtnClick(); });
  if (Engine::Button* close = CloseBtnBtn.Get()) _closeClick = close->OnClick().Connect([this] { OnCloseBtnBtnClick(); });
}

void GiftDetailPanel::LShow() {
  GiftDetailPanelComponents::LShow();
  PopIn::Play(BlackImg(), BackImg(), _windowScale);
  if (!_conditionsMade) {
    MakeConditions();
  } else {
    for (const Engine::Handle<GiftDetailConditionUI>& row : _conditionUis) {
      if (GiftDetailConditionUI* live = row.Get()) live->UpdateInfo();
    }
  }
  // Must follow the making or refreshing of the rows, since CanRedeem looks at the rows that
  // exist.
  UpdateRedeemButton();
}

void GiftDetailPanel::MakeConditions() {
  const PrizeCenterManager* manager = PrizeCenterManager::Instance();
  Engine::RectTransform* parent = ConditionsRect();
  if (manager == nullptr || parent == nullptr || giftConditionTemplate == nullptr) {
    Engine::Log::Error("GiftDetailPanel: no PrizeCenterManager, condition list or row template; no conditions shown");
    return;
  }
  // Set only once everything needed is present, so a failed attempt is tried again at the next
  // show, while a successful one never adds a second set of rows.
  _conditionsMade = true;
  const std::vector<RdmNS::RdmItemCondition> conditions = manager->SinglePrizeConditions();
  for (std::size_t i = 0; i < conditions.size(); ++i) {
    Engine::GameObject* made = Engine::GameObject::Instantiate(*giftConditionTemplate, &parent->GetGameObject());
    made->SetName(RowNamePrefix + std::to_string(i));
    GiftDetailConditionUI* row = made->GetComponent<GiftDetailConditionUI>();
    if (row == nullptr) {
      Engine::Log::Error("GiftDetailPanel: the condition template has no GiftDetailConditionUI");
      // The instance stays in the list but is not tracked: it is neither refreshed nor counted by
      // CanRedeem. The number in a row's name is the condition's index, so it can differ from the
      // position in _conditionUis.
      continue;
    }
    _conditionUis.emplace_back(row->Init(conditions[i]));
  }
}

bool GiftDetailPanel::CanRedeem() const {
  const PrizeCenterManager* manager = PrizeCenterManager::Instance();
  if (manager == nullptr || PrizeCenterManager::IsSinglePrizeRedeemed()) return false;
  // A currency without a cash-out item has no gift to ask for, though it has no open condition.
  if (RdmSdkManager::GetTargetRdmItem(manager->singlePrizeCurrencyName, 0) == nullptr) return false;
  // all_of is true for an empty list, so an item without conditions can be redeemed at once; the
  // checks above are then the only ones that hold it back.
  return std::all_of(_conditionUis.begin(), _conditionUis.end(), [](const Engine::Handle<GiftDetailConditionUI>& row) {
    const GiftDetailConditionUI* live = row.Get();
    return live == nullptr || live->IsAchieved();
  });
}

void GiftDetailPanel::UpdateRedeemButton() {
  if (PrizeCenterManager::IsSinglePrizeRedeemed()) {
    // Returns before the label and button are set below, so a redeemed prize can't be made
    // interactable again by a later show.
    ShowRedeemed();
    return;
  }
  if (Engine::Text* label = RedeemBtnTextText()) label->SetText(RedeemString);
  if (Engine::Button* redeem = RedeemBtnBtn.Get()) redeem->SetInteractable(CanRedeem());
}

void GiftDetailPanel::ShowRedeemed() {
  if (Engine::Text* label = RedeemBtnTextText()) label->SetText(RedeemedString);
  if (Engine::Button* redeem = RedeemBtnBtn.Get()) redeem->SetInteractable(false);
  // Runs on each show of a redeemed prize as well as right after redeeming, so the entry is hidden
  // in both cases.
  PrizeEntry::HidePrizeEntry();
}

void GiftDetailPanel::OnRedeemBtnBtnClick() {
  // The button's state dates from the last show, so the conditions and the redeemed state are
  // tested again at the moment of the click.
  if (!CanRedeem()) return;
  const Engine::Handle<Engine::Component> self = Self();
  PrizeCenterManager::AskForSinglePrize([self] {
    // The callback may come after the panel is gone; the handle then gives null and only this
    // panel's redraw is skipped.
    if (auto* panel = dynamic_cast<GiftDetailPanel*>(self.Get())) panel->ShowRedeemed();
  });
}

void GiftDetailPanel::OnCloseBtnBtnClick() { Hide(); }
