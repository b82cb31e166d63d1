/*
 * Shows the made-up entries in the panel's rows and animates the panel in and out. LShow stops
 * what still runs, fills the rows, then starts the scale and the fade together. LHide only starts
 * the fade-out; the base class's LHide, reached through FinishHide, waits for the end of that
 * fade.
 */
#include "reward/redeemed/RedeemedListPanel.h"

#include "platform/engine/GameObject.h"
#include "platform/log/Log.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UITweens.h"
#include "reward/redeemed/MockRedeemedCustomerManager.h"

#include <string>

void RedeemedListPanel::BindButtonEvent() {
  if (Engine::Button* close = RedeemedListPanelCloseBtnBtn.Get()) {
    _closeClick = close->OnClick().Connect([this] { OnRedeemedListPanelCloseBtnBtnClick(); });
  }
}

void RedeemedListPanel::OnRedeemedListPanelCloseBtnBtnClick() {
  if (isShowIng) Hide();
}

void RedeemedListPanel::ShowCustomers() {
  const MockRedeemedCustomerManager* customers = MockRedeemedCustomerManager::Instance();
  if (customers == nullptr) {
    Engine::Log::Error("RedeemedListPanel on '" + GetGameObject().Path() +
                       "': no MockRedeemedCustomerManager in the scene, so no entries to show");
    return;
  }
  std::size_t shown = 0;
  // Entry i belongs to row i. An unset row loses its entry instead of passing it on: with nine
  // rows and the third unset, eight entries show and the count below logs the gap.
  for (std::size_t i = 0; i < customers->redeemedCustomers.size() && i < redeemedList.size(); ++i) {
    RedeemedListColumnUI* row = redeemedList[i].Get();
    if (row == nullptr) continue;
    row->UpdateInfo(customers->redeemedCustomers[i]);
    ++shown;
  }
  if (shown < customers->redeemedCustomers.size()) {
    Engine::Log::Error("RedeemedListPanel on '" + GetGameObject().Path() + "' has rows for " + std::to_string(shown) +
                       " of the " + std::to_string(customers->redeemedCustomers.size()) + " entries");
  }
}

void RedeemedListPanel::StopAnimations() {
  Engine::GameObject& self = GetGameObject();
  // The scale tween hangs on the game object and the fade on the canvas group, so both targets are
  // stopped. A fade-out left running into a new showing would keep lowering the alpha and then
  // hide the panel.
  Engine::Tween::KillTarget(self.Self());
  if (auto* group = self.GetComponent<Engine::CanvasGroup>()) Engine::Tween::KillTarget(group->Self());
}

void RedeemedListPanel::LShow() {
  RedeemedListPanelComponents::LShow();
  StopAnimations();
  ShowCustomers();
  Engine::GameObject& self = GetGameObject();
  // Set before the tween starts, so that each opening grows from 0.9 to 1 whatever scale the last
  // one left.
  self.SetLocalScale({StartScale, StartScale, 1.f});
  Engine::TweenLocalScale(self, 1.f, FadeInSeconds).SetEase(Engine::Ease::OutBack);
  if (auto* group = self.GetComponent<Engine::CanvasGroup>()) {
    group->SetAlpha(0.f);
    Engine::UITweens::Fade(*group, 1.f, FadeInSeconds);
  }
}

void RedeemedListPanel::LHide() {
  StopAnimations();
  auto* group = GetGameObject().GetComponent<Engine::CanvasGroup>();
  if (group == nullptr) {
    // With no canvas group there is no fade to wait for, so the panel counts as hidden at once.
    FinishHide();
    return;
  }
  // The panel may be destroyed before the fade ends, so the callback holds a handle and not this;
  // a dead handle makes the cast null and nothing runs.
  const Engine::Handle<Engine::Component> self = Self();
  Engine::UITweens::Fade(*group, 0.f, FadeOutSeconds).OnComplete([self] {
    if (auto* panel = dynamic_cast<RedeemedListPanel*>(self.Get())) panel->FinishHide();
  });
}
